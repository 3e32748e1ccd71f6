// VistaplexControl command row [index]: sends one command to the running slide shows.
#include "tools/ProgramFrame.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return vx::tools::RunProgram(vx::tools::RunController); }

// VistaplexControl command row [index]: sends one command to the running slide shows.
#include "hostcontrol/ProgramMain.h"
#include "tools/ProgramFrame.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return vx::hostcontrol::RunProgram(vx::tools::RunController); }

// VistaplexControl command row [index]: sends one command to the running slide shows.
#include "hostcontrol/LastResortFrame.h"
#include "tools/ProgramRuns.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return vx::hostcontrol::RunProgram(vx::tools::RunController); }

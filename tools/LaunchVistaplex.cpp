// LaunchVistaplex presentation [-m<from>] [-c<count>] [-s] [-e] | session-file [-s] [-e] | -e
#include "hostcontrol/LastResortFrame.h"
#include "tools/ProgramRuns.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return vx::hostcontrol::RunProgram([](std::span<const std::u16string> arguments) {
        return vx::tools::RunLauncher(vx::tools::ShowLauncherIdentity(), vx::tools::ParseShowLauncherCommandLine, arguments);
    });
}

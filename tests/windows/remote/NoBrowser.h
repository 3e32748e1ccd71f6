#pragma once
// This user's browser for http addresses made a program that is not there, so that the shell
// cannot open the control panel; and the box the remote then shows, read back and closed.
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/RecordingBrowser.h"
#include "tests/windows/tools/ProgramRun.h"

#include <optional>

namespace vx::test {

class NoBrowser : public RecordingBrowser {
public:
    NoBrowser() : RecordingBrowser(BinaryFolder() + L"\\no_such_browser.exe", TempFolder() + L"\\vx-never-opened.txt") {}
};

// The first box of the process within a minute, as it showed, closed with OK; none when none showed.
inline std::optional<MessageBoxContent> CloseBoxOf(HANDLE process) {
    const HWND box = WaitForMessageBox({.processId = ::GetProcessId(process)}, 60000);
    if (!box) return std::nullopt;
    MessageBoxContent content = ReadMessageBox(box);
    PressButton(box, IDOK);
    return content;
}

}  // namespace vx::test

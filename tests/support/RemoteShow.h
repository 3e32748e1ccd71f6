#pragma once
// The show that the remote's tests and its benchmark work on: VistaplexLaunchShow through the
// running host's Run, of an empty presentation file beside this program, on monitor 2 alone,
// without the settings dialog.
#include "common/AutomationClient.h"
#include "common/WinText.h"

#include <windows.h>

#include <string>

namespace vx::test {

// False when the file could not be made; AutomationCallError when the host refuses the call.
inline bool LaunchShowOnMonitor2(const AutomationClient& host, const wchar_t* presentation) {
    // The host opens the presentation: a file beside this program.
    wchar_t path[MAX_PATH];
    std::wstring deck(path, ::GetModuleFileNameW(nullptr, path, MAX_PATH));
    deck.resize(deck.find_last_of(L'\\') + 1);
    deck += presentation;
    if (!UniqueFileHandle(::CreateFileW(deck.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr))) return false;
    host.Call(L"Run", AutomationArguments()
                          .Text(u"Vistaplex.ppam!VistaplexLaunchShow")
                          .Text(FromWide(deck))
                          .Int(2)
                          .Int(1)
                          .VariantBool(true));
    return true;
}

}  // namespace vx::test

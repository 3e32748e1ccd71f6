#include "remote/win/ControlPanel.h"

#include "common/Latin1Text.h"
#include "common/Product.h"
#include "common/Raii.h"

#include <shellapi.h>

namespace vx::remote {

UINT ControlPanelMessage() {
    static const UINT message = ::RegisterWindowMessageW(product::kRemoteControlPanelMessage);
    return message;
}

std::string ControlPanelAddress(std::uint16_t port, const std::string& code) {
    return "http://127.0.0.1:" + std::to_string(port) + "/#" + code;
}

bool OpenControlPanel(Pairing& pairing, std::uint16_t port) {
    const std::optional<std::string> code = pairing.NewOneTimeCode(Clock::now());
    if (!code) return false;
    const std::wstring address = WidenLatin1<wchar_t>(ControlPanelAddress(port, *code));
    // The shell may hand the address to an extension that needs COM on this thread.
    const OleInitGuard ole;
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    // A failure is told by the caller's box, not by one of the shell's.
    execute.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    execute.lpVerb = L"open";
    execute.lpFile = address.c_str();
    execute.nShow = SW_SHOWNORMAL;
    const bool opened = ::ShellExecuteExW(&execute) != FALSE;
    if (!opened) pairing.RedeemOneTimeCode(*code, Clock::now());
    return opened;
}

}  // namespace vx::remote

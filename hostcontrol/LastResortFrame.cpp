#include "hostcontrol/LastResortFrame.h"

#include "common/WinText.h"
#include "hostcontrol/ProgramError.h"
#include "l10n/UserMessages.h"

#include <windows.h>

#include <cstdlib>
#include <exception>
#include <vector>

namespace vx::hostcontrol {
namespace {

constexpr unsigned kLastResortFlags = MB_ICONERROR | MB_TASKMODAL;
constexpr wchar_t kUnknownErrorText[] = L"UnknownError: An unexpected error occurred.";

// Runs inside the frame's catch blocks, so nothing may escape it: an exception there would end
// the program through std::terminate, without any box. MakeText builds the box's text inside the
// guard; when even that fails, the box still says that the program failed.
template <typename MakeText>
void ShowLastResortBox(MakeText makeText) noexcept {
    try {
        l10n::ShowMessageBox(makeText(), std::u16string(kLastResortCaption), kLastResortFlags);
    } catch (...) {
        // The caption is a view of a literal, so it ends with a NUL.
        ::MessageBoxW(nullptr, kUnknownErrorText, reinterpret_cast<const wchar_t*>(kLastResortCaption.data()),
                      kLastResortFlags);
    }
}

std::u16string NarrowToText(const char* text) {
    std::u16string out;
    for (; text && *text; ++text) out += static_cast<char16_t>(static_cast<unsigned char>(*text));
    return out;
}

}  // namespace

int RunProgram(const std::function<int(std::span<const std::u16string>)>& body) {
    try {
        std::vector<std::u16string> arguments;
        for (int i = 1; i < __argc; ++i) arguments.push_back(FromWide(__wargv[i]));
        return body(arguments);
    } catch (const ProgramError& error) {
        ShowLastResortBox([&] { return LastResortText(error.kind(), error.message()); });
    } catch (const std::exception& error) {
        ShowLastResortBox([&] { return LastResortText(u"InternalError", NarrowToText(error.what())); });
    } catch (...) {
        ShowLastResortBox([] { return LastResortText(u"UnknownError", u"An unexpected error occurred."); });
    }
    return 1;
}

}  // namespace vx::hostcontrol

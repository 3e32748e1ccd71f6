// The library's message exports: catalogue texts by message number, shown in a message box or
// copied into the caller's buffer.
#include "library/VistaplxExports.h"
#include "common/WinText.h"
#include "l10n/Messages.h"

#include <windows.h>

using namespace vx;

namespace {

// The library's boxes stay above other windows and disable the calling thread's windows.
constexpr UINT kLibraryBoxStyle = MB_TOPMOST | MB_TASKMODAL;

Int32Result ShowLibraryBox(HWND owner, const std::u16string& text, const wchar_t* caption, std::int32_t flags) {
    // A null caption would give the system's default title; the box's title is then empty.
    const int result = ::MessageBoxW(owner, AsWide(text), caption ? caption : L"",
                                     static_cast<UINT>(flags) | kLibraryBoxStyle);
    // A box that could not be shown answers 0 (the system may report -1, e.g. for a bad owner).
    return Int32(result > 0 ? result : 0);
}

}  // namespace

Int32Result vx::body::ShowMessageDialog(std::int32_t localeId, HWND owner, const wchar_t* defaultText,
                                         const wchar_t* caption, std::int32_t messageId, std::int32_t flags) {
    const auto text = l10n::GetLocaleCaption(localeId, l10n::MessageKey(messageId), FromWide(defaultText));
    return ShowLibraryBox(owner, text, caption, flags);
}

Int32Result vx::body::FormatMessageDialog(std::int32_t localeId, HWND owner, const wchar_t* defaultText,
                                           const wchar_t* caption, const wchar_t* arg1, std::int32_t messageId,
                                           std::int32_t flags) {
    const auto text = l10n::FormatLocaleCaption(localeId, l10n::MessageKey(messageId), FromWide(defaultText),
                                                FromWide(arg1), u"");
    return ShowLibraryBox(owner, text, caption, flags);
}

Int32Result vx::body::GetLocaleCaptionWS(std::int32_t localeId, std::int32_t messageId, const wchar_t* defaultText,
                                          wchar_t* buffer) {
    return CopyTextResult(l10n::GetLocaleCaption(localeId, l10n::MessageKey(messageId), FromWide(defaultText)),
                          buffer);
}

Int32Result vx::body::FormatLocaleCaptionWS(std::int32_t localeId, std::int32_t messageId,
                                             const wchar_t* defaultText, wchar_t* buffer, const wchar_t* arg1,
                                             const wchar_t* arg2) {
    return CopyTextResult(l10n::FormatLocaleCaption(localeId, l10n::MessageKey(messageId), FromWide(defaultText),
                                                    FromWide(arg1), FromWide(arg2)),
                          buffer);
}

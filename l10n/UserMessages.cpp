// Messages in the user's language and their message boxes.
#include "l10n/UserMessages.h"

#include "common/WinText.h"
#include "l10n/Localizer.h"
#include "l10n/Messages.h"

#include <windows.h>

namespace vx::l10n {

std::int32_t UserLocale() { return static_cast<std::int32_t>(::GetUserDefaultLangID()); }

std::u16string UserText(const Message& message) {
    std::u16string text = GetLocaleCaption(UserLocale(), message.key, message.defaultText);
    if (message.value) ReplaceAll(text, kFirstPlaceholder, *message.value);
    return text;
}

int ShowMessageBox(const std::u16string& text, const std::u16string& caption, unsigned flags) {
    return ShowUntilShown([&] { return ::MessageBoxW(nullptr, AsWide(text), AsWide(caption), flags); },
                          [] { ::Sleep(200); });
}

void ShowMessage(const Message& message) {
    const unsigned flags = message.icon == MessageIcon::Error ? MB_ICONERROR : MB_ICONINFORMATION;
    ShowMessageBox(UserText(message), message.caption, flags);
}

}  // namespace vx::l10n

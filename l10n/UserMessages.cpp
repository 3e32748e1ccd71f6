// Message boxes of the command-line programs.
#include "l10n/L10NUnit.h"

#include "common/WinText.h"
#include "l10n/Localizer.h"
#include "l10n/Messages.h"

#include <windows.h>

namespace vx::l10n {

std::u16string GetUserLocaleCaption(const std::u16string& key, const std::u16string& defaultText) {
    return GetLocaleCaption(static_cast<std::int32_t>(::GetUserDefaultLangID()), key, defaultText);
}

int ShowMessageBox(const std::u16string& text, const std::u16string& caption, unsigned flags) {
    return ShowUntilShown([&] { return ::MessageBoxW(nullptr, AsWide(text), AsWide(caption), flags); },
                          [] { ::Sleep(200); });
}

void ShowLocalizedMessage(const std::u16string& key, const std::u16string& defaultText, const std::u16string& caption,
                          unsigned flags) {
    ShowMessageBox(GetUserLocaleCaption(key, defaultText), caption, flags);
}

void ShowMessageWithValue(const std::u16string& key, const std::u16string& defaultText, const std::u16string& caption,
                          const std::u16string& value, unsigned flags) {
    std::u16string text = GetUserLocaleCaption(key, defaultText);
    ReplaceAll(text, kFirstPlaceholder, value);
    ShowMessageBox(text, caption, flags);
}

}  // namespace vx::l10n

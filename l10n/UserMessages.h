#pragma once
// The command-line programs' messages: catalogue texts in the user's language, shown in message
// boxes without an owner. Call LoadL10NResources(MessagesFolder()) first (Catalogues.h).
#include <string>

namespace vx::l10n {

// GetLocaleCaption with the user's default language.
std::u16string GetUserLocaleCaption(const std::u16string& key, const std::u16string& defaultText);

// Shows Text in a box with no owner and gives the button that closed it, or 0 when no box could
// be shown after kBoxAttempts tries (Messages.h).
int ShowMessageBox(const std::u16string& text, const std::u16string& caption, unsigned flags);

// Shows the message in a box with no owner and the flags unchanged; the result is not used.
void ShowLocalizedMessage(const std::u16string& key, const std::u16string& defaultText, const std::u16string& caption,
                          unsigned flags);

// As ShowLocalizedMessage, with every "%s1%" of the text replaced by Value.
void ShowMessageWithValue(const std::u16string& key, const std::u16string& defaultText, const std::u16string& caption,
                          const std::u16string& value, unsigned flags);

}  // namespace vx::l10n

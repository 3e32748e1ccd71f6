#pragma once
// Messages in the user's language: their text, and message boxes without an owner that show them.
// Call LoadL10NResources(MessagesFolder()) first (Catalogues.h).
#include "l10n/Message.h"

#include <cstdint>
#include <string>

namespace vx::l10n {

// The user's default language, the locale by which catalogues are chosen.
std::int32_t UserLocale();

// The message's text in the user's language: the catalogue's text of its key, else its default
// text, escapes replaced; with a value, every "%s1%" replaced by it.
std::u16string UserText(const Message& message);

// Shows Text in a box with no owner and gives the button that closed it, or 0 when no box could
// be shown after kBoxAttempts tries (Messages.h).
int ShowMessageBox(const std::u16string& text, const std::u16string& caption, unsigned flags);

// Shows UserText of the message in a box with no owner, under its caption, with its icon.
void ShowMessage(const Message& message);

}  // namespace vx::l10n

#pragma once
// A message of the programs and the remote control: a catalogue key with its English default,
// the caption of its box and at most one value. Portable; UserMessages.h gives its text in the
// user's language and shows it.
#include <cstdint>
#include <optional>
#include <string>

namespace vx::l10n {

enum class MessageIcon : std::uint8_t { Information, Error };

// Looked up by key with the default text as fallback; with a value, every "%s1%" of the text is
// replaced by it.
struct Message {
    std::u16string key;
    std::u16string defaultText;
    std::u16string caption{};  // the title of its box; a text alone needs none
    std::optional<std::u16string> value{};
    MessageIcon icon = MessageIcon::Information;
    bool operator==(const Message&) const = default;
};

}  // namespace vx::l10n

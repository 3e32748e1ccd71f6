#pragma once
// Every name the catalogue loader's users look up, with the English text each one replaces.
// The catalogue checker judges entries against this table, and prints the translator's template
// from it, so the two never disagree.
#include <span>
#include <string_view>

namespace vx::lclcheck {

// How a looked-up text is shown, which decides the placeholders that are replaced in it.
enum class MessageUse {
    Plain,      // shown as it is: no placeholder is replaced
    WithValue,  // "%s1%" is replaced by a value
    WithTwoValues,  // "%s1%" and "%s2%" are replaced by values
};

// A message of the command-line programs: form name "<SP>", component name the key.
struct KnownMessage {
    std::u16string_view key;
    MessageUse use;
    std::u16string_view programs;     // who shows it, for the template
    std::u16string_view defaultText;  // written with catalogue escapes, as a catalogue line holds it
};

// What form localisation does with an entry for a control of this kind.
enum class ControlKind {
    Form,        // the form itself ("<DEFAULT>"): caption bar and hint
    Captioned,   // caption and hint are set
    NoText,      // the entry is ignored
};

struct KnownControl {
    std::u16string_view form;
    std::u16string_view name;
    ControlKind kind;
    std::u16string_view designText;  // empty when the control shows no text of its own
    std::u16string_view note;        // for the template
};

std::span<const KnownMessage> KnownMessages();
std::span<const KnownControl> KnownControls();

inline constexpr std::u16string_view kMessageForm = u"<SP>";
inline constexpr std::u16string_view kEveryForm = u"<ALL>";
inline constexpr std::u16string_view kFormItself = u"<DEFAULT>";

}  // namespace vx::lclcheck

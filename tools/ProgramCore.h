#pragma once
// What the four programs decide without Windows: their identities and messages, the macro
// calls a command line asks for, the add-in package choice and the operating-system test.
#include "common/HostAutomation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vx::tools {

enum class MessageIcon : std::uint8_t { Information, Error };

// One message box: looked up by key with the default text as fallback; with a value, every
// "%s1%" of the text is replaced by it.
struct Message {
    std::u16string key;
    std::u16string defaultText;
    std::u16string caption;
    std::optional<std::u16string> value;
    MessageIcon icon = MessageIcon::Information;
    bool operator==(const Message&) const = default;
};

// The fixed texts of one program.
struct ProgramIdentity {
    std::u16string_view title;
    std::u16string_view usageKey;
    std::u16string_view usageText;
    std::u16string_view sessionTitle;  // empty for the controller
};

const ProgramIdentity& ControllerIdentity();
const ProgramIdentity& ShowLauncherIdentity();
const ProgramIdentity& TickerLauncherIdentity();
const ProgramIdentity& TiledWallLauncherIdentity();

Message UsageMessage(const ProgramIdentity& program);
Message OperatingSystemMessage(const ProgramIdentity& program);
Message FileNotFoundMessage(const ProgramIdentity& program, const std::u16string& fileName);
Message PowerPointRequiredMessage(const ProgramIdentity& program);
Message PowerPointNotRunningMessage();
Message VistaplexNotLoadedMessage();
// After a failed guarded run: the start-failure message for the add-in's "not loaded" code
// 0x80048240, nothing for any other code.
std::optional<Message> StartFailureMessage(const ProgramIdentity& program, std::int32_t errorCode);

inline constexpr std::int32_t kAddInNotLoadedCode = host::kMacroNotFound;
inline constexpr std::u16string_view kAddInName = u"Vistaplex";

// "Vistaplex.ppa" when the version text sorts before "12.0" (ordinal, by UTF-16 code units),
// else "Vistaplex.ppam". No number is parsed.
std::u16string AddInPackageFile(std::u16string_view hostVersion);

// Windows 98 or later on the 9x line, Windows 2000 or later on the NT line.
bool OperatingSystemSupported(std::uint32_t platformId, std::uint32_t majorVersion, std::uint32_t minorVersion);

// One argument of a macro after the macro text. By-reference arguments refer to these fields,
// which are the program's own variables of the widths the add-in expects.
struct MacroArgument {
    enum class Kind : std::uint8_t { StringByReference, IntegerByReference, BooleanByValue, BooleanByReference };
    Kind kind = Kind::IntegerByReference;
    std::u16string text;
    std::int32_t integer = 0;
    std::int16_t boolean = 0;  // -1 true, 0 false

    static MacroArgument String(std::u16string text);
    static MacroArgument Integer(std::int32_t value);
    static MacroArgument BooleanValue(bool value);
    static MacroArgument BooleanReference(bool value);
    bool operator==(const MacroArgument&) const = default;
};

// One Run: the package file name and this literal form the macro text.
struct MacroCall {
    std::u16string macro;              // begins with "!"
    bool macroTextByReference = false; // the controller passes it by reference, the launchers by value
    std::vector<MacroArgument> arguments;
    bool operator==(const MacroCall&) const = default;
};

using MacroPlan = std::vector<MacroCall>;

// What a command line leads to: a message box and the end, or these macro calls in order.
using CommandLineOutcome = std::variant<Message, MacroPlan>;

// An error the programs do not handle: the last-resort handler names its kind and shows its text.
class ProgramError {
public:
    ProgramError(std::u16string kind, std::u16string message) : kind_(std::move(kind)), message_(std::move(message)) {}
    virtual ~ProgramError() = default;
    const std::u16string& kind() const noexcept { return kind_; }
    const std::u16string& message() const noexcept { return message_; }

private:
    std::u16string kind_;
    std::u16string message_;
};

// A text that must be an integer and is not.
class ConversionError : public ProgramError {
public:
    explicit ConversionError(const std::u16string& text);
};

// The text of the last-resort box for an unhandled error.
std::u16string LastResortText(const std::u16string& kind, const std::u16string& message);
inline constexpr std::u16string_view kLastResortCaption = u"Application Error";

}  // namespace vx::tools

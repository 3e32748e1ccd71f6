#pragma once
// What the four programs decide without Windows: their identities and messages, the macro
// calls a command line asks for and the operating-system test.
#include "hostcontrol/AddInMacros.h"
#include "hostcontrol/ProgramError.h"
#include "l10n/Message.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vx::tools {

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

l10n::Message UsageMessage(const ProgramIdentity& program);
l10n::Message OperatingSystemMessage(const ProgramIdentity& program);
l10n::Message FileNotFoundMessage(const ProgramIdentity& program, const std::u16string& fileName);
l10n::Message PowerPointRequiredMessage(const ProgramIdentity& program);
// After a failed guarded run: the start-failure message for the add-in's "not loaded" code
// 0x80048240, nothing for any other code.
std::optional<l10n::Message> StartFailureMessage(const ProgramIdentity& program, std::int32_t errorCode);

// Windows 98 or later on the 9x line, Windows 2000 or later on the NT line.
bool OperatingSystemSupported(std::uint32_t platformId, std::uint32_t majorVersion, std::uint32_t minorVersion);

// What a command line leads to: a message box and the end, or these macro calls in order.
using CommandLineOutcome = std::variant<l10n::Message, hostcontrol::MacroPlan>;

// A text that must be an integer and is not.
class ConversionError : public hostcontrol::ProgramError {
public:
    explicit ConversionError(const std::u16string& text);
};

}  // namespace vx::tools

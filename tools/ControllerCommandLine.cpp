#include "tools/CommandLines.h"

#include "hostcontrol/IntegerText.h"

namespace vx::tools {

using hostcontrol::ControllerMacroCall;
using hostcontrol::FindControllerCommand;
using hostcontrol::MacroPlan;
using hostcontrol::TextToInteger;
using hostcontrol::TVistaplexCommandEntry;

CommandLineOutcome ParseControllerCommandLine(std::span<const std::u16string> arguments) {
    if (arguments.size() < 2) return UsageMessage(ControllerIdentity());

    const std::optional<std::int32_t> row = TextToInteger(arguments[1]);
    if (!row) throw ConversionError(arguments[1]);
    const std::optional<std::int32_t> index = arguments.size() > 2 ? TextToInteger(arguments[2]) : std::nullopt;

    const TVistaplexCommandEntry* command = FindControllerCommand(arguments[0]);
    if (!command) return UsageMessage(ControllerIdentity());
    return MacroPlan{ControllerMacroCall(*command, *row, index)};
}

}  // namespace vx::tools

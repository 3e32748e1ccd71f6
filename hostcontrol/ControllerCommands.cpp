#include "tools/ControllerCommands.h"

#include "tools/IntegerText.h"

#include <algorithm>

namespace vx::tools {

const TVistaplexCommandEntry* FindControllerCommand(std::u16string_view word) {
    const std::u16string lowered = AsciiLower(word);
    const auto entry = std::find_if(VistaplexCommands.begin(), VistaplexCommands.end(),
                                    [&](const TVistaplexCommandEntry& e) { return e.Cmd == lowered; });
    return entry == VistaplexCommands.end() ? nullptr : &*entry;
}

MacroCall ControllerMacroCall(const TVistaplexCommandEntry& command, std::int32_t row,
                              std::optional<std::int32_t> index) {
    MacroCall call{std::u16string(command.Macro), true, {MacroArgument::Integer(std::max(row, 0))}};
    switch (command.Arguments) {
        case CommandArguments::Row: break;
        case CommandArguments::RowAndIndex:
            call.arguments.push_back(MacroArgument::Integer(std::max(index.value_or(1), 1)));
            break;
        case CommandArguments::RowAndOn: call.arguments.push_back(MacroArgument::BooleanValue(true)); break;
        case CommandArguments::RowAndOff: call.arguments.push_back(MacroArgument::BooleanValue(false)); break;
    }
    return call;
}

const std::u16string& ControllerUsageText() {
    static const std::u16string text = [] {
        std::u16string usage = u"Vistaplex Controller Usage:\r\n  VistaplexControl <command> <params>\r\n\r\nCommands:";
        for (const TVistaplexCommandEntry& command : VistaplexCommands)
            usage += u"\r\n  " + std::u16string(command.Cmd) + u" " + std::u16string(command.UsageLine);
        return usage;
    }();
    return text;
}

}  // namespace vx::tools

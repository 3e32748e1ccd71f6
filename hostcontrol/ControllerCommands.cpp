#include "hostcontrol/ControllerCommands.h"

#include "common/AsciiCase.h"

#include <algorithm>

namespace vx::hostcontrol {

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

l10n::Message PowerPointNotRunningMessage() {
    return l10n::Message{u"PowerPointNotRunning", u"Microsoft Office PowerPoint is not running.",
                         std::u16string(kControllerTitle), std::nullopt, l10n::MessageIcon::Error};
}

l10n::Message VistaplexNotLoadedMessage() {
    return l10n::Message{u"VistaplexNotLoaded", u"Vistaplex is not loaded in Microsoft Office PowerPoint.",
                         std::u16string(kControllerTitle), std::nullopt, l10n::MessageIcon::Error};
}

l10n::Message VistaplexRegisteredNotLoadedMessage() {
    return l10n::Message{u"VistaplexRegisteredNotLoaded",
                         u"Vistaplex is registered in Microsoft Office PowerPoint but not loaded. Macros may be disabled "
                         u"(File > Options > Trust Center), or the Vistaplex add-in is unticked in PowerPoint's add-in "
                         u"list (File > Options > Add-ins, Manage: PowerPoint Add-ins).",
                         std::u16string(kControllerTitle), std::nullopt, l10n::MessageIcon::Error};
}

}  // namespace vx::hostcontrol

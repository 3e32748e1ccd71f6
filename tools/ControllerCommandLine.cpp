#include "tools/CommandLines.h"
#include "tools/IntegerText.h"

#include <algorithm>

namespace vx::tools {

const std::array<TVistaplexCommandEntry, kVistaplexCommandCount> VistaplexCommands{{
    {u"first", u"!GotoFirstSlide"},
    {u"previous", u"!GotoPreviousSlide"},
    {u"next", u"!GotoNextSlide"},
    {u"last", u"!GotoLastSlide"},
    {u"lastviewed", u"!GotoLastViewedSlide"},
    {u"slideindex", u"!GotoSlideIndex"},
    {u"black", u"!ChangeSlideToBlack"},
    {u"white", u"!ChangeSlideToWhite"},
    {u"normal", u"!ChangeSlideToBlack"},
    {u"pause", u"!PauseResumeSlideShow"},
    {u"resume", u"!PauseResumeSlideShow"},
}};

namespace {

enum class CommandSwitch : std::uint8_t { None, On, Off };  // the trailing boolean by value, if any

// The arguments that follow the row, chosen by the command word.
struct CommandExtras {
    bool index = false;
    CommandSwitch trailing = CommandSwitch::None;
};

CommandExtras ExtrasOf(std::u16string_view command) {
    if (command == u"slideindex") return {true, CommandSwitch::None};
    if (command == u"black" || command == u"white" || command == u"pause") return {false, CommandSwitch::On};
    if (command == u"normal" || command == u"resume") return {false, CommandSwitch::Off};
    return {};
}

}  // namespace

CommandLineOutcome ParseControllerCommandLine(std::span<const std::u16string> arguments) {
    if (arguments.size() < 2) return UsageMessage(ControllerIdentity());

    const std::u16string command = AsciiLower(arguments[0]);
    const std::optional<std::int32_t> row = TextToInteger(arguments[1]);
    if (!row) throw ConversionError(arguments[1]);
    std::optional<std::int32_t> index = arguments.size() > 2 ? TextToInteger(arguments[2]) : std::nullopt;

    auto entry = std::find_if(VistaplexCommands.begin(), VistaplexCommands.end(),
                              [&](const TVistaplexCommandEntry& e) { return e.Cmd == command; });
    if (entry == VistaplexCommands.end()) return UsageMessage(ControllerIdentity());

    MacroCall call{std::u16string(entry->Macro), true, {MacroArgument::Integer(std::max(*row, 0))}};
    const CommandExtras extras = ExtrasOf(entry->Cmd);
    if (extras.index) call.arguments.push_back(MacroArgument::Integer(std::max(index.value_or(1), 1)));
    if (extras.trailing != CommandSwitch::None)
        call.arguments.push_back(MacroArgument::BooleanValue(extras.trailing == CommandSwitch::On));
    return MacroPlan{std::move(call)};
}

}  // namespace vx::tools

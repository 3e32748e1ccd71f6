// The controller's command table against the tables that follow it: the stand-in host's macros
// (each command's macro exists there and takes exactly the arguments the command passes) and the
// usage text (one line per row, in table order).
#include "standin/StandInCore.h"
#include "tools/ControllerCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vx::tools;
using vx::standin::FindSubstituteMacro;
using vx::standin::MacroArgumentKind;

MacroArgumentKind KindOf(const MacroArgument& argument) {
    switch (argument.kind) {
        case MacroArgument::Kind::StringByReference: return MacroArgumentKind::Text;
        case MacroArgument::Kind::IntegerByReference: return MacroArgumentKind::Int;
        case MacroArgument::Kind::BooleanByValue:
        case MacroArgument::Kind::BooleanByReference: return MacroArgumentKind::Bool;
    }
    return MacroArgumentKind::Text;
}

TEST(CommandTable, EveryCommandsMacroIsOneTheStandInRunsWithTheSameArguments) {
    for (const TVistaplexCommandEntry& command : VistaplexCommands) {
        ASSERT_EQ(command.Macro.substr(0, 1), u"!");
        const auto* macro = FindSubstituteMacro(command.Macro.substr(1));
        ASSERT_NE(macro, nullptr) << "the stand-in has no macro for a command";
        const MacroCall call = ControllerMacroCall(command, 1, 2);
        std::vector<MacroArgumentKind> passed;
        for (const MacroArgument& argument : call.arguments) passed.push_back(KindOf(argument));
        EXPECT_EQ(passed, std::vector<MacroArgumentKind>(macro->Arguments().begin(), macro->Arguments().end()));
    }
}

TEST(CommandTable, TheUsageTextHasOneLinePerRowInTableOrder) {
    const std::u16string& usage = ControllerUsageText();
    std::size_t at = usage.find(u"Commands:");
    ASSERT_NE(at, std::u16string::npos);
    for (const TVistaplexCommandEntry& command : VistaplexCommands) {
        const std::u16string line = u"\r\n  " + std::u16string(command.Cmd) + u" " + std::u16string(command.UsageLine);
        const std::size_t found = usage.find(line, at);
        ASSERT_NE(found, std::u16string::npos);
        at = found + line.size();
    }
    EXPECT_EQ(at, usage.size());
}

struct LookupCase {
    std::u16string word;
    std::u16string_view macro;  // empty: no command
};

TEST(CommandTable, FindsCommandsByTheirAsciiLoweredWord) {
    const LookupCase cases[] = {{u"next", u"!GotoNextSlide"},       {u"NeXt", u"!GotoNextSlide"},
                                {u"SLIDEINDEX", u"!GotoSlideIndex"}, {u"normal", u"!ChangeSlideToBlack"},
                                {u"next ", u""},                     {u"", u""},
                                {u"N\u0130XT", u""},                 {u"\uff4e\uff45\uff58\uff54", u""}};
    for (const LookupCase& c : cases) {
        const TVistaplexCommandEntry* command = FindControllerCommand(c.word);
        EXPECT_EQ(command ? command->Macro : std::u16string_view(), c.macro);
    }
}

}  // namespace

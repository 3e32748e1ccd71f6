// The add-in's entry-point table against what the programs run: every controller command and
// every launcher's macro call names an entry point that takes exactly the arguments passed, in
// kind and by reference or by value.
#include "addin/AddInEntryTable.h"
#include "common/AsciiCase.h"
#include "hostcontrol/ControllerCommands.h"
#include "tools/CommandLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace vx::tools;
using namespace vx::hostcontrol;
using vx::addin::EntryPointGroup;
using vx::addin::EntryPointSpec;
using vx::addin::kEntryPoints;
using vx::addin::RunArgumentKind;

struct PassedArgument {
    RunArgumentKind kind;
    bool byReference;
    bool operator==(const PassedArgument&) const = default;
};

PassedArgument Passed(const MacroArgument& argument) {
    switch (argument.kind) {
        case MacroArgument::Kind::StringByReference: return {RunArgumentKind::Text, true};
        case MacroArgument::Kind::IntegerByReference: return {RunArgumentKind::Int, true};
        case MacroArgument::Kind::BooleanByValue: return {RunArgumentKind::Bool, false};
        case MacroArgument::Kind::BooleanByReference: return {RunArgumentKind::Bool, true};
    }
    return {RunArgumentKind::Text, false};
}

const EntryPointSpec* FindEntryPoint(std::u16string_view name) {
    for (const EntryPointSpec& entry : kEntryPoints)
        if (vx::EqualsIgnoringAsciiCase(entry.name, name)) return &entry;
    return nullptr;
}

// The call names a macro of the table that takes exactly these arguments.
void ExpectEntryPointTakes(const MacroCall& call) {
    ASSERT_EQ(call.macro.substr(0, 1), u"!");
    const EntryPointSpec* entry = FindEntryPoint(call.macro.substr(1));
    ASSERT_NE(entry, nullptr) << "the add-in has no entry point for a macro the programs run";
    EXPECT_EQ(entry->group, EntryPointGroup::Macro);
    std::vector<PassedArgument> passed, taken;
    for (const MacroArgument& argument : call.arguments) passed.push_back(Passed(argument));
    for (std::size_t i = 0; i < entry->count; ++i) taken.push_back({entry->kinds[i], entry->byReference[i]});
    EXPECT_EQ(passed, taken) << std::string(call.macro.begin(), call.macro.end());
}

TEST(EntryPointTable, EveryControllerCommandRunsAnEntryPointWithItsArguments) {
    for (const TVistaplexCommandEntry& command : VistaplexCommands) ExpectEntryPointTakes(ControllerMacroCall(command, 1, 2));
}

TEST(EntryPointTable, EveryLaunchersMacroCallRunsAnEntryPointWithItsArguments) {
    const auto exists = [](const std::u16string&) { return true; };
    using Parser = CommandLineOutcome (*)(std::span<const std::u16string>, const FileExists&);
    const struct {
        Parser parse;
        std::vector<std::u16string> arguments;
    } cases[] = {
        {ParseShowLauncherCommandLine, {u"show.ppt", u"-m2", u"-c2", u"-s", u"-e"}},
        {ParseShowLauncherCommandLine, {u"party.vxs", u"-s"}},
        {ParseShowLauncherCommandLine, {u"-e"}},
        {ParseTickerLauncherCommandLine, {u"news.ppt", u"-m3", u"-e"}},
        {ParseTickerLauncherCommandLine, {u"-e"}},
        {ParseTiledWallCommandLine, {u"wall.ppt", u"-x3", u"-y1"}},
    };
    std::vector<std::u16string> seen;
    for (const auto& c : cases) {
        const CommandLineOutcome outcome = c.parse(c.arguments, exists);
        const MacroPlan* plan = std::get_if<MacroPlan>(&outcome);
        ASSERT_NE(plan, nullptr);
        for (const MacroCall& call : *plan) {
            ExpectEntryPointTakes(call);
            seen.push_back(call.macro);
        }
    }
    // The launches, the session and the end of the session are all among them.
    for (const char16_t* macro : {u"!VistaplexLaunchShow", u"!VistaplexLaunchSession", u"!ExitVistaplexSession",
                                  u"!VistaplexLaunchCrawlmark", u"!TiledWallLaunchShow"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), macro), seen.end()) << "no launcher runs a macro";
}

TEST(EntryPointTable, NamesAreUniqueWithoutRegardToCaseAndTheQueryReturnsText) {
    for (std::size_t i = 0; i < kEntryPoints.size(); ++i)
        for (std::size_t j = i + 1; j < kEntryPoints.size(); ++j)
            EXPECT_FALSE(vx::EqualsIgnoringAsciiCase(kEntryPoints[i].name, kEntryPoints[j].name));
    const EntryPointSpec* query = FindEntryPoint(u"VistaplexShowStates");
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->group, EntryPointGroup::Query);
    EXPECT_TRUE(query->returnsText);
    EXPECT_EQ(query->count, 0u);
}

}  // namespace

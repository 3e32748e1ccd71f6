// The controller's command table against the usage text (one line per row, in table order) and
// its lookup; the add-in's entry-point table is held against it in tests/native/addin.
#include "hostcontrol/ControllerCommands.h"
#include "tests/native/tools/PlanPrinting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vx::hostcontrol;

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

TEST(CommandTable, MessagesOfACommandThatCannotRunAreTheControllers) {
    using vx::l10n::Message;
    constexpr auto kError = vx::l10n::MessageIcon::Error;
    EXPECT_EQ(PowerPointNotRunningMessage(),
              (Message{u"PowerPointNotRunning", u"Microsoft Office PowerPoint is not running.", u"Vistaplex Controller",
                       std::nullopt, kError}));
    EXPECT_EQ(VistaplexNotLoadedMessage(),
              (Message{u"VistaplexNotLoaded", u"Vistaplex is not loaded in Microsoft Office PowerPoint.",
                       u"Vistaplex Controller", std::nullopt, kError}));
}

}  // namespace

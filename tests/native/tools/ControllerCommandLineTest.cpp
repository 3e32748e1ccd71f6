#include "PlanPrinting.h"
#include "tools/CommandLines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace vx::tools;
using namespace vx::hostcontrol;
using vx::l10n::Message;
using vx::l10n::MessageIcon;
using Arg = MacroArgument;

MacroPlan Run(std::u16string macro, std::vector<MacroArgument> arguments) {
    return MacroPlan{MacroCall{std::move(macro), true, std::move(arguments)}};
}

struct ControllerCase {
    std::vector<std::u16string> arguments;
    CommandLineOutcome expected;
};
void PrintTo(const ControllerCase& c, std::ostream* os) { *os << NameText(c.arguments); }

class ControllerCommandLineTest : public testing::TestWithParam<ControllerCase> {};

TEST_P(ControllerCommandLineTest, GivesOutcome) {
    EXPECT_EQ(ParseControllerCommandLine(GetParam().arguments), GetParam().expected);
}

const Message kUsage = UsageMessage(ControllerIdentity());

INSTANTIATE_TEST_SUITE_P(
    Table, ControllerCommandLineTest,
    testing::Values(
        // too few arguments, unknown commands
        ControllerCase{{}, kUsage}, ControllerCase{{u"next"}, kUsage}, ControllerCase{{u"foo", u"1"}, kUsage},
        ControllerCase{{u"", u"1"}, kUsage}, ControllerCase{{u"next ", u"1"}, kUsage},
        ControllerCase{{u"nex", u"1"}, kUsage}, ControllerCase{{u"\uff4e\uff45\uff58\uff54", u"1"}, kUsage},
        ControllerCase{{u"N\u0130XT", u"1"}, kUsage},
        // the command is ASCII-lowered
        ControllerCase{{u"NEXT", u"2"}, Run(u"!GotoNextSlide", {Arg::Integer(2)})},
        ControllerCase{{u"SlideIndex", u"1", u"4"}, Run(u"!GotoSlideIndex", {Arg::Integer(1), Arg::Integer(4)})},
        // row: negative becomes 0, hexadecimal accepted, extra arguments ignored
        ControllerCase{{u"next", u"-3"}, Run(u"!GotoNextSlide", {Arg::Integer(0)})},
        ControllerCase{{u"next", u"0"}, Run(u"!GotoNextSlide", {Arg::Integer(0)})},
        ControllerCase{{u"last", u" $1A"}, Run(u"!GotoLastSlide", {Arg::Integer(26)})},
        ControllerCase{{u"first", u"1", u"7"}, Run(u"!GotoFirstSlide", {Arg::Integer(1)})},
        ControllerCase{{u"first", u"-2147483648"}, Run(u"!GotoFirstSlide", {Arg::Integer(0)})},
        // index: missing, invalid or below 1 gives 1; a fourth argument is ignored
        ControllerCase{{u"slideindex", u"1"}, Run(u"!GotoSlideIndex", {Arg::Integer(1), Arg::Integer(1)})},
        ControllerCase{{u"slideindex", u"1", u"0"}, Run(u"!GotoSlideIndex", {Arg::Integer(1), Arg::Integer(1)})},
        ControllerCase{{u"slideindex", u"1", u"-5"}, Run(u"!GotoSlideIndex", {Arg::Integer(1), Arg::Integer(1)})},
        ControllerCase{{u"slideindex", u"1", u"abc"}, Run(u"!GotoSlideIndex", {Arg::Integer(1), Arg::Integer(1)})},
        ControllerCase{{u"slideindex", u"3", u"0x10", u"junk"},
                       Run(u"!GotoSlideIndex", {Arg::Integer(3), Arg::Integer(16)})},
        // the two shared macros told apart by the boolean by value
        ControllerCase{{u"black", u"2"}, Run(u"!ChangeSlideToBlack", {Arg::Integer(2), Arg::BooleanValue(true)})},
        ControllerCase{{u"normal", u"1"}, Run(u"!ChangeSlideToBlack", {Arg::Integer(1), Arg::BooleanValue(false)})},
        ControllerCase{{u"white", u"0"}, Run(u"!ChangeSlideToWhite", {Arg::Integer(0), Arg::BooleanValue(true)})},
        ControllerCase{{u"pause", u"5"}, Run(u"!PauseResumeSlideShow", {Arg::Integer(5), Arg::BooleanValue(true)})},
        ControllerCase{{u"resume", u"1"},
                       Run(u"!PauseResumeSlideShow", {Arg::Integer(1), Arg::BooleanValue(false)})},
        ControllerCase{{u"black", u"1", u"9"}, Run(u"!ChangeSlideToBlack", {Arg::Integer(1), Arg::BooleanValue(true)})}));

struct UnconvertibleRowCase {
    std::vector<std::u16string> arguments;
    std::u16string message;
};
void PrintTo(const UnconvertibleRowCase& c, std::ostream* os) { *os << NameText(c.arguments); }

class ControllerRowErrorTest : public testing::TestWithParam<UnconvertibleRowCase> {};

// The row is converted before the command is looked up, so an unknown command with a bad row
// also ends in the conversion error.
TEST_P(ControllerRowErrorTest, ThrowsConversionError) {
    try {
        ParseControllerCommandLine(GetParam().arguments);
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.kind(), u"ConversionError");
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ControllerRowErrorTest,
                         testing::Values(UnconvertibleRowCase{{u"first", u"x"}, u"'x' is not a valid integer value"},
                                         UnconvertibleRowCase{{u"foo", u"x"}, u"'x' is not a valid integer value"},
                                         UnconvertibleRowCase{{u"next", u""}, u"'' is not a valid integer value"},
                                         UnconvertibleRowCase{{u"slideindex", u"2147483648", u"1"},
                                                              u"'2147483648' is not a valid integer value"}));

TEST(ControllerCommandTableTest, HasElevenRowsInOrder) {
    const std::u16string_view expected[][2] = {
        {u"first", u"!GotoFirstSlide"},         {u"previous", u"!GotoPreviousSlide"},
        {u"next", u"!GotoNextSlide"},           {u"last", u"!GotoLastSlide"},
        {u"lastviewed", u"!GotoLastViewedSlide"}, {u"slideindex", u"!GotoSlideIndex"},
        {u"black", u"!ChangeSlideToBlack"},     {u"white", u"!ChangeSlideToWhite"},
        {u"normal", u"!ChangeSlideToBlack"},    {u"pause", u"!PauseResumeSlideShow"},
        {u"resume", u"!PauseResumeSlideShow"}};
    ASSERT_EQ(VistaplexCommands.size(), std::size(expected));
    for (std::size_t i = 0; i < VistaplexCommands.size(); ++i) {
        EXPECT_EQ(VistaplexCommands[i].Cmd, expected[i][0]) << i;
        EXPECT_EQ(VistaplexCommands[i].Macro, expected[i][1]) << i;
        // Every row is reachable through its command word and runs its own macro.
        auto outcome = ParseControllerCommandLine(std::vector<std::u16string>{std::u16string(expected[i][0]), u"3"});
        ASSERT_TRUE(std::holds_alternative<MacroPlan>(outcome)) << i;
        EXPECT_EQ(std::get<MacroPlan>(outcome).at(0).macro, expected[i][1]);
        EXPECT_EQ(std::get<MacroPlan>(outcome).at(0).arguments.at(0), MacroArgument::Integer(3));
    }
}

TEST(ControllerUsageTest, UsageBoxIsInformationWithExactText) {
    const Message usage = UsageMessage(ControllerIdentity());
    EXPECT_EQ(usage.key, u"VistaplexControlUsage");
    EXPECT_EQ(usage.caption, u"Vistaplex Controller");
    EXPECT_EQ(usage.icon, MessageIcon::Information);
    EXPECT_FALSE(usage.value);
    EXPECT_EQ(usage.defaultText,
              u"Vistaplex Controller Usage:\r\n  VistaplexControl <command> <params>\r\n\r\nCommands:\r\n"
              u"  first <row>\t\t - goto first slide.\r\n  previous <row>\t\t - goto previous slide.\r\n"
              u"  next <row>\t\t - goto next slide.\r\n  last <row>\t\t - goto last slide.\r\n"
              u"  lastviewed <row>\t\t - goto last viewed slide.\r\n  slideindex <row> <index>\t - goto slide by index.\r\n"
              u"  black <row>\t\t - pause and show black screen.\r\n  white <row>\t\t - pause and show white screen.\r\n"
              u"  normal <row>\t\t - resume normal slide show.\r\n  pause <row>\t\t - pause slide show.\r\n"
              u"  resume <row>\t\t - resume normal slide show.");
}

}  // namespace

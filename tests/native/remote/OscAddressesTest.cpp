// The OSC address space: which message runs which controller macro, which are refused, and the
// feedback a change of the shows' state gives.
#include "remote/core/OscAddresses.h"

#include <gtest/gtest.h>

namespace {

using namespace vx::remote;
using vx::hostcontrol::MacroArgument;
using vx::hostcontrol::MacroCall;
using osc::Message;

MacroCall RunOf(std::u16string macro, std::vector<MacroArgument> arguments) {
    return MacroCall{std::move(macro), true, std::move(arguments)};
}

TEST(OscAddresses, CommandsRunTheControllersMacros) {
    struct Case {
        Message message;
        std::u16string label;
        MacroCall call;
    };
    const Case cases[] = {
        {{"/vistaplex/row/2/next", {}}, u"next 2", RunOf(u"!GotoNextSlide", {MacroArgument::Integer(2)})},
        {{"/vistaplex/row/0/previous", {}}, u"previous 0", RunOf(u"!GotoPreviousSlide", {MacroArgument::Integer(0)})},
        {{"/vistaplex/row/1/first", {std::int32_t{1}}}, u"first 1", RunOf(u"!GotoFirstSlide", {MacroArgument::Integer(1)})},
        {{"/vistaplex/row/1/last", {1.0f}}, u"last 1", RunOf(u"!GotoLastSlide", {MacroArgument::Integer(1)})},
        {{"/vistaplex/row/3/lastviewed", {true}}, u"lastviewed 3", RunOf(u"!GotoLastViewedSlide", {MacroArgument::Integer(3)})},
        {{"/vistaplex/row/3/next", {osc::Impulse{}}}, u"next 3", RunOf(u"!GotoNextSlide", {MacroArgument::Integer(3)})},
        {{"/vistaplex/row/2/goto", {std::int32_t{7}}}, u"slideindex 2 7",
         RunOf(u"!GotoSlideIndex", {MacroArgument::Integer(2), MacroArgument::Integer(7)})},
        {{"/vistaplex/row/2/goto", {4.0f}}, u"slideindex 2 4",
         RunOf(u"!GotoSlideIndex", {MacroArgument::Integer(2), MacroArgument::Integer(4)})},
        {{"/vistaplex/row/1/black", {std::int32_t{1}}}, u"black 1",
         RunOf(u"!ChangeSlideToBlack", {MacroArgument::Integer(1), MacroArgument::BooleanValue(true)})},
        {{"/vistaplex/row/1/black", {false}}, u"normal 1",
         RunOf(u"!ChangeSlideToBlack", {MacroArgument::Integer(1), MacroArgument::BooleanValue(false)})},
        {{"/vistaplex/row/0/white", {true}}, u"white 0",
         RunOf(u"!ChangeSlideToWhite", {MacroArgument::Integer(0), MacroArgument::BooleanValue(true)})},
        {{"/vistaplex/row/4/white", {std::int32_t{0}}}, u"normal 4",
         RunOf(u"!ChangeSlideToWhite", {MacroArgument::Integer(4), MacroArgument::BooleanValue(false)})},
        {{"/vistaplex/row/2147483647/pause", {1.0f}}, u"pause 2147483647",
         RunOf(u"!PauseResumeSlideShow", {MacroArgument::Integer(2147483647), MacroArgument::BooleanValue(true)})},
        {{"/vistaplex/row/2/pause", {std::int32_t{0}}}, u"resume 2",
         RunOf(u"!PauseResumeSlideShow", {MacroArgument::Integer(2), MacroArgument::BooleanValue(false)})},
        {{"/vistaplex/session/end", {}}, u"endsession", RunOf(u"!ExitVistaplexSession", {})},
    };
    for (const Case& c : cases) {
        const OscRequest request = ReadOscRequest(c.message);
        ASSERT_TRUE(std::holds_alternative<OscCommand>(request)) << c.message.address;
        EXPECT_EQ(std::get<OscCommand>(request), (OscCommand{c.label, c.call})) << c.message.address;
    }
}

TEST(OscAddresses, OtherMessagesAreReadAsWhatTheyAre) {
    struct Case {
        Message message;
        OscRequest request;
    };
    const Case cases[] = {
        {{"/vistaplex/subscribe", {}}, OscSubscribe{}},
        {{"/vistaplex/row/1/next", {std::int32_t{0}}}, OscNothing{}},  // a button's release
        {{"/vistaplex/row/1/next", {0.0f}}, OscNothing{}},
        {{"/vistaplex/row/1/next", {false}}, OscNothing{}},
        {{"/vistaplex/subscribe", {std::int32_t{1}}}, OscRefused{}},
        {{"/vistaplex/row/1/next", {std::int32_t{2}}}, OscRefused{}},
        {{"/vistaplex/row/1/next", {std::string("1")}}, OscRefused{}},
        {{"/vistaplex/row/1/next", {std::int32_t{1}, std::int32_t{1}}}, OscRefused{}},
        {{"/vistaplex/row/1/goto", {}}, OscRefused{}},
        {{"/vistaplex/row/1/goto", {std::int32_t{0}}}, OscRefused{}},
        {{"/vistaplex/row/1/goto", {2.5f}}, OscRefused{}},
        {{"/vistaplex/row/1/goto", {3e9f}}, OscRefused{}},
        {{"/vistaplex/row/1/goto", {std::string("3")}}, OscRefused{}},
        {{"/vistaplex/row/1/goto", {true}}, OscRefused{}},
        {{"/vistaplex/row/1/black", {std::int32_t{2}}}, OscRefused{}},
        {{"/vistaplex/row/1/black", {}}, OscRefused{}},
        {{"/vistaplex/row/1/pause", {osc::Nil{}}}, OscRefused{}},
        {{"/vistaplex/session/end", {std::int32_t{1}}}, OscRefused{}},
        {{"/vistaplex/row/-1/next", {}}, OscRefused{}},
        {{"/vistaplex/row/01/next", {}}, OscRefused{}},
        {{"/vistaplex/row/2147483648/next", {}}, OscRefused{}},
        {{"/vistaplex/row//next", {}}, OscRefused{}},
        {{"/vistaplex/row/1", {}}, OscRefused{}},
        {{"/vistaplex/row/1/next/", {}}, OscRefused{}},
        {{"/vistaplex/row/1/jump", {}}, OscRefused{}},
        {{"/vistaplex/row/*/next", {}}, OscRefused{}},  // patterns are not matched
        {{"/Vistaplex/row/1/next", {}}, OscRefused{}},
        {{"/vistaplex/rows", {}}, OscRefused{}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadOscRequest(c.message), c.request) << c.message.address;
}

TEST(OscAddresses, SendersAreThisComputerOrListed) {
    const std::vector<std::string> allowed{"192.168.1.20", "10.0.0.5"};
    const std::pair<std::string, bool> cases[] = {
        {"127.0.0.1", true},     {"127.1.2.3", true},      {"192.168.1.20", true}, {"10.0.0.5", true},
        {"192.168.1.21", false}, {"10.0.0.50", false},     {"0.0.0.0", false},     {"128.0.0.1", false},
        {"::1", false},          {"::ffff:127.0.0.1", false}, {"", false},         {"192.168.001.020", false},
    };
    for (const auto& [sender, expected] : cases) EXPECT_EQ(OscSenderAllowed(sender, allowed), expected) << sender;
    EXPECT_FALSE(OscSenderAllowed("192.168.1.20", {}));
}

ShowRow Row(int number, int slide, int slides, ShowMode mode, std::u16string title) {
    ShowRow row;
    row.row = number;
    row.slide = slide;
    row.slides = slides;
    row.mode = mode;
    row.title = std::move(title);
    return row;
}

TEST(OscAddresses, FeedbackTellsWhatChanged) {
    const ShowStates two{true, {Row(1, 1, 10, ShowMode::Running, u"Keynote"), Row(2, 3, 5, ShowMode::Running, u"Caf\u00e9")}, {}};
    ShowStates moved = two;
    moved.rows[1].slide = 4;
    moved.rows[1].mode = ShowMode::Black;
    ShowStates oneLeft = moved;
    oneLeft.rows.erase(oneLeft.rows.begin());

    EXPECT_EQ(OscFeedback(std::nullopt, two),
              (std::vector<Message>{{"/vistaplex/rows", {std::int32_t{2}}},
                                    {"/vistaplex/row/1/slide", {std::int32_t{1}}},
                                    {"/vistaplex/row/1/count", {std::int32_t{10}}},
                                    {"/vistaplex/row/1/mode", {std::string("running")}},
                                    {"/vistaplex/row/1/title", {std::string("Keynote")}},
                                    {"/vistaplex/row/2/slide", {std::int32_t{3}}},
                                    {"/vistaplex/row/2/count", {std::int32_t{5}}},
                                    {"/vistaplex/row/2/mode", {std::string("running")}},
                                    {"/vistaplex/row/2/title", {std::string("Caf\xc3\xa9")}}}));
    EXPECT_EQ(OscFeedback(two, two), std::vector<Message>{});
    EXPECT_EQ(OscFeedback(two, moved), (std::vector<Message>{{"/vistaplex/row/2/slide", {std::int32_t{4}}},
                                                             {"/vistaplex/row/2/mode", {std::string("black")}}}));
    EXPECT_EQ(OscFeedback(moved, oneLeft), (std::vector<Message>{{"/vistaplex/rows", {std::int32_t{1}}},
                                                                 {"/vistaplex/row/1/mode", {std::string("ended")}}}));
    EXPECT_EQ(OscFeedback(oneLeft, ShowStates{}), (std::vector<Message>{{"/vistaplex/rows", {std::int32_t{0}}},
                                                                        {"/vistaplex/row/2/mode", {std::string("ended")}}}));
}

}  // namespace

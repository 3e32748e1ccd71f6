// The command body of POST /api/command as a table: the controller's command words and
// argument rules, and the refusals with their messages.
#include "remote/core/CommandRequest.h"

#include <gtest/gtest.h>

namespace {

using namespace vx::remote;
using vx::hostcontrol::MacroArgument;
using vx::hostcontrol::MacroCall;

MacroCall RunOf(std::u16string macro, std::vector<MacroArgument> arguments) {
    return MacroCall{std::move(macro), true, std::move(arguments)};
}

struct Accepted {
    std::string body;
    MacroCall call;
};

TEST(CommandRequest, GivesTheControllersMacroCall) {
    const Accepted cases[] = {
        {R"({"command":"next","row":2})", RunOf(u"!GotoNextSlide", {MacroArgument::Integer(2)})},
        {R"({"command":"NEXT","row":0})", RunOf(u"!GotoNextSlide", {MacroArgument::Integer(0)})},
        {R"({"row":1,"command":"first"})", RunOf(u"!GotoFirstSlide", {MacroArgument::Integer(1)})},
        {R"({"command":"slideindex","row":1,"index":7})",
         RunOf(u"!GotoSlideIndex", {MacroArgument::Integer(1), MacroArgument::Integer(7)})},
        {R"({"command":"slideindex","row":1})",
         RunOf(u"!GotoSlideIndex", {MacroArgument::Integer(1), MacroArgument::Integer(1)})},
        {R"({"command":"slideindex","row":0,"index":1})",
         RunOf(u"!GotoSlideIndex", {MacroArgument::Integer(0), MacroArgument::Integer(1)})},
        {R"({"command":"slideindex","row":1,"index":null})",
         RunOf(u"!GotoSlideIndex", {MacroArgument::Integer(1), MacroArgument::Integer(1)})},
        {R"({"command":"normal","row":0})",
         RunOf(u"!ChangeSlideToBlack", {MacroArgument::Integer(0), MacroArgument::BooleanValue(false)})},
        {R"({"command":"black","row":2147483647,"index":3})",
         RunOf(u"!ChangeSlideToBlack", {MacroArgument::Integer(2147483647), MacroArgument::BooleanValue(true)})},
        {R"( {"command":"pause","row":4,"extra":[1,2]} )",
         RunOf(u"!PauseResumeSlideShow", {MacroArgument::Integer(4), MacroArgument::BooleanValue(true)})},
        {R"({"command":"endsession","row":0})", RunOf(u"!ExitVistaplexSession", {})},
        {R"({"command":"EndSession","row":3,"index":2})", RunOf(u"!ExitVistaplexSession", {})},
    };
    for (const Accepted& c : cases) {
        const auto result = ParseCommandRequest(c.body);
        ASSERT_TRUE(std::holds_alternative<CommandRequest>(result)) << c.body;
        EXPECT_EQ(std::get<CommandRequest>(result).call, c.call) << c.body;
    }
}

struct Refused {
    std::string body;
    std::u16string key;
};

TEST(CommandRequest, RefusesWithAMessage) {
    const Refused cases[] = {
        {"", u"RemoteMalformedCommand"},
        {"next 1", u"RemoteMalformedCommand"},
        {R"({"command":"next","row":1)", u"RemoteMalformedCommand"},
        {R"(["next",1])", u"RemoteMalformedCommand"},
        {R"({"row":1})", u"RemoteMalformedCommand"},
        {R"({"command":5,"row":1})", u"RemoteMalformedCommand"},
        {R"({"command":"next","row":1}x)", u"RemoteMalformedCommand"},
        {"{\"command\":\"next\xff\",\"row\":1}", u"RemoteMalformedCommand"},
        {R"({"a":{"b":{"c":{"d":{"e":1}}}},"command":"next","row":1})", u"RemoteMalformedCommand"},
        {R"({"command":"foo","row":1})", u"RemoteUnknownCommand"},
        {R"({"command":"next ","row":1})", u"RemoteUnknownCommand"},
        {R"({"command":"","row":1})", u"RemoteUnknownCommand"},
        {R"({"command":"next"})", u"RemoteNotAWholeNumber"},
        {R"({"command":"endsession"})", u"RemoteNotAWholeNumber"},
        {R"({"command":"endsession","row":-1})", u"RemoteRowBelowZero"},
        {R"({"command":"end session","row":0})", u"RemoteUnknownCommand"},
        {R"({"command":"next","row":"2"})", u"RemoteNotAWholeNumber"},
        {R"({"command":"next","row":2.0})", u"RemoteNotAWholeNumber"},
        {R"({"command":"next","row":2.5})", u"RemoteNotAWholeNumber"},
        {R"({"command":"next","row":2147483648})", u"RemoteNotAWholeNumber"},
        {R"({"command":"next","row":-2147483649})", u"RemoteNotAWholeNumber"},
        {R"({"command":"next","row":null})", u"RemoteNotAWholeNumber"},
        {R"({"command":"next","row":true})", u"RemoteNotAWholeNumber"},
        {R"({"command":"slideindex","row":1,"index":"3"})", u"RemoteNotAWholeNumber"},
        {R"({"command":"next","row":1,"index":1e3})", u"RemoteNotAWholeNumber"},
        // Values the controller's command line would turn into 0 and 1 are a client's fault here:
        // row -1 would reach every show, index 0 the first slide.
        {R"({"command":"next","row":-1})", u"RemoteRowBelowZero"},
        {R"({"command":"NEXT","row":-3})", u"RemoteRowBelowZero"},
        {R"({"command":"resume","row":-2147483648})", u"RemoteRowBelowZero"},
        {R"({"command":"slideindex","row":1,"index":0})", u"RemoteIndexBelowOne"},
        {R"({"command":"slideindex","row":1,"index":-4})", u"RemoteIndexBelowOne"},
        {R"({"command":"slideindex","row":-1,"index":0})", u"RemoteRowBelowZero"},
    };
    for (const Refused& c : cases) {
        const auto result = ParseCommandRequest(c.body);
        ASSERT_TRUE(std::holds_alternative<CommandRefusal>(result)) << c.body;
        EXPECT_EQ(std::get<CommandRefusal>(result).message.key, c.key) << c.body;
    }
}

TEST(CommandRequest, NamesTheUnknownCommandShortened) {
    const auto result = ParseCommandRequest(R"({"command":"jump\u00e9","row":1})");
    ASSERT_TRUE(std::holds_alternative<CommandRefusal>(result));
    EXPECT_EQ(std::get<CommandRefusal>(result).message.value, std::u16string(u"jump\u00e9"));
    const auto longer = ParseCommandRequest("{\"command\":\"" + std::string(100, 'x') + "\",\"row\":1}");
    EXPECT_EQ(std::get<CommandRefusal>(longer).message.value->size(), 40u);
}

TEST(PairRequest, GivesTheTokenOfAJsonObject) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {R"({"token":"00112233445566778899aabbccddeeff"})", "00112233445566778899aabbccddeeff"},
        {R"({"other":1,"token":"x"})", "x"},
        {R"({"token":1})", std::nullopt},
        {R"({"token":null})", std::nullopt},
        {R"(["token"])", std::nullopt},
        {R"({"token":{"a":{"b":1}}})", std::nullopt},
        {"token=00112233445566778899aabbccddeeff", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [body, token] : cases) EXPECT_EQ(PairRequestToken(body), token) << body;
}

}  // namespace

// The server's JSON answers, the snapshot size, UTF-8 conversion, the command line and the
// embedded page.
#include "remote/core/Answers.h"
#include "remote/core/Options.h"
#include "remote/core/PageFiles.h"
#include "remote/core/PageTexts.h"
#include "common/Utf8.h"

#include <gtest/gtest.h>

namespace {

using namespace vx::remote;

TEST(Answers, AreCompactJson) {
    EXPECT_EQ(OkJson(), R"({"ok":true})");
    EXPECT_EQ(FailureJson(u"Quote \" and \u00e9\n"), "{\"ok\":false,\"message\":\"Quote \\\" and \xc3\xa9\\n\"}");
    EXPECT_EQ(StatusJson(3, {}, AddInState::Unknown), R"({"ok":true,"connections":3,"screenCopies":[],"addIn":"unknown"})");
    EXPECT_EQ(StatusJson(1, {4, 0, 2}, AddInState::Loaded),
              R"({"ok":true,"connections":1,"screenCopies":[4,0,2],"addIn":"loaded"})");
    EXPECT_EQ(StatusJson(0, {1}, AddInState::NotLoaded, OscStatus{8781, 10, 3, 7}),
              R"({"ok":true,"connections":0,"screenCopies":[1],"addIn":"notLoaded",)"
              R"("osc":{"port":8781,"received":10,"dropped":3,"commands":7}})");
    EXPECT_EQ(StatusJson(0, {}, AddInState::Missing), R"({"ok":true,"connections":0,"screenCopies":[],"addIn":"missing"})");
    EXPECT_EQ(MonitorsJson({{0, 0, 0, 1280, 1024}, {1, -1024, 0, 1024, 768}}),
              R"({"monitors":[{"number":1,"left":0,"top":0,"width":1280,"height":1024},)"
              R"({"number":2,"left":-1024,"top":0,"width":1024,"height":768}]})");
    EXPECT_EQ(MonitorsJson({}), R"({"monitors":[]})");
}

TEST(Answers, SnapshotIsAtMost480WideWithTheMonitorsProportions) {
    const struct {
        int width, height;
        PictureSize expected;
    } cases[] = {{1280, 1024, {480, 384}}, {1024, 768, {480, 360}}, {800, 600, {480, 360}}, {320, 240, {320, 240}},
                 {3840, 1080, {480, 135}}, {480, 2000, {480, 2000}}, {10000, 1, {480, 1}},  {0, 100, {1, 1}},
                 {-5, 100, {1, 1}}};
    for (const auto& c : cases) EXPECT_EQ(SnapshotSize(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

// The area a window covers in a picture, so that nothing of it shows: a pixel that shows any of
// it is inside.
TEST(Answers, AnAreaOfTheScreenIsFoundInThePictureRoundedOutwards) {
    const Area monitor{1280, 0, 2560, 1024};  // the second of two monitors, pictured 480 x 384
    const PictureSize picture{480, 384};
    const struct {
        Area area;
        std::optional<Area> expected;
    } cases[] = {
        {{1280, 0, 2560, 1024}, Area{0, 0, 480, 384}},      // the whole monitor
        {{1000, -50, 3000, 2000}, Area{0, 0, 480, 384}},    // beyond it on every side
        {{1280 + 8, 8, 1280 + 16, 16}, Area{2, 2, 7, 7}},   // 8 screen pixels are 3 picture pixels
        {{1280 + 9, 9, 1280 + 10, 10}, Area{2, 2, 5, 5}},   // one screen pixel inside a picture pixel
        {{1280 + 640, 512, 1280 + 641, 513}, Area{239, 191, 242, 194}},
        {{0, 0, 1280, 1024}, std::nullopt},                 // the first monitor
        {{1290, 10, 1290, 20}, std::nullopt},               // empty
        {{2560, 0, 2600, 100}, std::nullopt},               // just beside it
    };
    for (const auto& c : cases)
        EXPECT_EQ(AreaInPicture(monitor, c.area, picture), c.expected) << c.area.left << "," << c.area.top;
    EXPECT_EQ(AreaInPicture({0, 0, 0, 100}, {0, 0, 10, 10}, picture), std::nullopt) << "no monitor";
}

TEST(Answers, SecurityHeadersAllowOnlyOwnScriptsAndDataOrBlobImages) {
    std::map<std::string_view, std::string_view> headers;
    for (const HeaderField& field : kCommonHeaders) headers[field.name] = field.value;
    EXPECT_EQ(headers["Cache-Control"], "no-store");
    EXPECT_EQ(headers["X-Content-Type-Options"], "nosniff");
    EXPECT_EQ(headers["X-Frame-Options"], "DENY");
    EXPECT_EQ(headers["Cross-Origin-Resource-Policy"], "same-origin");
    const std::string_view policy = headers["Content-Security-Policy"];
    EXPECT_NE(policy.find("default-src 'self'"), std::string_view::npos);
    EXPECT_NE(policy.find("img-src 'self' data: blob:"), std::string_view::npos);
    EXPECT_EQ(policy.find("unsafe-inline"), std::string_view::npos);
}

TEST(Utf8, RoundTripsAndReplacesWhatIsMalformed) {
    EXPECT_EQ(vx::Utf8FromUtf16(u"a\u00e9\u20ac\U0001F600"), "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
    EXPECT_EQ(vx::Utf16FromUtf8("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"), u"a\u00e9\u20ac\U0001F600");
    EXPECT_EQ(vx::Utf8FromUtf16(std::u16string(1, char16_t(0xD800))), "\xef\xbf\xbd");
    EXPECT_EQ(vx::Utf16FromUtf8("\xff"), u"\uFFFD");
    EXPECT_EQ(vx::Utf16FromUtf8("\xc0\xaf"), u"\uFFFD\uFFFD");          // overlong
    EXPECT_EQ(vx::Utf16FromUtf8("\xed\xa0\x80"), u"\uFFFD\uFFFD\uFFFD");  // a surrogate
    EXPECT_EQ(vx::Utf16FromUtf8("\xe2\x82"), u"\uFFFD\uFFFD");          // cut short
}

struct OptionsCase {
    std::vector<std::u16string> arguments;
    std::optional<RemoteOptions> options;  // nothing: a message box
    std::u16string messageKey;
};

TEST(Options, ReadPortLanAndNewToken) {
    const OptionsCase cases[] = {
        {{}, RemoteOptions{8780, false, false}, {}},
        {{u"--port", u"9000"}, RemoteOptions{9000, false, false}, {}},
        {{u"--lan", u"--new-token"}, RemoteOptions{8780, true, true}, {}},
        {{u"--PORT", u"1", u"--LAN"}, RemoteOptions{1, true, false}, {}},
        {{u"--port", u"65535"}, RemoteOptions{65535, false, false}, {}},
        {{u"--port", u"8000", u"--port", u"8001"}, RemoteOptions{8001, false, false}, {}},
        {{u"--port", u"0"}, std::nullopt, u"RemotePortOutOfRange"},
        {{u"--port", u"65536"}, std::nullopt, u"RemotePortOutOfRange"},
        {{u"--port", u"-1"}, std::nullopt, u"RemotePortOutOfRange"},
        {{u"--port", u"abc"}, std::nullopt, u"VistaplexRemoteUsage"},
        {{u"--port"}, std::nullopt, u"VistaplexRemoteUsage"},
        {{u"--bogus"}, std::nullopt, u"VistaplexRemoteUsage"},
        {{u"-lan"}, std::nullopt, u"VistaplexRemoteUsage"},
        {{u"8780"}, std::nullopt, u"VistaplexRemoteUsage"},
        {{u"--osc-port", u"9001"}, RemoteOptions{8780, false, false, 9001, {}}, {}},
        {{u"--OSC-ALLOW", u"192.168.1.20", u"--osc-allow", u"10.0.0.255"},
         RemoteOptions{8780, false, false, std::nullopt, {"192.168.1.20", "10.0.0.255"}}, {}},
        {{u"--osc-port", u"0"}, std::nullopt, u"RemotePortOutOfRange"},
        {{u"--osc-port", u"x"}, std::nullopt, u"VistaplexRemoteUsage"},
        {{u"--osc-port"}, std::nullopt, u"VistaplexRemoteUsage"},
        {{u"--osc-allow"}, std::nullopt, u"VistaplexRemoteUsage"},
        {{u"--osc-allow", u"example.org"}, std::nullopt, u"VistaplexRemoteUsage"},
        {{u"--Control-Panel", u"--port", u"9000"}, RemoteOptions{9000, false, false, std::nullopt, {}, true}, {}},
        {{u"--control-panel=1"}, std::nullopt, u"VistaplexRemoteUsage"},
    };
    for (const OptionsCase& c : cases) {
        const auto result = ParseRemoteOptions(c.arguments);
        if (c.options) {
            ASSERT_TRUE(std::holds_alternative<RemoteOptions>(result));
            EXPECT_EQ(std::get<RemoteOptions>(result), *c.options);
        } else {
            ASSERT_TRUE(std::holds_alternative<vx::l10n::Message>(result));
            EXPECT_EQ(std::get<vx::l10n::Message>(result).key, c.messageKey);
            EXPECT_EQ(std::get<vx::l10n::Message>(result).caption, u"Vistaplex Remote");
        }
    }
}

TEST(Options, ReadIpv4AddressesStrictly) {
    const std::pair<std::u16string, std::optional<std::string>> cases[] = {
        {u"192.168.1.20", "192.168.1.20"}, {u"0.0.0.0", "0.0.0.0"}, {u"255.255.255.255", "255.255.255.255"},
        {u"256.1.1.1", std::nullopt},      {u"1.2.3", std::nullopt},  {u"1.2.3.4.5", std::nullopt},
        {u"01.2.3.4", std::nullopt},       {u"1..3.4", std::nullopt}, {u"1.2.3.4 ", std::nullopt},
        {u"", std::nullopt},               {u"1.2.3.1000", std::nullopt}, {u"::1", std::nullopt},
    };
    for (const auto& [text, address] : cases) EXPECT_EQ(Ipv4Address(text), address) << vx::Utf8FromUtf16(text);
}

TEST(PageFiles, HoldTheTwoPagesAndGiveContentTypes) {
    ASSERT_NE(FindPageFile(kIndexPage), nullptr);
    ASSERT_NE(FindPageFile(kPairPage), nullptr);
    EXPECT_NE(FindPageFile(kIndexPage)->bytes.find("<html"), std::string_view::npos);
    EXPECT_EQ(FindPageFile("../CMakeLists.txt"), nullptr);
    EXPECT_EQ(ContentTypeFor("index.html"), "text/html; charset=utf-8");
    EXPECT_EQ(ContentTypeFor("app.js"), "text/javascript; charset=utf-8");
    EXPECT_EQ(ContentTypeFor("style.css"), "text/css; charset=utf-8");
    EXPECT_EQ(ContentTypeFor("icon.svg"), "image/svg+xml");
    EXPECT_EQ(ContentTypeFor("phone.png"), "image/png");
    EXPECT_EQ(ContentTypeFor("README"), "application/octet-stream");
}

TEST(PageTexts, AreLookedUpByKeyIntoOneJsonObject) {
    const std::string json = PageTextsJson([](std::u16string_view key, std::u16string_view text) {
        return std::u16string(key) + u"=" + std::u16string(text);
    });
    for (const PageText& text : PageTexts())
        EXPECT_NE(json.find("\"" + vx::Utf8FromUtf16(text.key) + "\":\"" + vx::Utf8FromUtf16(text.key) + "=" + vx::Utf8FromUtf16(text.defaultText) + "\""),
                  std::string::npos);
}

}  // namespace

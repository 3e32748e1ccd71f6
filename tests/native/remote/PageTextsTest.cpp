// The page texts: a table that catalogues can hold, exactly the keys that the page files use, and
// the JSON object the pages read, escaped for every kind of text a catalogue can give.
#include "common/Latin1Text.h"
#include "remote/core/PageTexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using vx::remote::PageTexts;
using vx::remote::PageTextsJson;
using vx::remote::LockedPageHtml;

std::string Ascii(std::u16string_view text) { return vx::NarrowToAscii(text, '?'); }


TEST(PageTexts, AreCatalogueMessages) {
    std::set<std::u16string_view> keys;
    for (const auto& text : PageTexts()) {
        const std::string key = Ascii(text.key);
        EXPECT_TRUE(std::regex_match(key, std::regex("Remote[A-Z][A-Za-z0-9]*"))) << key;
        EXPECT_TRUE(keys.insert(text.key).second) << "duplicate key " << key;
        EXPECT_FALSE(text.defaultText.empty()) << key;
        for (char16_t c : text.defaultText) {
            // The template is plain ASCII without a byte-order mark, and "~" separates fields.
            EXPECT_TRUE(c >= 0x20 && c < 0x7F && c != u'~') << key << ": character " << static_cast<int>(c);
        }
        const std::string text8 = Ascii(text.defaultText);
        EXPECT_FALSE(std::regex_search(text8, std::regex("<[0-9]+>"))) << key << ": a catalogue escape";
        EXPECT_EQ(text8.find("%s2%"), std::string::npos) << key << ": the page replaces only %s1%";
    }
}

// Every key a page file names: data-text attributes in HTML, quoted keys in JavaScript.
std::set<std::string> KeysUsedByThePage() {
    std::set<std::string> keys;
    const std::regex quotedKey("[\"'](Remote[A-Za-z0-9]+)[\"']");
    for (const auto& entry : std::filesystem::directory_iterator(VX_PAGE_DIR)) {
        const auto extension = entry.path().extension();
        if (extension != ".html" && extension != ".js") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        const std::string text = content.str();
        for (std::sregex_iterator it(text.begin(), text.end(), quotedKey), end; it != end; ++it)
            keys.insert((*it)[1].str());
    }
    return keys;
}

TEST(PageTexts, AreExactlyTheKeysThePagesUse) {
    std::set<std::string> table;
    for (const auto& text : PageTexts()) table.insert(Ascii(text.key));
    const auto used = KeysUsedByThePage();
    for (const auto& key : used) EXPECT_TRUE(table.contains(key)) << "the page uses " << key << ", which the table lacks";
    for (const auto& key : table) EXPECT_TRUE(used.contains(key)) << key << " is in the table but no page uses it";
}

TEST(PageTextsJson, AsksForEveryKeyWithItsDefaultInTableOrder) {
    std::vector<std::pair<std::u16string, std::u16string>> asked;
    const std::string json = PageTextsJson([&](std::u16string_view key, std::u16string_view defaultText) {
        asked.emplace_back(key, defaultText);
        return std::u16string(defaultText);
    });
    ASSERT_EQ(asked.size(), PageTexts().size());
    std::string expected = "{";
    for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i].first, PageTexts()[i].key);
        EXPECT_EQ(asked[i].second, PageTexts()[i].defaultText);
        expected += (i ? ",\"" : "\"") + Ascii(PageTexts()[i].key) + "\":\"" + Ascii(PageTexts()[i].defaultText) + "\"";
    }
    EXPECT_EQ(json, expected + "}");
}

struct EscapeCase {
    const char* what;
    std::u16string text;
    std::string json;  // the JSON string, quotes included
};

class PageTextsJsonEscapes : public testing::TestWithParam<EscapeCase> {};

// The looked-up text goes into every value; keys stay as they are.
TEST_P(PageTextsJsonEscapes, EncodeTheLookedUpText) {
    const auto& c = GetParam();
    const std::string json = PageTextsJson([&](std::u16string_view, std::u16string_view) { return c.text; });
    std::string expected = "{";
    for (const auto& text : PageTexts()) expected += (expected.size() > 1 ? ",\"" : "\"") + Ascii(text.key) + "\":" + c.json;
    EXPECT_EQ(json, expected + "}") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PageTextsJsonEscapes,
    testing::Values(
        EscapeCase{"empty", u"", "\"\""},
        EscapeCase{"quotes and backslashes", u"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
        EscapeCase{"line breaks and tabs", u"a\r\nb\tc\nd\re", "\"a\\r\\nb\\tc\\nd\\re\""},
        EscapeCase{"other control characters", vx::WidenLatin1(std::string("\0\x01\x1f\x7f", 4)), "\"\\u0000\\u0001\\u001f\x7f\""},
        EscapeCase{"markup stays text", u"</script><b>&amp;", "\"</script><b>&amp;\""},
        EscapeCase{"two- and three-byte UTF-8", u"N\u00e4chste \u20ac", "\"N\xc3\xa4" "chste \xe2\x82\xac\""},
        EscapeCase{"a surrogate pair is one four-byte character", u"\U0001F600!", "\"\xf0\x9f\x98\x80!\""},
        EscapeCase{"a lone high surrogate", std::u16string{u'a', char16_t(0xD83D), u'b'}, "\"a\xef\xbf\xbd" "b\""},
        EscapeCase{"a lone low surrogate", std::u16string{char16_t(0xDE00), u'b'}, "\"\xef\xbf\xbd" "b\""},
        EscapeCase{"a high surrogate at the end", std::u16string{u'a', char16_t(0xD800)}, "\"a\xef\xbf\xbd\""},
        EscapeCase{"two high surrogates", std::u16string{char16_t(0xD800), char16_t(0xD800), char16_t(0xDC00)},
                   "\"\xef\xbf\xbd\xf0\x90\x80\x80\""}));

TEST(LockedPage, SaysWhyInTheUsersLanguageAndEscapesTheTexts) {
    const std::string page = LockedPageHtml([](std::u16string_view key, std::u16string_view defaultText) {
        if (key == u"RemoteLanguage") return std::u16string(u"de");
        if (key == u"RemotePairLocked") return std::u16string(u"Zu viele <falsche> Schl\u00fcssel & \"so\".");
        return std::u16string(defaultText);
    });
    EXPECT_NE(page.find("<html lang=\"de\">"), std::string::npos) << page;
    EXPECT_NE(page.find("<title>Vistaplex Remote</title>"), std::string::npos) << page;
    EXPECT_NE(page.find("role=\"alert\">Zu viele &lt;falsche&gt; Schl\xC3\xBCssel &amp; &quot;so&quot;.</p>"), std::string::npos)
        << page;
    EXPECT_EQ(page.find("<script"), std::string::npos);
}

}  // namespace

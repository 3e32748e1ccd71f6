// The shared text helpers: byte-order marks, Latin-1 widening, ASCII narrowing, line blanks,
// decimal text.
#include "common/ByteOrderMark.h"
#include "common/DecimalText.h"
#include "common/Latin1Text.h"
#include "common/Trim.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace std::string_literals;
using namespace std::string_view_literals;
using vx::ByteOrderMark;

namespace {

struct MarkCase {
    const char* name;
    std::string bytes;
    ByteOrderMark mark;
    std::string text;  // what follows the mark
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class ByteOrderMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ByteOrderMarks, SplitOffTheMark) {
    const vx::MarkedBytes marked = vx::SplitByteOrderMark(GetParam().bytes);
    EXPECT_EQ(marked.mark, GetParam().mark);
    EXPECT_EQ(marked.text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, ByteOrderMarks,
    ::testing::Values(MarkCase{"UTF-8", "\xEF\xBB\xBFh\xC3\xA9", ByteOrderMark::Utf8, "h\xC3\xA9"},
                      MarkCase{"UTF-16 LE", "\xFF\xFEh\0"s, ByteOrderMark::Utf16LittleEndian, "h\0"s},
                      MarkCase{"UTF-16 BE", "\xFE\xFF\0h"s, ByteOrderMark::Utf16BigEndian, "\0h"s},
                      MarkCase{"none", "[A]", ByteOrderMark::None, "[A]"},
                      MarkCase{"empty", "", ByteOrderMark::None, ""},
                      MarkCase{"UTF-8 mark alone", "\xEF\xBB\xBF", ByteOrderMark::Utf8, ""},
                      MarkCase{"UTF-16 mark alone", "\xFF\xFE", ByteOrderMark::Utf16LittleEndian, ""},
                      MarkCase{"UTF-8 mark cut after two bytes", "\xEF\xBB", ByteOrderMark::None, "\xEF\xBB"},
                      MarkCase{"UTF-8 mark cut after one byte", "\xEF", ByteOrderMark::None, "\xEF"},
                      MarkCase{"UTF-16 LE mark cut", "\xFF", ByteOrderMark::None, "\xFF"},
                      MarkCase{"UTF-16 BE mark cut", "\xFE", ByteOrderMark::None, "\xFE"},
                      MarkCase{"UTF-8 mark bytes out of order", "\xBB\xEF\xBF", ByteOrderMark::None, "\xBB\xEF\xBF"},
                      MarkCase{"mark not at the start", "a\xEF\xBB\xBF", ByteOrderMark::None, "a\xEF\xBB\xBF"},
                      MarkCase{"UTF-8 mark then a UTF-16 one", "\xEF\xBB\xBF\xFF\xFE", ByteOrderMark::Utf8, "\xFF\xFE"}));

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u16string text;
};
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Utf16LeOrUtf8 : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf16LeOrUtf8, DecodesByTheUtf16LeMarkOnly) {
    EXPECT_EQ(vx::Utf16FromUtf16LeOrUtf8(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Utf16LeOrUtf8,
    ::testing::Values(DecodeCase{"UTF-16 LE", "\xFF\xFEh\0\xE9\0"s, u"h\u00E9"},
                      DecodeCase{"UTF-16 LE with an odd last byte", "\xFF\xFEh\0x"s, u"h"},
                      DecodeCase{"UTF-8 keeps its mark as U+FEFF", "\xEF\xBB\xBFh\xC3\xA9", u"\uFEFFh\u00E9"},
                      DecodeCase{"UTF-8 without a mark", "h\xC3\xA9", u"h\u00E9"},
                      DecodeCase{"UTF-16 BE is read as UTF-8", "\xFE\xFF\0h"s, u"\uFFFD\uFFFD\0h"s},
                      DecodeCase{"a cut UTF-16 mark is read as UTF-8", "\xFF", u"\uFFFD"},
                      DecodeCase{"nothing", "", u""}));

struct WidenCase {
    const char* name;
    std::string bytes;
    std::u16string text;
};
void PrintTo(const WidenCase& c, std::ostream* os) { *os << c.name; }

class Latin1Widening : public ::testing::TestWithParam<WidenCase> {};

TEST_P(Latin1Widening, GivesEachByteItsCodePoint) {
    EXPECT_EQ(vx::WidenLatin1(GetParam().bytes), GetParam().text);
    const std::wstring wide = vx::WidenLatin1<wchar_t>(GetParam().bytes);
    EXPECT_EQ(std::u16string(wide.begin(), wide.end()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Latin1Widening,
                         ::testing::Values(WidenCase{"ASCII", "Monitor12", u"Monitor12"},
                                           WidenCase{"high bytes are not sign-extended", "\xE9\xFF\x80", u"\u00E9\u00FF\u0080"},
                                           WidenCase{"NUL kept", "a\0b"s, u"a\0b"s},
                                           WidenCase{"nothing", "", u""}));

struct NarrowCase {
    const char* name;
    std::u16string text;
    char forOthers;
    std::string narrow;
};
void PrintTo(const NarrowCase& c, std::ostream* os) { *os << c.name; }

class AsciiNarrowing : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(AsciiNarrowing, ReplacesEveryUnitAboveAsciiAsTheCallerSays) {
    const NarrowCase& c = GetParam();
    EXPECT_EQ(vx::NarrowToAscii(c.text, c.forOthers), c.narrow);
    EXPECT_EQ(vx::NarrowToAscii(std::wstring(c.text.begin(), c.text.end()), c.forOthers), c.narrow);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AsciiNarrowing,
    ::testing::Values(NarrowCase{"ASCII", u"Presentations.Open", '?', "Presentations.Open"},
                      NarrowCase{"Latin-1 is not ASCII", u"caf\u00E9", '?', "caf?"},
                      NarrowCase{"a unit whose low byte is ASCII", u"\u0141\u0161", '?', "??"},
                      NarrowCase{"each surrogate is a unit", u"\u20AC\U0001F600", '?', "???"},
                      NarrowCase{"the last ASCII unit and the first other", u"\x7F\x80", '_', "\x7F_"},
                      NarrowCase{"NUL kept", u"a\0b"s, '?', "a\0b"s},
                      NarrowCase{"nothing", u"", '?', ""}));

struct TrimCase {
    const char* name;
    std::u16string_view text;
    std::u16string_view trimmed;
};
void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }

class LineBlanks : public ::testing::TestWithParam<TrimCase> {};

TEST_P(LineBlanks, AreCutOffBothEnds) { EXPECT_EQ(vx::TrimLineBlanks(GetParam().text), GetParam().trimmed); }

INSTANTIATE_TEST_SUITE_P(Lines, LineBlanks,
                         ::testing::Values(TrimCase{"spaces, tabs and a CR", u" \tshow | a.pptx \t\r"sv, u"show | a.pptx"sv},
                                           TrimCase{"blanks inside kept", u"a \t b"sv, u"a \t b"sv},
                                           TrimCase{"only blanks", u" \t\r "sv, u""sv},
                                           TrimCase{"nothing", u""sv, u""sv},
                                           TrimCase{"LF is a line end, not a blank", u"\na\n"sv, u"\na\n"sv},
                                           TrimCase{"other spaces kept", u"\u00A0a\u3000"sv, u"\u00A0a\u3000"sv},
                                           TrimCase{"byte-order mark kept", u"\uFEFF a"sv, u"\uFEFF a"sv}));

TEST(DecimalText, WritesNumbersInDecimal) {
    EXPECT_EQ(vx::DecimalText(0), u"0");
    EXPECT_EQ(vx::DecimalText(-12), u"-12");
    EXPECT_EQ(vx::DecimalText(2147483648LL), u"2147483648");
    EXPECT_EQ(vx::DecimalText(INT64_MIN), u"-9223372036854775808");
}

}  // namespace

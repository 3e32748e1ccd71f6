#include "hostcontrol/IntegerText.h"

#include "common/IntegerSyntax.h"
#include "tests/native/tools/PlanPrinting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using vx::hostcontrol::TextToInteger;

struct IntegerCase {
    std::u16string text;
    std::optional<std::int32_t> expected;
};
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << "text," << vx::tools::NameText(c.text); }

class IntegerTextTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerTextTest, ConvertsOrRejects) {
    EXPECT_EQ(TextToInteger(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IntegerTextTest,
    testing::Values(
        // decimal, spaces, signs
        IntegerCase{u"0", 0}, IntegerCase{u"7", 7}, IntegerCase{u"007", 7}, IntegerCase{u"  42", 42},
        IntegerCase{u"+5", 5}, IntegerCase{u"-3", -3}, IntegerCase{u" -3", -3}, IntegerCase{u"-0", 0},
        IntegerCase{u"2147483647", 2147483647}, IntegerCase{u"-2147483648", INT32_MIN},
        IntegerCase{u"2147483648", std::nullopt}, IntegerCase{u"-2147483649", std::nullopt},
        IntegerCase{u"99999999999999999999999", std::nullopt},
        IntegerCase{u"0000000000000000000012", 12},
        // not integers
        IntegerCase{u"", std::nullopt}, IntegerCase{u" ", std::nullopt}, IntegerCase{u"-", std::nullopt},
        IntegerCase{u"+", std::nullopt}, IntegerCase{u"abc", std::nullopt}, IntegerCase{u"1 ", std::nullopt},
        IntegerCase{u"1x", std::nullopt}, IntegerCase{u"- 1", std::nullopt}, IntegerCase{u"+-1", std::nullopt},
        IntegerCase{u"\t1", std::nullopt}, IntegerCase{u"1.0", std::nullopt}, IntegerCase{u"\x0661", std::nullopt},
        IntegerCase{u"\uff11", std::nullopt},
        // hexadecimal prefixes
        IntegerCase{u"$1F", 31}, IntegerCase{u"x1f", 31}, IntegerCase{u"X1F", 31}, IntegerCase{u"0x1F", 31},
        IntegerCase{u"0X1f", 31}, IntegerCase{u" $a", 10}, IntegerCase{u"-$10", -16}, IntegerCase{u"+0x10", 16},
        IntegerCase{u"$", std::nullopt}, IntegerCase{u"0x", std::nullopt}, IntegerCase{u"x", std::nullopt},
        IntegerCase{u"$g", std::nullopt}, IntegerCase{u"$$1", std::nullopt}, IntegerCase{u"0x0x1", std::nullopt},
        IntegerCase{u"00x1", std::nullopt}, IntegerCase{u"$ 1", std::nullopt},
        // hexadecimal width: eight significant digits read as 32 signed bits
        IntegerCase{u"$7FFFFFFF", 2147483647}, IntegerCase{u"$80000000", INT32_MIN}, IntegerCase{u"$FFFFFFFF", -1},
        IntegerCase{u"$000000000FFFFFFFF", -1}, IntegerCase{u"$100000000", std::nullopt},
        IntegerCase{u"-$FFFFFFFF", 1}, IntegerCase{u"-$80000000", INT32_MIN}, IntegerCase{u"0x00000000", 0}));

// The two integer rules side by side: the programs' conversion and the monitor order file's
// values differ only in leading spaces and the bare "x" prefix.
struct SyntaxCase {
    std::u16string text;
    std::optional<std::int32_t> program;
    std::optional<std::int32_t> orderFile;
};
void PrintTo(const SyntaxCase& c, std::ostream* os) { *os << "text," << vx::tools::NameText(c.text); }

class IntegerSyntaxTest : public testing::TestWithParam<SyntaxCase> {};

TEST_P(IntegerSyntaxTest, ProgramsAndOrderFile) {
    EXPECT_EQ(vx::ParseInteger(GetParam().text, vx::kProgramIntegerSyntax), GetParam().program);
    EXPECT_EQ(vx::ParseInteger(GetParam().text, vx::kOrderFileIntegerSyntax), GetParam().orderFile);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IntegerSyntaxTest,
    testing::Values(
        // where they differ
        SyntaxCase{u"x1F", 31, std::nullopt}, SyntaxCase{u"X10", 16, std::nullopt},
        SyntaxCase{u"-x10", -16, std::nullopt}, SyntaxCase{u"  42", 42, std::nullopt},
        SyntaxCase{u" $a", 10, std::nullopt}, SyntaxCase{u" 0x10", 16, std::nullopt},
        // where they agree
        SyntaxCase{u"42", 42, 42}, SyntaxCase{u"-3", -3, -3}, SyntaxCase{u"+5", 5, 5},
        SyntaxCase{u"$1F", 31, 31}, SyntaxCase{u"0x1f", 31, 31}, SyntaxCase{u"0X1F", 31, 31},
        SyntaxCase{u"-$10", -16, -16}, SyntaxCase{u"$FFFFFFFF", -1, -1}, SyntaxCase{u"-$FFFFFFFF", 1, 1},
        SyntaxCase{u"$000000010", 16, 16}, SyntaxCase{u"-2147483648", INT32_MIN, INT32_MIN},
        SyntaxCase{u"2147483648", std::nullopt, std::nullopt}, SyntaxCase{u"$100000000", std::nullopt, std::nullopt},
        SyntaxCase{u"42 ", std::nullopt, std::nullopt}, SyntaxCase{u"\t1", std::nullopt, std::nullopt},
        SyntaxCase{u"0x", std::nullopt, std::nullopt}, SyntaxCase{u"$-1", std::nullopt, std::nullopt},
        SyntaxCase{u"", std::nullopt, std::nullopt}));

TEST(AsciiLowerTest, LowersOnlyAsciiLetters) {
    EXPECT_EQ(vx::AsciiLower(u"NEXT-Az@[`{\u00C4\u0130"), u"next-az@[`{\u00C4\u0130");
}

}  // namespace

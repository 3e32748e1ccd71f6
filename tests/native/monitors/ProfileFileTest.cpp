#include "library/monitors/ProfileFile.h"
#include "tests/native/monitors/ProfileLookupCases.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

using namespace vx::monitors;
using vx::test::LookupCase;

namespace {

std::u16string U(std::string_view ascii) { return vx::WidenLatin1(ascii); }

std::optional<std::u16string> Read(std::string_view text, std::string_view section, std::string_view key) {
    return ProfileFile::Parse(U(text)).ReadString(U(section), U(key));
}

class ProfileLookups : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ProfileLookups, ReadsLikeThePrivateProfileFunctions) {
    const LookupCase& c = GetParam();
    const std::optional<std::u16string> value = Read(c.text, c.section, c.key);
    if (c.value) {
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, U(*c.value));
    } else {
        EXPECT_FALSE(value.has_value()) << std::string(value->begin(), value->end());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ProfileLookups, ::testing::ValuesIn(vx::test::ProfileLookupCases),
    [](const ::testing::TestParamInfo<LookupCase>& info) {
        std::string name;
        for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(ProfileText, Utf16LittleEndianAfterItsByteOrderMark) {
    const std::string bytes("\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0\xE9\0\x3A\x26\n\0", 22);
    const std::u16string text = DecodeProfileBytes(bytes);
    const auto value = ProfileFile::Parse(text).ReadString(u"a", u"K");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, u"\u00E9\u263A");
}

TEST(ProfileText, OddTrailingByteOfUtf16IsDropped) {
    const std::string bytes("\xFF\xFEk\0=\0", 6);
    EXPECT_EQ(DecodeProfileBytes(bytes + "x"), u"k=");
}

TEST(ProfileText, WithoutUtf16MarkTheAnsiDecoderDecides) {
    int calls = 0;
    const std::u16string text = DecodeProfileBytes("\xFE\xFF[A]", [&calls](std::string_view bytes) {
        ++calls;
        return std::u16string(bytes.size(), u'x');
    });
    EXPECT_EQ(calls, 1) << "a big-endian mark is not recognised either";
    EXPECT_EQ(text, u"xxxxx");
    EXPECT_EQ(vx::WidenLatin1("\xE9"), u"\u00E9");
}

TEST(ProfileText, TextStopsAtANul) {
    const ProfileFile file = ProfileFile::Parse(std::u16string(u"[A\0x]\nLeft\0junk=16\0 7\n", 22));
    const auto value = file.ReadString(u"A", u"Left");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, u"16");
}

struct IntegerCase {
    const char* text;
    std::optional<std::int32_t> value;
};

void PrintTo(const IntegerCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ProfileIntegers : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ProfileIntegers, FollowTheValueSyntax) {
    EXPECT_EQ(ParseProfileInteger(U(GetParam().text)), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, ProfileIntegers, ::testing::Values(
    IntegerCase{"0", 0}, IntegerCase{"16", 16}, IntegerCase{"+16", 16}, IntegerCase{"-1024", -1024},
    IntegerCase{"007", 7}, IntegerCase{"2147483647", 2147483647}, IntegerCase{"-2147483648", INT32_MIN},
    IntegerCase{"2147483648", std::nullopt}, IntegerCase{"-2147483649", std::nullopt},
    IntegerCase{"99999999999999999999", std::nullopt},
    IntegerCase{"$10", 16}, IntegerCase{"0x10", 16}, IntegerCase{"0X1f", 31}, IntegerCase{"$aBc", 0xABC},
    IntegerCase{"-$10", -16}, IntegerCase{"+0x10", 16}, IntegerCase{"$FFFFFFFF", -1}, IntegerCase{"$80000000", INT32_MIN},
    IntegerCase{"-$80000000", INT32_MIN}, IntegerCase{"$100000000", std::nullopt}, IntegerCase{"$000000010", 16},
    IntegerCase{"abc", std::nullopt}, IntegerCase{"", std::nullopt}, IntegerCase{"-", std::nullopt},
    IntegerCase{"$", std::nullopt}, IntegerCase{"0x", std::nullopt}, IntegerCase{"x10", std::nullopt},
    IntegerCase{"$-10", std::nullopt}, IntegerCase{"--1", std::nullopt}, IntegerCase{"1 ", std::nullopt},
    IntegerCase{" 1", std::nullopt}, IntegerCase{"1.5", std::nullopt}, IntegerCase{"12a", std::nullopt},
    IntegerCase{"0x1g", std::nullopt}, IntegerCase{"\xB9", std::nullopt}));

TEST(ProfileFile, ReadIntegerGivesTheDefaultForMissingOrMalformedValues) {
    const ProfileFile file = ProfileFile::Parse(u"[M]\nLeft=0x10\nTop=abc\nWidth=\"640\"\nHeight\n");
    EXPECT_EQ(file.ReadInteger(u"M", u"Left", 7), 16);
    EXPECT_EQ(file.ReadInteger(u"M", u"Top", 7), 7);
    EXPECT_EQ(file.ReadInteger(u"M", u"Width", 7), 640);
    EXPECT_EQ(file.ReadInteger(u"M", u"Height", 7), 7);
    EXPECT_EQ(file.ReadInteger(u"M", u"Depth", -3), -3);
    EXPECT_EQ(file.ReadInteger(u"N", u"Left", 9), 9);
}

}  // namespace

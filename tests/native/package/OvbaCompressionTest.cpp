// The VBA stream compression: the format description's worked examples (no compression, normal
// compression) byte for byte, a hand-worked run, and
// round trips of a table of inputs.
#include "addin/package/tool/OvbaCompression.h"

#include <gtest/gtest.h>

#include <string>

namespace vx::package {
namespace {

Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

struct WorkedExample {
    const char* name;
    std::string input;
    Bytes compressed;
};

class OvbaWorkedExample : public ::testing::TestWithParam<WorkedExample> {};

TEST_P(OvbaWorkedExample, CompressesToThePublishedBytesAndBack) {
    const auto& example = GetParam();
    EXPECT_EQ(OvbaCompress(FromText(example.input)), example.compressed);
    const auto decompressed = OvbaDecompress(example.compressed);
    ASSERT_TRUE(decompressed.has_value());
    EXPECT_EQ(*decompressed, FromText(example.input));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, OvbaWorkedExample,
    ::testing::Values(
        WorkedExample{"NoCompression", "abcdefghijklmnopqrstuv.",
                      {0x01, 0x19, 0xB0, 0x00, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x00, 0x69, 0x6A,
                       0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x70, 0x00, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x2E}},
        WorkedExample{"Normal", "#aaabcdefaaaaghijaaaaaklaaamnopqaaaaaaaaaaaarstuvwxyzaaa",
                      {0x01, 0x2F, 0xB0, 0x00, 0x23, 0x61, 0x61, 0x61, 0x62, 0x63, 0x64, 0x65, 0x82, 0x66, 0x00, 0x70,
                       0x61, 0x67, 0x68, 0x69, 0x6A, 0x01, 0x38, 0x08, 0x61, 0x6B, 0x6C, 0x00, 0x20, 0x6D, 0x6E, 0x6F,
                       0x70, 0x06, 0x71, 0x02, 0x70, 0x04, 0x00, 0x72, 0x73, 0x74, 0x75, 0x76, 0x10, 0x77, 0x78, 0x79,
                       0x7A, 0x00, 0x2C}},
        // Not one of the published examples: a run worked out by hand from the copy token's layout
        // (one literal, then offset 1 and the longest length, 72, as 0x0045 in 4 + 12 bits).
        WorkedExample{"Run", std::string(73, 'a'), {0x01, 0x03, 0xB0, 0x02, 0x61, 0x45, 0x00}}),
    [](const auto& info) { return std::string(info.param.name); });

// Deterministic bytes with no repeat of three: a counter through a full-period generator.
Bytes Incompressible(std::size_t size) {
    Bytes out(size);
    std::uint32_t state = 12345;
    for (auto& b : out) {
        state = state * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(state >> 16);
    }
    return out;
}

Bytes SourceLikeText(std::size_t size) {
    const std::string line = "Public Sub GotoSlideIndex(ByRef row As Long, ByRef index As Long)\r\n";
    std::string text;
    for (int i = 0; text.size() < size; ++i) text += line.substr(0, line.size() - 2) + std::to_string(i) + "\r\n";
    text.resize(size);
    return FromText(text);
}

struct RoundTrip {
    const char* name;
    Bytes input;
    bool mayUseRawChunks;
};

class OvbaRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(OvbaRoundTrip, DecompressesToTheInput) {
    const auto& c = GetParam();
    const Bytes compressed = OvbaCompress(c.input);
    ASSERT_GE(compressed.size(), 1u);
    EXPECT_EQ(compressed[0], 0x01);
    const auto decompressed = OvbaDecompress(compressed);
    ASSERT_TRUE(decompressed.has_value());
    EXPECT_EQ(*decompressed, c.input);
    const auto raw = OvbaRawChunkCount(compressed);
    ASSERT_TRUE(raw.has_value());
    if (!c.mayUseRawChunks) EXPECT_EQ(*raw, 0u);
    // Every chunk but the last holds 4096 bytes: the chunk count follows from the input's size.
    std::size_t chunks = 0;
    for (std::size_t at = 1; at < compressed.size(); ++chunks)
        at += ((compressed[at] | (compressed[at + 1] << 8)) & 0x0FFF) + 3;
    EXPECT_EQ(chunks, (c.input.size() + 4095) / 4096);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, OvbaRoundTrip,
    ::testing::Values(RoundTrip{"Empty", {}, false}, RoundTrip{"OneByte", {0x41}, false},
                      RoundTrip{"Text4095", SourceLikeText(4095), false},
                      RoundTrip{"Text4096", SourceLikeText(4096), false},
                      RoundTrip{"Text4097", SourceLikeText(4097), false},
                      RoundTrip{"Text20000", SourceLikeText(20000), false},
                      RoundTrip{"RepeatedByte10000", Bytes(10000, 'x'), false},
                      // Full chunks of bytes without repeats cannot be encoded in 4096 bytes.
                      RoundTrip{"Incompressible8192", Incompressible(8192), true},
                      RoundTrip{"IncompressibleShort", Incompressible(1000), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OvbaCompression, StoresAFullChunkOfUnrepeatedBytesRaw) {
    const Bytes compressed = OvbaCompress(Incompressible(4096));
    EXPECT_EQ(compressed.size(), 1u + 4098u);
    EXPECT_EQ(OvbaRawChunkCount(compressed), std::optional<std::size_t>(1));
}

TEST(OvbaDecompression, RejectsMalformedContainers) {
    const Bytes cases[] = {
        {},                                   // no signature
        {0x02, 0x03, 0xB0, 0x02, 0x61, 0x45, 0x00},  // wrong signature byte
        {0x01, 0x03, 0x80, 0x02, 0x61, 0x45, 0x00},  // wrong chunk signature
        {0x01, 0x03, 0xB0, 0x01, 0x45, 0x00},        // copy token before any byte
        {0x01, 0x03},                                // header cut short
    };
    for (const auto& container : cases) EXPECT_FALSE(OvbaDecompress(container).has_value());
}

}  // namespace
}  // namespace vx::package

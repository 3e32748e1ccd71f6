// The OSC packet codec: messages and bundles read as OSC 1.0 lays them out, and every kind of
// malformed packet refused as a whole.
#include "remote/core/OscCodec.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace vx::remote::osc;

// Bytes from text with C escapes, such as "/a\0\0\0,i\0\0\0\0\0\1".
template <std::size_t N>
std::vector<std::byte> Bytes(const char (&text)[N]) {
    std::vector<std::byte> bytes(N - 1);
    std::memcpy(bytes.data(), text, N - 1);
    return bytes;
}

std::vector<std::byte> Concat(std::initializer_list<std::vector<std::byte>> parts) {
    std::vector<std::byte> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

std::vector<std::byte> SizeWord(std::size_t size) {
    return {std::byte{0}, std::byte{0}, static_cast<std::byte>(size >> 8), static_cast<std::byte>(size & 0xFF)};
}

std::vector<std::byte> Bundle(std::initializer_list<std::vector<std::byte>> elements) {
    std::vector<std::byte> out = Bytes("#bundle\0\0\0\0\0\0\0\0\1");
    for (const auto& element : elements) out = Concat({out, SizeWord(element.size()), element});
    return out;
}

std::vector<Message> Decoded(const std::vector<std::byte>& packet) {
    auto result = DecodePacket(packet);
    EXPECT_TRUE(std::holds_alternative<std::vector<Message>>(result)) << "error " << static_cast<int>(std::get<DecodeError>(result));
    return std::holds_alternative<std::vector<Message>>(result) ? std::get<std::vector<Message>>(result) : std::vector<Message>{};
}

TEST(OscCodec, ReadsMessagesAsLaidOut) {
    struct Case {
        std::vector<std::byte> packet;
        Message message;
    };
    const Case cases[] = {
        {Bytes("/a\0\0,\0\0\0"), {"/a", {}}},
        {Bytes("/vistaplex/row/2/goto\0\0\0,i\0\0\0\0\0\7"), {"/vistaplex/row/2/goto", {std::int32_t{7}}}},
        {Bytes("/x\0\0,i\0\0\xff\xff\xff\xfe"), {"/x", {std::int32_t{-2}}}},
        {Bytes("/x\0\0,f\0\0\x3f\x80\0\0"), {"/x", {1.0f}}},
        {Bytes("/x\0\0,sTFNI\0\0ab\0\0"), {"/x", {std::string("ab"), true, false, Nil{}, Impulse{}}}},
        {Bytes("/x\0\0,s\0\0abcd\0\0\0\0"), {"/x", {std::string("abcd")}}},
        {Bytes("/x\0\0,b\0\0\0\0\0\3\1\2\3\0"), {"/x", {Blob{std::byte{1}, std::byte{2}, std::byte{3}}}}},
        {Bytes("/x\0\0,s\0\0\xc3\xa9\0\0"), {"/x", {std::string("\xc3\xa9")}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decoded(c.packet), std::vector<Message>{c.message}) << c.message.address;
        EXPECT_EQ(EncodeMessage(c.message), c.packet) << c.message.address;
    }
}

TEST(OscCodec, ReadsBundlesDepthFirst) {
    const auto first = Bytes("/a\0\0,i\0\0\0\0\0\1");
    const auto second = Bytes("/b\0\0,\0\0\0");
    const auto third = Bytes("/c\0\0,T\0\0");
    EXPECT_EQ(Decoded(Bundle({first, Bundle({second}), third})),
              (std::vector<Message>{{"/a", {std::int32_t{1}}}, {"/b", {}}, {"/c", {true}}}));
    EXPECT_EQ(Decoded(Bundle({})), std::vector<Message>{});
    std::vector<std::byte> deepest = second;
    for (int i = 0; i < kMaxBundleDepth; ++i) deepest = Bundle({deepest});
    EXPECT_EQ(Decoded(deepest), (std::vector<Message>{{"/b", {}}}));
}

TEST(OscCodec, RefusesMalformedPackets) {
    std::vector<std::byte> deep = Bytes("/a\0\0,\0\0\0");
    for (int i = 0; i <= kMaxBundleDepth; ++i) deep = Bundle({deep});
    std::vector<std::byte> tooLarge = Bytes("/a\0\0,s\0\0");
    tooLarge.resize(kMaxPacketBytes + 4, std::byte{'x'});
    tooLarge.back() = std::byte{0};
    struct Case {
        const char* what;
        std::vector<std::byte> packet;
        DecodeError error;
    };
    const Case cases[] = {
        {"empty", {}, DecodeError::Empty},
        {"over the size limit", tooLarge, DecodeError::Oversized},
        {"not a multiple of 4", Bytes("/a\0\0,\0\0\0\0"), DecodeError::Misaligned},
        {"address without terminator", Bytes("/abc"), DecodeError::Truncated},
        {"address padding not zero", Bytes("/a\0x,\0\0\0"), DecodeError::BadString},
        {"address not UTF-8", Bytes("/\xff\0\0,\0\0\0"), DecodeError::BadString},
        {"address without slash", Bytes("a\0\0\0,\0\0\0"), DecodeError::BadAddress},
        {"no type tags", Bytes("/a\0\0"), DecodeError::NoTypeTags},
        {"type tags without comma", Bytes("/a\0\0i\0\0\0\0\0\0\1"), DecodeError::NoTypeTags},
        {"integer cut off", Bytes("/a\0\0,ii\0\0\0\0\1"), DecodeError::Truncated},
        {"string cut off", Bytes("/a\0\0,s\0\0abcd"), DecodeError::Truncated},
        {"blob longer than the packet", Bytes("/a\0\0,b\0\0\0\0\0\x10\1\2\3\4"), DecodeError::Truncated},
        {"blob padding not zero", Bytes("/a\0\0,b\0\0\0\0\0\3\1\2\3\4"), DecodeError::BadString},
        {"a 64-bit integer", Bytes("/a\0\0,h\0\0\0\0\0\0\0\0\0\1"), DecodeError::UnknownType},
        {"an array", Bytes("/a\0\0,[i]\0\0\0\0\0\0\0\1"), DecodeError::UnknownType},
        {"bytes after the arguments", Bytes("/a\0\0,\0\0\0\0\0\0\1"), DecodeError::TrailingBytes},
        {"bundle without time tag", Bytes("#bundle\0\0\0\0\0"), DecodeError::Truncated},
        {"element larger than the bundle", Concat({Bytes("#bundle\0\0\0\0\0\0\0\0\1"), SizeWord(12), Bytes("/a\0\0,\0\0\0")}),
         DecodeError::Truncated},
        {"element of size 0", Concat({Bytes("#bundle\0\0\0\0\0\0\0\0\1"), SizeWord(0)}), DecodeError::Empty},
        {"element misaligned", Concat({Bytes("#bundle\0\0\0\0\0\0\0\0\1"), SizeWord(3), Bytes("/a\0\0")}),
         DecodeError::Misaligned},
        {"malformed element after a good one", Bundle({Bytes("/a\0\0,\0\0\0"), Bytes("a\0\0\0,\0\0\0")}), DecodeError::BadAddress},
        {"bundles too deep", deep, DecodeError::TooDeep},
    };
    for (const Case& c : cases) {
        const auto result = DecodePacket(c.packet);
        ASSERT_TRUE(std::holds_alternative<DecodeError>(result)) << c.what;
        EXPECT_EQ(std::get<DecodeError>(result), c.error) << c.what;
    }
}

}  // namespace

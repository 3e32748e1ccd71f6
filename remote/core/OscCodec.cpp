#include "remote/core/OscCodec.h"

#include "common/Utf8.h"

#include <bit>
#include <cstring>

namespace vx::remote::osc {
namespace {

constexpr std::string_view kBundleHead{"#bundle\0", 8};
constexpr std::size_t kTimeTagBytes = 8;

std::size_t Padded(std::size_t size) { return (size + 3) & ~std::size_t{3}; }

// Reads the parts of one message or bundle; every read checks the bounds first.
class Reader {
public:
    explicit Reader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    bool AtEnd() const { return offset_ == bytes_.size(); }
    std::size_t Left() const { return bytes_.size() - offset_; }

    std::optional<std::uint32_t> Word() {
        if (Left() < 4) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = (value << 8) | std::to_integer<std::uint32_t>(bytes_[offset_ + i]);
        offset_ += 4;
        return value;
    }

    // A NUL-terminated string padded with NULs to a multiple of 4; UTF-8.
    std::variant<std::string, DecodeError> String() {
        const std::byte* begin = bytes_.data() + offset_;
        const void* nul = std::memchr(begin, 0, Left());
        if (!nul) return DecodeError::Truncated;
        const std::size_t length = static_cast<const std::byte*>(nul) - begin;
        const std::size_t total = Padded(length + 1);
        if (total > Left()) return DecodeError::Truncated;
        for (std::size_t i = length; i < total; ++i)
            if (begin[i] != std::byte{0}) return DecodeError::BadString;
        std::string text(reinterpret_cast<const char*>(begin), length);
        if (Utf8FromUtf16(Utf16FromUtf8(text)) != text) return DecodeError::BadString;
        offset_ += total;
        return text;
    }

    // A size-counted blob padded with NULs to a multiple of 4.
    std::variant<Blob, DecodeError> Bytes() {
        const std::optional<std::uint32_t> size = Word();
        if (!size) return DecodeError::Truncated;
        const std::size_t total = Padded(*size);
        if (*size > Left() || total > Left()) return DecodeError::Truncated;
        const std::byte* begin = bytes_.data() + offset_;
        for (std::size_t i = *size; i < total; ++i)
            if (begin[i] != std::byte{0}) return DecodeError::BadString;
        Blob blob(begin, begin + *size);
        offset_ += total;
        return blob;
    }

    std::span<const std::byte> Take(std::size_t size) {
        const std::span<const std::byte> part = bytes_.subspan(offset_, size);
        offset_ += size;
        return part;
    }

private:
    std::span<const std::byte> bytes_;
    std::size_t offset_ = 0;
};

bool StartsBundle(std::span<const std::byte> bytes) {
    return bytes.size() >= kBundleHead.size() && std::memcmp(bytes.data(), kBundleHead.data(), kBundleHead.size()) == 0;
}

std::optional<DecodeError> ReadMessage(std::span<const std::byte> bytes, std::vector<Message>& messages) {
    Reader reader(bytes);
    auto address = reader.String();
    if (auto* error = std::get_if<DecodeError>(&address)) return *error;
    Message message{std::move(std::get<std::string>(address)), {}};
    if (!message.address.starts_with('/')) return DecodeError::BadAddress;
    if (reader.AtEnd()) return DecodeError::NoTypeTags;
    auto tags = reader.String();
    if (auto* error = std::get_if<DecodeError>(&tags)) return *error;
    const std::string& typeTags = std::get<std::string>(tags);
    if (!typeTags.starts_with(',')) return DecodeError::NoTypeTags;
    for (const char tag : std::string_view(typeTags).substr(1)) {
        switch (tag) {
            case 'i':
            case 'f': {
                const std::optional<std::uint32_t> word = reader.Word();
                if (!word) return DecodeError::Truncated;
                if (tag == 'i') message.arguments.emplace_back(static_cast<std::int32_t>(*word));
                else message.arguments.emplace_back(std::bit_cast<float>(*word));
                break;
            }
            case 's': {
                auto text = reader.String();
                if (auto* error = std::get_if<DecodeError>(&text)) return *error;
                message.arguments.emplace_back(std::move(std::get<std::string>(text)));
                break;
            }
            case 'b': {
                auto blob = reader.Bytes();
                if (auto* error = std::get_if<DecodeError>(&blob)) return *error;
                message.arguments.emplace_back(std::move(std::get<Blob>(blob)));
                break;
            }
            case 'T': message.arguments.emplace_back(true); break;
            case 'F': message.arguments.emplace_back(false); break;
            case 'N': message.arguments.emplace_back(Nil{}); break;
            case 'I': message.arguments.emplace_back(Impulse{}); break;
            default: return DecodeError::UnknownType;
        }
    }
    if (!reader.AtEnd()) return DecodeError::TrailingBytes;
    messages.push_back(std::move(message));
    return std::nullopt;
}

std::optional<DecodeError> ReadPacket(std::span<const std::byte> bytes, int depth, std::vector<Message>& messages) {
    if (bytes.empty()) return DecodeError::Empty;
    if (bytes.size() % 4 != 0) return DecodeError::Misaligned;
    if (!StartsBundle(bytes)) return ReadMessage(bytes, messages);
    if (depth >= kMaxBundleDepth) return DecodeError::TooDeep;
    Reader reader(bytes);
    reader.Take(kBundleHead.size());
    if (reader.Left() < kTimeTagBytes) return DecodeError::Truncated;
    reader.Take(kTimeTagBytes);
    while (!reader.AtEnd()) {
        const std::optional<std::uint32_t> size = reader.Word();
        if (!size) return DecodeError::Truncated;
        if (*size > reader.Left()) return DecodeError::Truncated;
        if (const auto error = ReadPacket(reader.Take(*size), depth + 1, messages)) return error;
    }
    return std::nullopt;
}

void PutWord(std::vector<std::byte>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::byte>((value >> shift) & 0xFF));
}

void PutPadded(std::vector<std::byte>& out, std::span<const std::byte> bytes, bool terminated) {
    out.insert(out.end(), bytes.begin(), bytes.end());
    out.resize(out.size() + Padded(bytes.size() + (terminated ? 1 : 0)) - bytes.size());
}

void PutString(std::vector<std::byte>& out, std::string_view text) {
    PutPadded(out, std::as_bytes(std::span(text.data(), text.size())), true);
}

}  // namespace

std::variant<std::vector<Message>, DecodeError> DecodePacket(std::span<const std::byte> packet) {
    if (packet.size() > kMaxPacketBytes) return DecodeError::Oversized;
    std::vector<Message> messages;
    if (const auto error = ReadPacket(packet, 0, messages)) return *error;
    return messages;
}

std::vector<std::byte> EncodeMessage(const Message& message) {
    std::vector<std::byte> out;
    std::string tags = ",";
    for (const Argument& argument : message.arguments) {
        tags += std::visit(
            [](const auto& value) -> char {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::int32_t>) return 'i';
                else if constexpr (std::is_same_v<T, float>) return 'f';
                else if constexpr (std::is_same_v<T, std::string>) return 's';
                else if constexpr (std::is_same_v<T, Blob>) return 'b';
                else if constexpr (std::is_same_v<T, bool>) return value ? 'T' : 'F';
                else if constexpr (std::is_same_v<T, Nil>) return 'N';
                else return 'I';
            },
            argument);
    }
    PutString(out, message.address);
    PutString(out, tags);
    for (const Argument& argument : message.arguments) {
        if (const auto* integer = std::get_if<std::int32_t>(&argument)) PutWord(out, static_cast<std::uint32_t>(*integer));
        else if (const auto* real = std::get_if<float>(&argument)) PutWord(out, std::bit_cast<std::uint32_t>(*real));
        else if (const auto* text = std::get_if<std::string>(&argument)) PutString(out, *text);
        else if (const auto* blob = std::get_if<Blob>(&argument)) {
            PutWord(out, static_cast<std::uint32_t>(blob->size()));
            PutPadded(out, *blob, false);
        }
    }
    return out;
}

}  // namespace vx::remote::osc

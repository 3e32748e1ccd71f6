#include "common/IntegerSyntax.h"

#include "common/HexDigits.h"

#include <algorithm>

namespace vx {
namespace {

bool StartsWithZeroX(std::u16string_view text) {
    return text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X');
}

// The length of the hexadecimal prefix at the start of `text`, 0 when there is none.
std::size_t HexPrefixLength(std::u16string_view text, HexPrefixes prefixes) {
    if (text.empty() || prefixes == HexPrefixes::None) return 0;
    if (StartsWithZeroX(text)) return 2;
    if (prefixes == HexPrefixes::ZeroX) return 0;
    if (text[0] == u'$') return 1;
    if (prefixes == HexPrefixes::DollarXOrZeroX && (text[0] == u'x' || text[0] == u'X')) return 1;
    return 0;
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::u16string_view text, IntegerSyntax syntax) {
    if (syntax.leadingSpaces) text.remove_prefix(std::min(text.find_first_not_of(u' '), text.size()));
    bool negative = false;
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    const std::size_t prefix = HexPrefixLength(text, syntax.hexPrefixes);
    const bool hex = prefix > 0;
    text.remove_prefix(prefix);
    if (text.empty()) return std::nullopt;  // no digits

    // Hexadecimal: any 32-bit pattern; decimal: the magnitude of a 32-bit signed value.
    const std::uint64_t base = hex ? 16 : 10;
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t magnitude = 0;
    for (const char16_t c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0 || static_cast<std::uint64_t>(digit) >= base) return std::nullopt;
        magnitude = magnitude * base + static_cast<std::uint64_t>(digit);
        if (magnitude > limit) return std::nullopt;
    }
    const auto pattern = static_cast<std::uint32_t>(magnitude);
    return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
}

}  // namespace vx

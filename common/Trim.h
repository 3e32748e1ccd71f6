#pragma once
// Blanks cut off the ends of a line of text. Portable.
#include <string_view>

namespace vx {

// Without spaces and tabs at either end, nor the CR that a CRLF line end leaves when lines are
// split at LF.
constexpr std::u16string_view TrimLineBlanks(std::u16string_view text) noexcept {
    constexpr std::u16string_view kBlanks = u" \t\r";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::u16string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace vx

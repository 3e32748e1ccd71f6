#pragma once
// The byte-order mark a file's bytes begin with, which tells how its text is encoded. Portable.
#include "common/Utf16Bytes.h"
#include "common/Utf8.h"

#include <string>
#include <string_view>

namespace vx {

enum class ByteOrderMark { None, Utf8, Utf16LittleEndian, Utf16BigEndian };

struct MarkedBytes {
    ByteOrderMark mark = ByteOrderMark::None;
    std::string_view text;  // the bytes after the mark; all of them when there is none
};

// A mark cut short is no mark: its bytes stay part of the text.
constexpr MarkedBytes SplitByteOrderMark(std::string_view bytes) noexcept {
    if (bytes.starts_with("\xEF\xBB\xBF")) return {ByteOrderMark::Utf8, bytes.substr(3)};
    if (bytes.starts_with("\xFF\xFE")) return {ByteOrderMark::Utf16LittleEndian, bytes.substr(2)};
    if (bytes.starts_with("\xFE\xFF")) return {ByteOrderMark::Utf16BigEndian, bytes.substr(2)};
    return {ByteOrderMark::None, bytes};
}

// The text of a file that the product's own tools write: UTF-16 LE after its mark, else UTF-8.
// Other marks are not looked for; a UTF-8 mark is decoded with the text and stays at its start
// as U+FEFF, for the reader of the lines to pass over.
inline std::u16string Utf16FromUtf16LeOrUtf8(std::string_view bytes) {
    const MarkedBytes marked = SplitByteOrderMark(bytes);
    if (marked.mark == ByteOrderMark::Utf16LittleEndian) return Utf16FromBytes(marked.text, ByteOrder::LittleEndian);
    return Utf16FromUtf8(bytes);
}

}  // namespace vx

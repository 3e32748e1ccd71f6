// UTF-8 to and from UTF-16, for the catalogues and the remote control's network texts. Portable.
#include "common/Utf8.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vx {
namespace {

constexpr char16_t kReplacementCharacter = u'\uFFFD';

char16_t* AppendCodePoint(char16_t* out, char32_t cp) {
    if (cp < 0x10000) {
        *out++ = static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

// Strict UTF-8: overlong forms, surrogates and values above U+10FFFF are malformed; each byte
// that does not start a well-formed sequence becomes one U+FFFD. No byte gives more than one
// UTF-16 unit, so the text is written into a buffer of the byte count.
std::u16string Utf16FromUtf8(std::string_view bytes) {
    std::u16string out(bytes.size(), u'\0');
    char16_t* write = out.data();
    std::size_t i = 0;
    while (i < bytes.size()) {
#if defined(__SSE2__)
        // Runs of ASCII, the bulk of a catalogue, are widened sixteen bytes at a time. A block is
        // stored whole but only its ASCII lead is kept; `write` never passes the byte index, so
        // the store stays inside the buffer.
        for (unsigned ascii = 16; ascii == 16 && i + 16 <= bytes.size(); i += ascii, write += ascii) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
            const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(block));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(write), _mm_unpacklo_epi8(block, _mm_setzero_si128()));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(write + 8), _mm_unpackhi_epi8(block, _mm_setzero_si128()));
            ascii = high == 0 ? 16 : static_cast<unsigned>(__builtin_ctz(high));
        }
        if (i == bytes.size()) break;
#endif
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t cp = 0, minimum = 0;
        if (lead < 0x80) {
            *write++ = lead;
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, cp = lead & 0x07, minimum = 0x10000;
        }
        bool wellFormed = length != 0 && i + length <= bytes.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            wellFormed = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        wellFormed = wellFormed && cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (wellFormed) {
            write = AppendCodePoint(write, cp);
            i += length;
        } else {
            *write++ = kReplacementCharacter;
            ++i;
        }
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
    return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacementCharacter;
        }
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace vx

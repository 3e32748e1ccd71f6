#include "remote/core/PageTexts.h"

#include <array>

namespace vx::remote {

namespace {

constexpr std::array kPageTexts{
    // Both pages
    PageText{u"RemoteTitle", u"Vistaplex Remote"},
    PageText{u"RemoteNoAnswer", u"The PC does not answer."},
    // The pairing page
    PageText{u"RemotePairIntro",
             u"Enter the token from the Vistaplex Remote window on the PC, or paste the whole pairing address."},
    PageText{u"RemotePairField", u"Token or pairing address"},
    PageText{u"RemotePairConnect", u"Connect"},
    PageText{u"RemotePairNotAToken", u"This is neither a token nor a pairing address."},
    PageText{u"RemotePairRefused", u"The PC did not accept this token. Check it in the Vistaplex Remote window."},
    PageText{u"RemotePairLocked", u"Too many wrong tokens. Try again in a minute."},
    // The control page
    PageText{u"RemoteMonitors", u"Monitors"},
    PageText{u"RemoteMonitor", u"Monitor %s1%"},
    PageText{u"RemoteAllShows", u"All shows"},
    PageText{u"RemoteRow", u"Row %s1%"},
    PageText{u"RemoteAddRow", u"Add a row"},
    PageText{u"RemoteRemoveRow", u"Remove this row"},
    PageText{u"RemoteKeysActive", u"Keys act here"},
    PageText{u"RemoteKeysHelp",
             u"Keys: Right or Space next slide, Left previous, Home first, End last, B black, W white (again: "
             u"normal), P pause or resume. They act on the highlighted row; tap or click a row to choose it."},
    PageText{u"RemoteFirst", u"First"},
    PageText{u"RemotePrevious", u"Previous"},
    PageText{u"RemoteNext", u"Next"},
    PageText{u"RemoteLast", u"Last"},
    PageText{u"RemoteLastViewed", u"Last viewed"},
    PageText{u"RemoteSlideNumber", u"Slide number"},
    PageText{u"RemoteSlideIndex", u"Go to slide"},
    PageText{u"RemoteSlideNumberMissing", u"Enter a slide number first."},
    PageText{u"RemoteBlack", u"Black"},
    PageText{u"RemoteWhite", u"White"},
    PageText{u"RemoteNormal", u"Normal"},
    PageText{u"RemotePause", u"Pause"},
    PageText{u"RemoteResume", u"Resume"},
    PageText{u"RemoteSending", u"Sending..."},
    PageText{u"RemoteDone", u"Done"},
    PageText{u"RemoteRefused", u"The PC refused the command (HTTP status %s1%)."},
};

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

// A JSON string: quotes, backslashes and control characters escaped, the rest as UTF-8.
void AppendJsonString(std::string& out, std::u16string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        switch (c) {
        case u'"': out += "\\\""; break;
        case u'\\': out += "\\\\"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                AppendUtf8(out, c);
            }
        }
    }
    out += '"';
}

}  // namespace

std::span<const PageText> PageTexts() { return kPageTexts; }

std::string PageTextsJson(
    const std::function<std::u16string(std::u16string_view key, std::u16string_view defaultText)>& lookup) {
    std::string out = "{";
    for (const auto& text : kPageTexts) {
        if (out.size() > 1) out += ',';
        AppendJsonString(out, text.key);
        out += ':';
        AppendJsonString(out, lookup(text.key, text.defaultText));
    }
    out += '}';
    return out;
}

}  // namespace vx::remote

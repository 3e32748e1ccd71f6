#include "addin/core/StateJson.h"

#include "common/DecimalText.h"

namespace vx::addin {
namespace {

std::u16string HexHandle(std::uint64_t value) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string digits;
    do {
        digits.insert(digits.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return u"\"0x" + digits + u"\"";
}

}  // namespace

std::u16string_view ShowModeName(ShowMode mode) {
    switch (mode) {
        case ShowMode::Black: return u"black";
        case ShowMode::White: return u"white";
        case ShowMode::Paused: return u"paused";
        case ShowMode::Ended: return u"ended";
        case ShowMode::Running: break;
    }
    return u"running";
}

ShowMode ModeOfViewState(std::int32_t state) {
    switch (state) {
        case 2: return ShowMode::Paused;
        case 3: return ShowMode::Black;
        case 4: return ShowMode::White;
        case 5: return ShowMode::Ended;
        default: return ShowMode::Running;
    }
}

std::u16string JsonString(std::u16string_view text) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    std::u16string out = u"\"";
    for (char16_t c : text) {
        switch (c) {
            case u'"': out += u"\\\""; break;
            case u'\\': out += u"\\\\"; break;
            case u'\n': out += u"\\n"; break;
            case u'\r': out += u"\\r"; break;
            case u'\t': out += u"\\t"; break;
            default:
                if (c < 0x20) {
                    out += u"\\u00";
                    out += kDigits[c >> 4];
                    out += kDigits[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    return out + u"\"";
}

std::u16string ShowStatesJson(const SessionState& state) {
    std::u16string json = u"{\"session\":" + std::u16string(state.open ? u"\"open\"" : u"\"closed\"") + u",\"rows\":[";
    for (std::size_t i = 0; i < state.rows.size(); ++i) {
        const RowState& row = state.rows[i];
        if (i) json += u",";
        json += u"{\"row\":" + DecimalText(row.row) + u",\"kind\":" + (row.tiledWall ? u"\"tiledwall\"" : u"\"show\"") +
                u",\"title\":" + JsonString(row.title) + u",\"file\":" + JsonString(row.file) + u",\"slide\":" +
                DecimalText(row.slide) + u",\"slides\":" + DecimalText(row.slides) + u",\"mode\":" +
                JsonString(ShowModeName(row.mode)) + u",\"windows\":[";
        for (std::size_t w = 0; w < row.windows.size(); ++w) {
            if (w) json += u",";
            json += u"{\"monitor\":" + DecimalText(row.windows[w].monitor) + u",\"hwnd\":" + HexHandle(row.windows[w].hwnd) + u"}";
        }
        json += u"]}";
    }
    json += u"],\"tickers\":[";
    for (std::size_t i = 0; i < state.tickers.size(); ++i) {
        const TickerState& ticker = state.tickers[i];
        if (i) json += u",";
        json += u"{\"file\":" + JsonString(ticker.file) + u",\"monitor\":" + DecimalText(ticker.monitor) + u",\"hwnd\":" +
                HexHandle(ticker.hwnd) + u"}";
    }
    return json + u"]}";
}

}  // namespace vx::addin

#include "remote/core/OscAddresses.h"

#include "common/DecimalText.h"
#include "common/Utf8.h"
#include "hostcontrol/ControllerCommands.h"
#include "remote/core/Options.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vx::remote {
namespace {

using osc::Argument;
using osc::Message;

constexpr std::string_view kRowPrefix = "/vistaplex/row/";

// A whole number given as i, or as an f without a fraction inside the 32-bit range.
std::optional<std::int32_t> WholeNumber(const Argument& argument) {
    if (const auto* integer = std::get_if<std::int32_t>(&argument)) return *integer;
    if (const auto* real = std::get_if<float>(&argument)) {
        if (!std::isfinite(*real) || std::trunc(*real) != *real) return std::nullopt;
        // 2^31 is the first float above the range.
        if (*real < -2147483648.0f || *real >= 2147483648.0f) return std::nullopt;
        return static_cast<std::int32_t>(*real);
    }
    return std::nullopt;
}

// A switch: T or F, or the number 1 or 0.
std::optional<bool> Switch(const Argument& argument) {
    if (const auto* flag = std::get_if<bool>(&argument)) return *flag;
    const std::optional<std::int32_t> number = WholeNumber(argument);
    if (number == 1) return true;
    if (number == 0) return false;
    return std::nullopt;
}

// "<digits>" of the row: 0 to 2^31-1, no sign and no leading zero.
std::optional<std::int32_t> RowNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits.front() == '0') ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t number = 0;
    for (const char c : digits) number = number * 10 + (c - '0');
    if (number > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(number);
}

OscCommand Controller(std::u16string_view word, std::int32_t row, std::optional<std::int32_t> index = std::nullopt) {
    const hostcontrol::TVistaplexCommandEntry& entry = *hostcontrol::FindControllerCommand(word);
    std::u16string label = std::u16string(word) + u" " + DecimalText(row);
    if (index) label += u" " + DecimalText(*index);
    return OscCommand{std::move(label), hostcontrol::ControllerMacroCall(entry, row, index)};
}

// The words that move a show and take no value.
constexpr std::pair<std::string_view, std::u16string_view> kMoves[] = {
    {"next", u"next"}, {"previous", u"previous"}, {"first", u"first"}, {"last", u"last"}, {"lastviewed", u"lastviewed"},
};

OscRequest RowRequest(std::int32_t row, std::string_view verb, const std::vector<Argument>& arguments) {
    for (const auto& [name, word] : kMoves) {
        if (verb != name) continue;
        if (arguments.empty()) return Controller(word, row);
        if (arguments.size() != 1) return OscRefused{};
        if (std::holds_alternative<osc::Impulse>(arguments[0])) return Controller(word, row);
        const std::optional<bool> pressed = Switch(arguments[0]);
        if (!pressed) return OscRefused{};
        return *pressed ? OscRequest{Controller(word, row)} : OscRequest{OscNothing{}};
    }
    if (arguments.size() != 1) return OscRefused{};
    if (verb == "goto") {
        const std::optional<std::int32_t> slide = WholeNumber(arguments[0]);
        if (!slide || *slide < 1) return OscRefused{};
        return Controller(u"slideindex", row, slide);
    }
    const std::optional<bool> on = Switch(arguments[0]);
    if (!on) return OscRefused{};
    if (verb == "black") return Controller(*on ? u"black" : u"normal", row);
    if (verb == "pause") return Controller(*on ? u"pause" : u"resume", row);
    if (verb == "white") {
        OscCommand command = Controller(u"white", row);
        if (!*on) {
            command.label = u"normal " + DecimalText(row);
            command.call.arguments[1] = hostcontrol::MacroArgument::BooleanValue(false);
        }
        return command;
    }
    return OscRefused{};
}

Message Feedback(std::string address, Argument value) { return Message{std::move(address), {std::move(value)}}; }

std::string RowAddress(int row, std::string_view field) { return std::string(kRowPrefix) + std::to_string(row) + "/" + std::string(field); }

void RowFeedback(const ShowRow* before, const ShowRow& now, std::vector<Message>& out) {
    if (!before || before->slide != now.slide) out.push_back(Feedback(RowAddress(now.row, "slide"), now.slide));
    if (!before || before->slides != now.slides) out.push_back(Feedback(RowAddress(now.row, "count"), now.slides));
    if (!before || before->mode != now.mode) out.push_back(Feedback(RowAddress(now.row, "mode"), std::string(ModeName(now.mode))));
    if (!before || before->title != now.title) out.push_back(Feedback(RowAddress(now.row, "title"), Utf8FromUtf16(now.title)));
}

const ShowRow* FindRow(const std::vector<ShowRow>& rows, int number) {
    const auto found = std::find_if(rows.begin(), rows.end(), [number](const ShowRow& row) { return row.row == number; });
    return found == rows.end() ? nullptr : &*found;
}

}  // namespace

bool OscSenderAllowed(std::string_view sender, std::span<const std::string> allowed) {
    const std::optional<std::string> address = Ipv4Address(Utf16FromUtf8(sender));
    if (!address) return false;
    return address->starts_with("127.") || std::find(allowed.begin(), allowed.end(), *address) != allowed.end();
}

OscRequest ReadOscRequest(const Message& message) {
    const std::string_view address = message.address;
    if (address == "/vistaplex/subscribe") return message.arguments.empty() ? OscRequest{OscSubscribe{}} : OscRefused{};
    if (address == "/vistaplex/session/end") {
        if (!message.arguments.empty()) return OscRefused{};
        return OscCommand{std::u16string(kEndSessionCommand), hostcontrol::MacroCall{std::u16string(kExitSessionMacro), true, {}}};
    }
    if (!address.starts_with(kRowPrefix)) return OscRefused{};
    const std::string_view rest = address.substr(kRowPrefix.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return OscRefused{};
    const std::optional<std::int32_t> row = RowNumber(rest.substr(0, slash));
    if (!row) return OscRefused{};
    return RowRequest(*row, rest.substr(slash + 1), message.arguments);
}

std::vector<Message> OscFeedback(const std::optional<ShowStates>& before, const ShowStates& now) {
    std::vector<Message> out;
    if (!before || before->rows.size() != now.rows.size())
        out.push_back(Feedback("/vistaplex/rows", static_cast<std::int32_t>(now.rows.size())));
    for (const ShowRow& row : now.rows) RowFeedback(before ? FindRow(before->rows, row.row) : nullptr, row, out);
    if (before) {
        for (const ShowRow& gone : before->rows)
            if (!FindRow(now.rows, gone.row) && gone.mode != ShowMode::Ended)
                out.push_back(Feedback(RowAddress(gone.row, "mode"), std::string(ModeName(ShowMode::Ended))));
    }
    return out;
}

}  // namespace vx::remote

#include "remote/core/Options.h"

#include "common/AsciiCase.h"
#include "hostcontrol/IntegerText.h"
#include "remote/core/RemoteMessages.h"

namespace vx::remote {

namespace {

// A port option's value: the port, or the message for it.
std::variant<std::uint16_t, l10n::Message> Port(const std::u16string& text) {
    if (!hostcontrol::TextToInteger(text)) return RemoteUsageMessage();
    if (const std::optional<std::uint16_t> port = PortNumber(text)) return *port;
    return PortOutOfRangeMessage(text);
}

}  // namespace

std::optional<std::uint16_t> PortNumber(const std::u16string& text) {
    const std::optional<std::int32_t> port = hostcontrol::TextToInteger(text);
    if (!port || *port < 1 || *port > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(*port);
}

std::optional<std::string> Ipv4Address(std::u16string_view text) {
    std::string address;
    int parts = 0;
    while (true) {
        std::size_t digits = 0;
        int value = 0;
        while (digits < text.size() && text[digits] >= u'0' && text[digits] <= u'9' && digits < 3)
            value = value * 10 + (text[digits++] - u'0');
        if (digits == 0 || value > 255 || (digits > 1 && text[0] == u'0')) return std::nullopt;
        address += std::to_string(value);
        text.remove_prefix(digits);
        if (++parts == 4) return text.empty() ? std::optional<std::string>(address) : std::nullopt;
        if (text.empty() || text[0] != u'.') return std::nullopt;
        text.remove_prefix(1);
        address += '.';
    }
}

std::variant<RemoteOptions, l10n::Message> ParseRemoteOptions(std::span<const std::u16string> arguments) {
    RemoteOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::u16string option = AsciiLower(arguments[i]);
        if (option == u"--lan") {
            options.lan = true;
        } else if (option == u"--new-token") {
            options.newToken = true;
        } else if (option == u"--control-panel") {
            options.controlPanel = true;
        } else if ((option == u"--port" || option == u"--osc-port") && i + 1 < arguments.size()) {
            const auto port = Port(arguments[++i]);
            if (const auto* message = std::get_if<l10n::Message>(&port)) return *message;
            (option == u"--port" ? options.port : options.oscPort.emplace()) = std::get<std::uint16_t>(port);
        } else if (option == u"--osc-allow" && i + 1 < arguments.size()) {
            const std::optional<std::string> address = Ipv4Address(arguments[++i]);
            if (!address) return RemoteUsageMessage();
            options.oscAllowed.push_back(*address);
        } else {
            return RemoteUsageMessage();
        }
    }
    return options;
}

}  // namespace vx::remote

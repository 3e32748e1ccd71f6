#include "remote/core/Options.h"

#include "common/AsciiCase.h"
#include "hostcontrol/IntegerText.h"
#include "remote/core/RemoteMessages.h"

namespace vx::remote {

std::variant<RemoteOptions, l10n::Message> ParseRemoteOptions(std::span<const std::u16string> arguments) {
    RemoteOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::u16string option = AsciiLower(arguments[i]);
        if (option == u"--lan") {
            options.lan = true;
        } else if (option == u"--new-token") {
            options.newToken = true;
        } else if (option == u"--port" && i + 1 < arguments.size()) {
            const std::u16string& text = arguments[++i];
            const std::optional<std::int32_t> port = hostcontrol::TextToInteger(text);
            if (!port) return RemoteUsageMessage();
            if (*port < 1 || *port > 65535) return PortOutOfRangeMessage(text);
            options.port = static_cast<std::uint16_t>(*port);
        } else {
            return RemoteUsageMessage();
        }
    }
    return options;
}

}  // namespace vx::remote

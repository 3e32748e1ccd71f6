// OSC packets from arbitrary bytes: the codec refuses them or reads messages whose addresses
// begin with "/", that encode back to a message it reads the same; the address space then
// turns each into a command that keeps the controller's limits, or refuses it.
#include "remote/core/OscAddresses.h"
#include "remote/core/OscCodec.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// NaN floats do not compare equal to themselves.
bool SameArguments(const vx::remote::osc::Message& a, const vx::remote::osc::Message& b) {
    if (a.arguments.size() != b.arguments.size()) return false;
    for (std::size_t i = 0; i < a.arguments.size(); ++i) {
        const auto* x = std::get_if<float>(&a.arguments[i]);
        const auto* y = std::get_if<float>(&b.arguments[i]);
        if (x && y && std::isnan(*x) && std::isnan(*y)) continue;
        if (!(a.arguments[i] == b.arguments[i])) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vx::remote;
    const auto decoded = osc::DecodePacket(std::as_bytes(std::span(data, size)));
    if (std::holds_alternative<osc::DecodeError>(decoded)) return 0;
    Require(size <= osc::kMaxPacketBytes);
    for (const osc::Message& message : std::get<std::vector<osc::Message>>(decoded)) {
        Require(message.address.starts_with('/'));
        const auto again = osc::DecodePacket(osc::EncodeMessage(message));
        Require(std::holds_alternative<std::vector<osc::Message>>(again));
        const auto& messages = std::get<std::vector<osc::Message>>(again);
        Require(messages.size() == 1 && messages[0].address == message.address && SameArguments(messages[0], message));

        const OscRequest request = ReadOscRequest(message);
        if (const auto* command = std::get_if<OscCommand>(&request)) {
            if (command->call.macro == kExitSessionMacro) continue;
            Require(!command->call.arguments.empty() && command->call.arguments.size() <= 2);
            Require(command->call.arguments[0].integer >= 0);
            if (command->call.macro == u"!GotoSlideIndex") Require(command->call.arguments[1].integer >= 1);
        }
    }
    return 0;
}

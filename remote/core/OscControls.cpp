#include "remote/core/OscControls.h"

#include "common/Trim.h"

#include <algorithm>

namespace vx::remote {

OscControls::OscControls(StoredOsc stored, const RemoteOptions& options)
    : enabled_(stored.enabled || options.oscPort.has_value()),
      port_(options.oscPort.value_or(stored.port)),
      stored_(std::move(stored)) {
    for (const std::string& address : stored_.allowed)
        if (std::none_of(senders_.begin(), senders_.end(), [&](const OscSender& s) { return s.address == address; }))
            senders_.push_back({address, false});
    for (const std::string& address : options.oscAllowed)
        if (std::none_of(senders_.begin(), senders_.end(), [&](const OscSender& s) { return s.address == address; }))
            senders_.push_back({address, true});
}

std::vector<std::string> OscControls::Allowed() const {
    std::vector<std::string> out;
    for (const OscSender& sender : senders_) out.push_back(sender.address);
    return out;
}

StoredOsc OscControls::Stored() const {
    StoredOsc out{stored_.enabled, stored_.port, {}};
    for (const OscSender& sender : senders_)
        if (!sender.thisRunOnly) out.allowed.push_back(sender.address);
    return out;
}

void OscControls::SwitchOn(std::uint16_t port) {
    if (port != port_) stored_.port = port;
    port_ = port;
    enabled_ = stored_.enabled = true;
}

void OscControls::SwitchOff() { enabled_ = stored_.enabled = false; }

SenderAdded OscControls::Add(std::u16string_view typed) {
    const std::optional<std::string> address = Ipv4Address(TrimLineBlanks(typed));
    if (!address) return SenderAdded::NotAnAddress;
    const auto listed = std::find_if(senders_.begin(), senders_.end(), [&](const OscSender& s) { return s.address == *address; });
    if (listed != senders_.end()) {
        // Added in the window, a sender of this run stays for later runs too.
        if (!listed->thisRunOnly) return SenderAdded::AlreadyListed;
        listed->thisRunOnly = false;
        return SenderAdded::Added;
    }
    senders_.push_back({*address, false});
    return SenderAdded::Added;
}

bool OscControls::Remove(std::size_t index) {
    if (index >= senders_.size()) return false;
    senders_.erase(senders_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

}  // namespace vx::remote

#pragma once
// The remote control's OSC address space. Commands, with row 0 meaning every show:
//   /vistaplex/row/<n>/next, /previous, /first, /last, /lastviewed   (no argument, or one that is
//       1 or true: a button's press; 0 or false, its release, does nothing)
//   /vistaplex/row/<n>/goto i        slide number, 1 or more
//   /vistaplex/row/<n>/black i, /white i, /pause i                      1 on, 0 off
//   /vistaplex/session/end
//   /vistaplex/subscribe             the sender receives the feedback below for 60 s
// A number may come as i, as a whole f, and a switch as T or F. Feedback, only what changed:
//   /vistaplex/rows i, /vistaplex/row/<n>/slide i, /count i, /mode s, /title s.
// Portable.
#include "hostcontrol/AddInMacros.h"
#include "remote/core/CommandRequest.h"
#include "remote/core/OscCodec.h"
#include "remote/core/ShowStates.h"

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace vx::remote {

inline constexpr std::chrono::seconds kOscSubscriptionTime{60};

struct OscCommand {
    std::u16string label;  // for the window's "last command", as the HTTP command would read
    hostcontrol::MacroCall call;
    bool operator==(const OscCommand&) const = default;
};
struct OscSubscribe {
    bool operator==(const OscSubscribe&) const = default;
};
// A button's release: read, valid, and nothing to do.
struct OscNothing {
    bool operator==(const OscNothing&) const = default;
};
// An unknown address or arguments of the wrong type or value.
struct OscRefused {
    bool operator==(const OscRefused&) const = default;
};
using OscRequest = std::variant<OscCommand, OscSubscribe, OscNothing, OscRefused>;

OscRequest ReadOscRequest(const osc::Message& message);

// OSC carries no credential: a packet counts when its sender (an IPv4 address as text) is this
// computer (127.0.0.0/8) or one of `allowed`.
bool OscSenderAllowed(std::string_view sender, std::span<const std::string> allowed);

// The feedback for a change from `before` (nothing: a new subscriber, who is told everything)
// to `now`. A row that no longer exists is told "ended".
std::vector<osc::Message> OscFeedback(const std::optional<ShowStates>& before, const ShowStates& now);

}  // namespace vx::remote

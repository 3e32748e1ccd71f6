#pragma once
// GET /api/events: Server-Sent Events. The stream pushes the shows' state and a version number
// per monitor picture, each only when it changed, and a comment line as heartbeat so that
// proxies and the page can tell a quiet stream from a dead one. Portable.
#include "remote/core/ShowStates.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx::remote {

// The first bytes of a stream: the browser reconnects after this many milliseconds.
inline constexpr std::string_view kStreamOpening = "retry: 2000\n\n";
inline constexpr std::string_view kHeartbeat = ": heartbeat\n\n";
inline constexpr std::chrono::seconds kHeartbeatInterval{15};
// How often the host's state is asked for while anyone listens (and at once after a command).
inline constexpr std::chrono::milliseconds kStatePollInterval{250};

// "event: <name>" and the data, one "data:" line per line of it, ended by an empty line.
std::string EventFrame(std::string_view name, std::string_view data);

// {"pictures":[{"monitor":1,"version":3},...]}, monitors numbered from 1 in order.
std::string PicturesJson(std::span<const std::uint64_t> versions);

// The shows as last asked: the add-in's states, or the message that says why there are none
// (no host, the add-in not loaded, a failing or unreadable query).
struct ShowsState {
    std::optional<ShowStates> states;
    std::u16string message;
    bool operator==(const ShowsState&) const = default;
};

// What the stream has told its listeners; a new state becomes an event only when it differs.
class EventFeed {
public:
    using Clock = ShowClock::Clock;
    // Remembers the state (and when each row's show was first seen); true when it changed.
    bool SetShows(ShowsState state, Clock::time_point now);
    // True when the versions changed.
    bool SetPictures(std::vector<std::uint64_t> versions);

    bool HasShows() const { return shows_.has_value(); }
    bool ShowsKnown() const { return shows_ && shows_->states; }  // the add-in answered
    bool HasPictures() const { return pictures_.has_value(); }
    // The "shows" event: ShowsJson, or FailureJson with the message.
    std::string ShowsFrame(Clock::time_point now) const;
    std::string ShowsAnswer(Clock::time_point now) const;  // the same JSON without the framing
    std::string PicturesFrame() const;                     // the "pictures" event

private:
    std::optional<ShowsState> shows_;
    ShowClock clock_;
    std::optional<std::vector<std::uint64_t>> pictures_;
};

}  // namespace vx::remote

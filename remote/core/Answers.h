#pragma once
// The JSON answers of the remote control's server, as UTF-8 texts. Portable.
#include "library/monitors/MonitorOrder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::remote {

std::string OkJson();                                        // {"ok":true}
std::string FailureJson(std::u16string_view message);        // {"ok":false,"message":"..."}
// What the OSC endpoint has read so far.
struct OscStatus {
    std::uint16_t port = 0;
    std::uint64_t received = 0;  // packets
    std::uint64_t dropped = 0;   // of them: not allowed, malformed, oversized or refused
    std::uint64_t commands = 0;  // commands handed to the host
    bool operator==(const OscStatus&) const = default;
};

// The add-in as the host last showed it: not yet (or no host was running), loaded, listed by the
// host but not loaded (macros disabled, or unticked in the host's add-in list), or not listed.
enum class AddInState : std::uint8_t { Unknown, Loaded, NotLoaded, Missing };

// {"ok":true,"connections":N,"screenCopies":[per monitor from 1],"addIn":"loaded"}: the copies of
// the screen taken for pictures so far and the add-in's state ("unknown", "loaded", "notLoaded"
// or "missing"); with "osc":{"port":..,"received":..,"dropped":..,"commands":..} while OSC is on.
std::string StatusJson(std::size_t connections, const std::vector<std::uint64_t>& screenCopies, AddInState addIn,
                       const std::optional<OscStatus>& osc = std::nullopt);
// {"monitors":[{"number":1,"left":..,"top":..,"width":..,"height":..},...]}, numbered 1.. in order.
std::string MonitorsJson(const std::vector<monitors::MonitorEntry>& monitors);

// The size of a monitor's snapshot: at most kSnapshotWidth wide, never wider than the monitor,
// with the monitor's proportions (at least 1 x 1).
inline constexpr int kSnapshotWidth = 480;
struct PictureSize {
    int width;
    int height;
    bool operator==(const PictureSize&) const = default;
};
PictureSize SnapshotSize(int monitorWidth, int monitorHeight);

// A rectangle: left and top inside it, right and bottom just outside.
struct Area {
    int left, top, right, bottom;
    bool operator==(const Area&) const = default;
};
// What a picture of the size `picture` of the screen's `monitor` shows of the screen's `area`:
// rounded outwards and a pixel wider on every side (a stretched copy blends neighbours), within
// the picture. Nothing when the area is not on the monitor.
std::optional<Area> AreaInPicture(const Area& monitor, const Area& area, PictureSize picture);

// The headers every answer carries.
struct HeaderField {
    std::string_view name;
    std::string_view value;
};
inline constexpr HeaderField kCommonHeaders[] = {
    {"Cache-Control", "no-store"},
    {"X-Content-Type-Options", "nosniff"},
    {"X-Frame-Options", "DENY"},
    {"Referrer-Policy", "no-referrer"},
    {"Cross-Origin-Resource-Policy", "same-origin"},
    {"Content-Security-Policy",
     "default-src 'self'; img-src 'self' data: blob:; script-src 'self'; style-src 'self'; "
     "connect-src 'self'; object-src 'none'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'"},
};
inline constexpr std::string_view kJsonType = "application/json; charset=utf-8";

}  // namespace vx::remote

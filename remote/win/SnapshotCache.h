#pragma once
// The monitors' pictures shared by every browser: one slot per monitor (remote/core/
// SnapshotVersions.h), copied from the screen only when a browser asks and the last copy is
// older than kPictureInterval, and encoded only when the pixels changed. Used on the picture
// thread only; the count of screen copies may be read from any thread.
#include "library/monitors/MonitorOrder.h"
#include "remote/core/SnapshotVersions.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx::remote {

class SnapshotCache {
public:
    struct Picture {
        bool exists = false;                     // the monitor is in the table
        std::shared_ptr<const std::string> png;  // nothing when the screen could not be copied
        std::string etag;
        std::uint64_t version = 0;
    };

    // Monitor `number` (from 1, in the table's order). While the event stream keeps the pictures
    // up to date, the latest picture is given as it is: the stream's copies are the only ones.
    Picture Get(int number);
    // The event stream's beat, every kPictureInterval while anyone listens: every monitor copied
    // and its version; from then on until Unwatched(), Get copies only a monitor that has no
    // picture yet.
    std::vector<std::uint64_t> Versions();
    void Unwatched() { watched_ = false; }
    // Screen copies taken so far, per monitor number (index 0 is monitor 1).
    std::vector<std::uint64_t> ScreenCopies() const;

private:
    struct Slot {
        PictureSlot picture;
        std::shared_ptr<const std::string> png;  // shared with answers still being written
    };
    static constexpr std::size_t kMaxMonitors = 64;
    // A copy unless the last is younger than kPictureInterval; on the stream's `beat`, which
    // comes every kPictureInterval, always.
    void Refresh(std::size_t index, const monitors::MonitorEntry& monitor, bool beat);

    std::vector<Slot> slots_;
    std::unique_ptr<std::atomic<std::uint64_t>[]> copies_ = std::make_unique<std::atomic<std::uint64_t>[]>(kMaxMonitors);
    std::atomic<std::size_t> monitorCount_{0};
    bool watched_ = false;
};

}  // namespace vx::remote

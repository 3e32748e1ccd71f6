#pragma once
// The session list of guarded slide-show windows: an ordered list in which a lookup yields the
// first entry with a handle, and the same handle may appear more than once (a window given its
// procedure back keeps its entry, and taking it again appends a second one).
//
// Portable: handles and procedures are plain 64-bit values here.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace vx::guard {

struct TGuardedWindow {
    std::uint64_t Wnd = 0;
    std::uint64_t OldWndProc = 0;
};

class GuardedWindowList {
public:
    // The first entry with this handle, or null. Allocates nothing: it runs for every message.
    const TGuardedWindow* FindGuardedWindow(std::uint64_t wnd) const noexcept {
        for (const TGuardedWindow& entry : entries_)
            if (entry.Wnd == wnd) return &entry;
        return nullptr;
    }

    // Room for one more entry, so that the next AddGuardedWindow cannot fail: a window must not
    // carry the guard without an entry to forward through.
    void ReserveForOneMore() {
        if (entries_.size() == entries_.capacity()) entries_.reserve(std::max<std::size_t>(8, 2 * entries_.size()));
    }

    void AddGuardedWindow(std::uint64_t wnd, std::uint64_t oldWndProc) { entries_.push_back({wnd, oldWndProc}); }

    // Removes the first entry with this handle; the entries behind it move up by one.
    void RemoveGuardedWindow(std::uint64_t wnd) noexcept {
        auto it = std::find_if(entries_.begin(), entries_.end(), [wnd](const TGuardedWindow& e) { return e.Wnd == wnd; });
        if (it != entries_.end()) entries_.erase(it);
    }

    const std::vector<TGuardedWindow>& Entries() const noexcept { return entries_; }
    bool Empty() const noexcept { return entries_.empty(); }

private:
    std::vector<TGuardedWindow> entries_;
};

}  // namespace vx::guard

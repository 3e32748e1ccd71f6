#pragma once
// The session list of guarded slide-show windows: an ordered list in which a lookup yields the
// first entry with a handle, and the same handle may appear more than once (a window given its
// procedure back keeps its entry, and taking it again appends a second one).
//
// Every message to a guarded window looks up its entry, so lookups go through a hash index of
// each handle's first entry instead of a scan of the list: their cost does not grow with the
// number of windows in the session.
//
// Portable: handles and procedures are plain 64-bit values here.
#include <algorithm>
#include <bit>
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
        if (index_.empty()) return nullptr;
        for (std::size_t slot = SlotOf(wnd);; slot = (slot + 1) & (index_.size() - 1)) {
            const std::uint32_t position = index_[slot];
            if (position == kEmptySlot) return nullptr;
            if (entries_[position].Wnd == wnd) return &entries_[position];
        }
    }

    // Room for one more entry, so that the next AddGuardedWindow cannot fail: a window must not
    // carry the guard without an entry to forward through.
    void ReserveForOneMore() {
        if (entries_.size() == entries_.capacity()) entries_.reserve(std::max<std::size_t>(8, 2 * entries_.size()));
        // The index stays at most half full, so that a lookup meets an empty slot soon.
        if (2 * (entries_.size() + 1) > index_.size()) {
            std::vector<std::uint32_t> larger(std::bit_ceil(std::max<std::size_t>(16, 4 * entries_.capacity())), kEmptySlot);
            index_.swap(larger);
            Reindex();
        }
    }

    void AddGuardedWindow(std::uint64_t wnd, std::uint64_t oldWndProc) {
        ReserveForOneMore();
        // Nothing below allocates: the entry and its slot are added together or not at all.
        entries_.push_back({wnd, oldWndProc});
        Insert(static_cast<std::uint32_t>(entries_.size() - 1));
    }

    // Removes the first entry with this handle; the entries behind it move up by one.
    void RemoveGuardedWindow(std::uint64_t wnd) noexcept {
        auto it = std::find_if(entries_.begin(), entries_.end(), [wnd](const TGuardedWindow& e) { return e.Wnd == wnd; });
        if (it == entries_.end()) return;
        entries_.erase(it);
        Reindex();
    }

    const std::vector<TGuardedWindow>& Entries() const noexcept { return entries_; }
    bool Empty() const noexcept { return entries_.empty(); }

private:
    static constexpr std::uint32_t kEmptySlot = 0xFFFFFFFFu;

    std::size_t SlotOf(std::uint64_t wnd) const noexcept {
        // Fibonacci hashing: window handles are small numbers close to each other.
        return static_cast<std::size_t>((wnd * 0x9E3779B97F4A7C15ull) >> 32) & (index_.size() - 1);
    }

    // Gives the entry at `position` a slot unless an earlier entry holds its handle already.
    void Insert(std::uint32_t position) noexcept {
        std::size_t slot = SlotOf(entries_[position].Wnd);
        for (; index_[slot] != kEmptySlot; slot = (slot + 1) & (index_.size() - 1))
            if (entries_[index_[slot]].Wnd == entries_[position].Wnd) return;
        index_[slot] = position;
    }

    void Reindex() noexcept {
        std::fill(index_.begin(), index_.end(), kEmptySlot);
        for (std::uint32_t position = 0; position < entries_.size(); ++position) Insert(position);
    }

    std::vector<TGuardedWindow> entries_;
    std::vector<std::uint32_t> index_;  // a power of two of slots, each empty or an entry's position
};

}  // namespace vx::guard

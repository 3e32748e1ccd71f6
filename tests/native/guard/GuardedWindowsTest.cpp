#include "library/GuardedWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using vx::guard::GuardedWindowList;

TEST(GuardedWindowList, LookupYieldsTheFirstEntryOfAHandle) {
    GuardedWindowList list;
    list.AddGuardedWindow(10, 100);
    list.AddGuardedWindow(20, 200);
    list.AddGuardedWindow(10, 300);  // taken again after its procedure was given back

    ASSERT_NE(list.FindGuardedWindow(10), nullptr);
    EXPECT_EQ(list.FindGuardedWindow(10)->OldWndProc, 100u);
    EXPECT_EQ(list.FindGuardedWindow(20)->OldWndProc, 200u);
    EXPECT_EQ(list.FindGuardedWindow(30), nullptr);
}

TEST(GuardedWindowList, RemovingTakesOutOnlyTheFirstEntryAndKeepsTheOrder) {
    GuardedWindowList list;
    list.AddGuardedWindow(10, 100);
    list.AddGuardedWindow(20, 200);
    list.AddGuardedWindow(10, 300);

    list.RemoveGuardedWindow(10);
    ASSERT_EQ(list.Entries().size(), 2u);
    EXPECT_EQ(list.Entries()[0].Wnd, 20u);
    EXPECT_EQ(list.FindGuardedWindow(10)->OldWndProc, 300u);

    list.RemoveGuardedWindow(99);  // no entry: nothing changes
    EXPECT_EQ(list.Entries().size(), 2u);
    list.RemoveGuardedWindow(10);
    list.RemoveGuardedWindow(20);
    EXPECT_TRUE(list.Empty());
}

// The list against a plain scan of the same entries, through additions (new handles and handles
// taken again) and removals, with enough windows to grow the index several times.
TEST(GuardedWindowList, LookupsMatchAScanOfTheEntriesThroughAdditionsAndRemovals) {
    GuardedWindowList list;
    std::vector<vx::guard::TGuardedWindow> model;
    const auto scan = [&model](std::uint64_t wnd) -> const vx::guard::TGuardedWindow* {
        for (const auto& entry : model)
            if (entry.Wnd == wnd) return &entry;
        return nullptr;
    };
    unsigned state = 7;
    for (int step = 0; step < 3000; ++step) {
        state = state * 1103515245 + 12345;
        // Handles like Wine's: small, close together, some far apart.
        const std::uint64_t wnd = (state >> 16) % 5 == 0 ? 0x7FFF0000ull + (state >> 8) % 97 : 0x10000 + 2 * ((state >> 8) % 150);
        if ((state >> 4) % 3 == 0) {
            list.RemoveGuardedWindow(wnd);
            if (auto it = std::find_if(model.begin(), model.end(), [wnd](const auto& e) { return e.Wnd == wnd; });
                it != model.end())
                model.erase(it);
        } else {
            list.AddGuardedWindow(wnd, step);
            model.push_back({wnd, static_cast<std::uint64_t>(step)});
        }
        ASSERT_EQ(list.Entries().size(), model.size());
        for (std::uint64_t probe : {wnd, wnd + 2, std::uint64_t{0x10000}, std::uint64_t{0x7FFF0000}}) {
            const auto* found = list.FindGuardedWindow(probe);
            const auto* expected = scan(probe);
            ASSERT_EQ(found == nullptr, expected == nullptr) << "step " << step;
            if (found) {
                EXPECT_EQ(found->OldWndProc, expected->OldWndProc);
                EXPECT_EQ(found, &list.Entries()[static_cast<std::size_t>(expected - model.data())]);
            }
        }
    }
}

TEST(GuardedWindowList, AfterReservingTheNextAdditionKeepsItsStorage) {
    GuardedWindowList list;
    for (std::uint64_t wnd = 1; wnd <= 100; ++wnd) {
        list.ReserveForOneMore();
        const auto* storage = list.Entries().data();
        const auto capacity = list.Entries().capacity();
        list.AddGuardedWindow(wnd, wnd * 10);
        EXPECT_EQ(list.Entries().data(), storage);
        EXPECT_EQ(list.Entries().capacity(), capacity);
        EXPECT_EQ(list.FindGuardedWindow(wnd)->OldWndProc, wnd * 10);
    }
}

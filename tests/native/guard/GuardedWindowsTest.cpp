#include "library/GuardedWindows.h"

#include <gtest/gtest.h>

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

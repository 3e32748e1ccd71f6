// CallbackError: an error inside a callback that a system-style enumeration calls stops the
// enumeration and comes out of the caller after the enumeration has returned, not through it.
#include "common/CallbackError.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What the enumeration did: how many items it offered and whether it got to its own end (its
// clean-up, in a system function) after the callback asked it to stop.
struct EnumerationTrace {
    int offered = 0;
    bool returned = false;
};

// Calls `callback` for items 1..5 until it answers 0, as EnumWindows and its kin do.
using ItemCallback = int (*)(int item, void* context);
int EnumerateItems(ItemCallback callback, void* context, EnumerationTrace& trace) {
    int result = 1;
    for (int item = 1; item <= 5; ++item) {
        ++trace.offered;
        if (!callback(item, context)) {
            result = 0;
            break;
        }
    }
    trace.returned = true;
    return result;
}

// The caller's side: collects the items, failing on `failAt` with the given error.
struct Collector {
    vx::CallbackError error;
    std::vector<int> items;
    int failAt = 0;
    bool badAlloc = false;

    static int Collect(int item, void* context) {
        auto& self = *static_cast<Collector*>(context);
        return self.error.Run(0, [&] {
            if (item == self.failAt) {
                if (self.badAlloc) throw std::bad_alloc();
                throw std::runtime_error("item " + std::to_string(item));
            }
            self.items.push_back(item);
            return 1;
        });
    }
};

TEST(CallbackError, AnErrorInTheCallbackStopsTheEnumerationAndComesOutAfterIt) {
    Collector collector;
    collector.failAt = 3;
    EnumerationTrace trace;
    EXPECT_EQ(EnumerateItems(&Collector::Collect, &collector, trace), 0);
    EXPECT_TRUE(trace.returned);
    EXPECT_EQ(trace.offered, 3);
    EXPECT_EQ(collector.items, (std::vector<int>{1, 2}));
    try {
        collector.error.Rethrow();
        FAIL() << "the kept error was not thrown";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "item 3");
    }
    EXPECT_NO_THROW(collector.error.Rethrow()) << "an error is thrown once";
}

TEST(CallbackError, AnAllocationFailureKeepsItsType) {
    Collector collector;
    collector.failAt = 1;
    collector.badAlloc = true;
    EnumerationTrace trace;
    EnumerateItems(&Collector::Collect, &collector, trace);
    EXPECT_TRUE(trace.returned);
    EXPECT_THROW(collector.error.Rethrow(), std::bad_alloc);
}

TEST(CallbackError, WithoutAnErrorEveryItemIsCollectedAndNothingIsThrown) {
    Collector collector;
    EnumerationTrace trace;
    EXPECT_EQ(EnumerateItems(&Collector::Collect, &collector, trace), 1);
    EXPECT_EQ(collector.items, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_NO_THROW(collector.error.Rethrow());
}

}  // namespace

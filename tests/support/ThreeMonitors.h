#pragma once
// The monitor tests need Wine to see the virtual desktop's three monitors; a session that sees
// fewer (a fresh prefix can, for a while) skips them with the reason instead of failing.
#include <windows.h>

#include <gtest/gtest.h>

#define VX_REQUIRE_THREE_MONITORS()                                                              \
    do {                                                                                         \
        const int monitors = ::GetSystemMetrics(SM_CMONITORS);                                   \
        if (monitors != 3) GTEST_SKIP() << "Wine sees " << monitors << " monitors instead of 3"; \
    } while (false)

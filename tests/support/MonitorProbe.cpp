// Prints how many monitors this Wine session sees; the environment scripts wait for all three.
#include <windows.h>

#include <cstdio>

namespace {
BOOL CALLBACK CountMonitor(HMONITOR, HDC, LPRECT, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}
}  // namespace

int main() {
    int count = 0;
    ::EnumDisplayMonitors(nullptr, nullptr, CountMonitor, reinterpret_cast<LPARAM>(&count));
    std::printf("%d\n", count);
    return 0;
}

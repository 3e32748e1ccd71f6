#pragma once
// Start-up and shut-down steps of the library's parts, called by the library frame in its
// fixed order (monitor table, catalogues, named mutex, timer form; reverse at unload).
#include <windows.h>

namespace vx::monitors {
void CreateMonitorTable();  // the table starts empty
void FreeMonitorTable();
}  // namespace vx::monitors

namespace vx::timer {
void CreateTimerForm();
void FreeTimerForm();
}  // namespace vx::timer

namespace vx::guard {
// Unload: every window that still carries the guard gets its previous procedure back, so the
// host never calls into the unmapped library.
void ReleaseAllGuards() noexcept;
}  // namespace vx::guard

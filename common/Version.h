#pragma once
// The one version number of the whole project.
namespace vx {
const char* ProductVersion() noexcept;
}

#pragma once
// The Windows side of the product's identity (Product.h): creating the settings folder, asking
// the running remote control for its control panel and the stand-in host's class identifier.
#include "common/Product.h"

#include <guiddef.h>

#include <string>

namespace vx::product {

// The settings folder below an application-data folder, created with every missing folder above
// it. A failure is not reported: whoever writes a file there finds out. Empty when the base is.
std::u16string CreateSettingsFolder(const std::u16string& base);

// When a remote control already runs: asks it to open its control panel in the browser, letting
// it bring the browser to the front. False when none runs or the request could not be posted.
bool AskRunningRemoteForControlPanel();

// The stand-in host's class, registered for the host's program identifier.
inline constexpr CLSID kStandInClsid = {0xD4CEF05D, 0x1B55, 0x4348, {0x9B, 0x76, 0xAB, 0xB9, 0xC0, 0x85, 0x6C, 0x29}};

}  // namespace vx::product

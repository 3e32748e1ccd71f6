#pragma once
// What the library's forms share.
#include "common/Raii.h"

#include <windows.h>

namespace vx::presenter {

// The form font: the system's icon-title font, created into `owned`, or the stock default GUI
// font (owned by nobody) when the system cannot tell it. Gives the font to set on the form.
HFONT AssignIconTitleFont(UniqueHfont& owned);

}  // namespace vx::presenter

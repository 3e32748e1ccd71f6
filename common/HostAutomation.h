#pragma once
// What the library, the programs and the stand-in host share of the presentation host's
// automation: the program identifier the host registers under, the error its Run reports for a
// macro that no loaded add-in has, and the slide-show window interface whose HWND the library
// reads. Portable apart from the interface identifier.
#include <cstdint>

#ifdef _WIN32
#include <guiddef.h>
#endif

namespace vx::host {

inline constexpr wchar_t kProgId[] = L"PowerPoint.Application";

// "Sub or Function not defined"; the programs read it as "the add-in is not loaded".
inline constexpr std::int32_t kMacroNotFound = static_cast<std::int32_t>(0x80048240u);

#ifdef _WIN32
// SlideShowWindow of the host's object model, {91493453-5A91-11CF-8700-00AA0060263B}.
inline constexpr IID kSlideShowWindowIid = {0x91493453, 0x5A91, 0x11CF, {0x87, 0x00, 0x00, 0xAA, 0x00, 0x60, 0x26, 0x3B}};
#endif

}  // namespace vx::host

#include "library/presenter/FormHelpers.h"

namespace vx::presenter {

HFONT AssignIconTitleFont(UniqueHfont& owned) {
    LOGFONTW font{};
    owned.reset();
    if (::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0)) owned.reset(::CreateFontIndirectW(&font));
    return owned ? owned.get() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace vx::presenter

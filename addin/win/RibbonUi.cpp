// The customUI's onLoad (the "ribbon_ui" row of addin/entrypoints.tsv) and the controls'
// invalidation through the IRibbonUI it passes.
#include "addin/win/RibbonUi.h"

#include "addin/AddInExports.h"
#include "addin/win/ObjectModel.h"

namespace vx::addin {
namespace {

// Never destroyed, as the session: the host may be going away when the module detaches.
HostObject& KeptRibbon() {
    static HostObject& ribbon = *new HostObject;
    return ribbon;
}

}  // namespace

void InvalidateRibbonControl(const wchar_t* controlId) noexcept {
    try {
        if (const HostObject& ribbon = KeptRibbon())
            ribbon.Call(L"InvalidateControl", CallArguments().Text(reinterpret_cast<const char16_t*>(controlId)));
    } catch (...) {
    }
}

}  // namespace vx::addin

void vx::addin::body::OnRibbonLoad(IDispatch*, IDispatch* ribbon) {
    vx::addin::KeptRibbon() = ribbon ? vx::addin::HostObject::Borrow(ribbon) : vx::addin::HostObject();
}

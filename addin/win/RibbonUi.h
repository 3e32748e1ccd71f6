#pragma once
// The ribbon's IRibbonUI, which the customUI's onLoad passes once the ribbon has loaded. The
// ribbon keeps what a control's callbacks answered (a toggle button's getPressed among them)
// until the add-in invalidates that control, so a state that changes without a click on the
// button (a view opened or closed by other means) must be told with InvalidateControl.
namespace vx::addin {

// IRibbonUI.InvalidateControl of the control of that id: the ribbon asks its callbacks again.
// Nothing before onLoad; a failure is dropped (the button then shows its state at the next click).
void InvalidateRibbonControl(const wchar_t* controlId) noexcept;

}  // namespace vx::addin

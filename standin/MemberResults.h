#pragma once
// What a member of the stand-in's objects hands back in Invoke's result, which a caller may
// leave out (then nothing is handed back).
#include "common/Raii.h"
#include "common/WinText.h"

#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <cstdint>
#include <string>

namespace vx::standin {

inline void ReturnInt(VARIANT* result, std::int32_t value) {
    if (result) result->vt = VT_I4, result->lVal = value;
}

inline void ReturnSingle(VARIANT* result, float value) {
    if (result) result->vt = VT_R4, result->fltVal = value;
}

inline void ReturnTriState(VARIANT* result, bool value) {
    if (result) result->vt = VT_I4, result->lVal = value ? -1 : 0;  // msoTrue, msoFalse
}

inline void ReturnText(VARIANT* result, const std::u16string& text) {
    if (!result) return;
    result->vt = VT_BSTR;
    result->bstrVal = ::SysAllocStringLen(AsWide(text), static_cast<UINT>(text.size()));
}

// Hands the new object's reference to the caller; without a result it goes with `object`.
inline void ReturnObject(VARIANT* result, ComPtr<IDispatch> object) {
    if (!result) return;
    result->vt = VT_DISPATCH;
    result->pdispVal = object.detach();
}

}  // namespace vx::standin

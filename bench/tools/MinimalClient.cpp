// The least a controller can do: attach to the running presentation host and make one Run call
// of the add-in's next-slide macro for row 1. Exit code 0 when the call succeeded.
#include "common/HostAutomation.h"
#include "common/Raii.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
    int result = 1;
    {
        CLSID clsid{};
        vx::ComPtr<IUnknown> running;
        vx::ComPtr<IDispatch> host;
        if (SUCCEEDED(::CLSIDFromProgID(vx::host::kProgId, &clsid)) &&
            SUCCEEDED(::GetActiveObject(clsid, nullptr, running.put())) &&
            SUCCEEDED(running.query(IID_IDispatch, host))) {
            LPOLESTR name = const_cast<LPOLESTR>(L"Run");
            DISPID run = 0;
            vx::UniqueBstr macro(::SysAllocString(L"Vistaplex.ppam!GotoNextSlide"));
            LONG row = 1;
            VARIANT arguments[2];  // in reverse order
            ::VariantInit(&arguments[0]);
            arguments[0].vt = VT_I4 | VT_BYREF;
            arguments[0].plVal = &row;
            ::VariantInit(&arguments[1]);
            arguments[1].vt = VT_BSTR;
            arguments[1].bstrVal = macro.get();
            DISPPARAMS parameters{arguments, nullptr, 2, 0};
            vx::UniqueVariant answer;
            if (SUCCEEDED(host->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &run)) &&
                SUCCEEDED(host->Invoke(run, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, answer.put(),
                                       nullptr, nullptr)))
                result = 0;
        }
    }
    ::CoUninitialize();
    return result;
}

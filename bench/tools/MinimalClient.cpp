// The least a controller can do for "next 1", with nothing of the programs' own code: no
// catalogues, no command-line parsing, no message boxes, no error texts.
//   bench_minimal_client              the controller's automation calls, in its order: attach to
//                                     the running host, AddIns, Item("Vistaplex"), Version, then
//                                     Run of the package's GotoNextSlide with the macro text and
//                                     the row by reference
//   bench_minimal_client --run-only   attach and one Run only (macro text by value, the package
//                                     file assumed)
// Exit code 0 when every call succeeded.
#include "common/HostAutomation.h"
#include "common/Raii.h"
#include "hostcontrol/AddInMacros.h"

#include <windows.h>

#include <span>
#include <string>
#include <vector>

namespace {

using vx::ComPtr;
using vx::UniqueBstr;
using vx::UniqueVariant;

// A member looked up and invoked late-bound as the controller does: names in the thread's locale,
// the arguments in call order.
bool Call(IDispatch* object, const wchar_t* member, WORD flags, std::span<VARIANTARG> arguments, UniqueVariant& result) {
    LPOLESTR name = const_cast<LPOLESTR>(member);
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(object->GetIDsOfNames(IID_NULL, &name, 1, ::GetThreadLocale(), &id))) return false;
    std::vector<VARIANTARG> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    EXCEPINFO exception{};
    const HRESULT hr = object->Invoke(id, IID_NULL, 0, flags, &parameters, result.put(), &exception, nullptr);
    UniqueBstr source(exception.bstrSource), description(exception.bstrDescription), help(exception.bstrHelpFile);
    return SUCCEEDED(hr);
}

ComPtr<IDispatch> ResultObject(const VARIANT& result) {
    ComPtr<IDispatch> object;
    if (result.vt == VT_DISPATCH && result.pdispVal) result.pdispVal->QueryInterface(IID_IDispatch, object.put_void());
    return object;
}

VARIANTARG Text(BSTR text) {
    VARIANTARG argument;
    ::VariantInit(&argument);
    argument.vt = VT_BSTR;
    argument.bstrVal = text;
    return argument;
}

ComPtr<IDispatch> AttachRunningHost() {
    CLSID clsid{};
    ComPtr<IUnknown> running;
    ComPtr<IDispatch> host;
    if (SUCCEEDED(::CLSIDFromProgID(vx::host::kProgId, &clsid)) &&
        SUCCEEDED(::GetActiveObject(clsid, nullptr, running.put())))
        running.query(IID_IDispatch, host);
    return host;
}

// AddIns.Item("Vistaplex") gives an object: the add-in is loaded.
bool AddInLoaded(IDispatch* host) {
    UniqueVariant addIns, item;
    const ComPtr<IDispatch> collection =
        Call(host, L"AddIns", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, addIns) ? ResultObject(*addIns.get())
                                                                                 : ComPtr<IDispatch>();
    UniqueBstr name(::SysAllocString(L"Vistaplex"));
    VARIANTARG itemName = Text(name.get());
    return collection && Call(collection.get(), L"Item", DISPATCH_METHOD, std::span(&itemName, 1), item) &&
           ResultObject(*item.get());
}

// The host's Version as text; empty when it cannot be read.
std::u16string HostVersion(IDispatch* host) {
    UniqueVariant version, text;
    if (!Call(host, L"Version", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, version) ||
        FAILED(::VariantChangeType(text.get(), version.get(), 0, VT_BSTR)))
        return {};
    return std::u16string(reinterpret_cast<const char16_t*>(text.get()->bstrVal), ::SysStringLen(text.get()->bstrVal));
}

bool RunNextSlide(IDispatch* host, const std::u16string& packageFile, bool macroTextByReference) {
    const std::u16string macro = packageFile + u"!GotoNextSlide";
    // The callee may replace a text passed by reference; whatever the slot holds then is freed with it.
    UniqueBstr macroText;
    BSTR* slot = macroText.put();
    *slot = ::SysAllocStringLen(reinterpret_cast<const wchar_t*>(macro.data()), static_cast<UINT>(macro.size()));
    LONG row = 1;
    VARIANTARG arguments[2];
    if (macroTextByReference) {
        ::VariantInit(&arguments[0]);
        arguments[0].vt = VT_BSTR | VT_BYREF;
        arguments[0].pbstrVal = slot;
    } else {
        arguments[0] = Text(*slot);
    }
    ::VariantInit(&arguments[1]);
    arguments[1].vt = VT_I4 | VT_BYREF;
    arguments[1].plVal = &row;
    UniqueVariant ignored;
    return Call(host, L"Run", DISPATCH_METHOD, arguments, ignored);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    const bool runOnly = std::wstring(commandLine) == L"--run-only";
    const vx::OleInitGuard ole;
    const ComPtr<IDispatch> host = AttachRunningHost();
    if (!host) return 1;
    if (runOnly) return RunNextSlide(host.get(), u"Vistaplex.ppam", false) ? 0 : 1;
    if (!AddInLoaded(host.get())) return 1;
    const std::u16string version = HostVersion(host.get());
    if (version.empty()) return 1;
    return RunNextSlide(host.get(), vx::hostcontrol::AddInPackageFile(version), true) ? 0 : 1;
}

#include "hostcontrol/AutomationBridge.h"

#include "common/HostAutomation.h"
#include "common/WinText.h"

#include <cstdio>
#include <vector>

namespace vx::hostcontrol {
namespace {

std::u16string HexCode(HRESULT code) {
    wchar_t text[16];
    std::swprintf(text, 16, L"0x%08X", static_cast<unsigned>(code));
    return FromWide(text);
}

std::u16string SystemMessageText(HRESULT code) {
    wchar_t text[512] = {};
    DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                    static_cast<DWORD>(code), 0, text, 512, nullptr);
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' '))
        text[--length] = 0;
    return length ? FromWide(text) + u" (" + HexCode(code) + u")" : u"Automation error " + HexCode(code);
}

std::u16string BstrText(BSTR text) {
    return text ? std::u16string(reinterpret_cast<const char16_t*>(text), ::SysStringLen(text)) : std::u16string();
}

}  // namespace

UniqueBstr MakeBstr(std::u16string_view text) {
    return UniqueBstr(::SysAllocStringLen(reinterpret_cast<const wchar_t*>(text.data()), static_cast<UINT>(text.size())));
}

AutomationError::AutomationError(HRESULT code, std::u16string message)
    : ProgramError(u"AutomationError", std::move(message)), code_(code) {}

UnknownMemberError::UnknownMemberError(const wchar_t* member, HRESULT code)
    : ProgramError(u"UnknownMemberError", u"Unknown member '" + FromWide(member) + u"' (" + HexCode(code) + u")") {}

void AutomationObject::Invoke(const wchar_t* member, WORD flags, DISPPARAMS& parameters, VARIANT* result) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(member);
    HRESULT hr = object_->GetIDsOfNames(IID_NULL, &name, 1, ::GetThreadLocale(), &id);
    // Only a name the host does not know is an unknown member; a host that has gone away fails
    // like any other automation call.
    if (hr == DISP_E_UNKNOWNNAME || hr == DISP_E_MEMBERNOTFOUND) throw UnknownMemberError(member, hr);
    if (FAILED(hr)) throw AutomationError(hr, SystemMessageText(hr));

    EXCEPINFO exception{};
    UINT argumentError = 0;
    hr = object_->Invoke(id, IID_NULL, 0, flags, &parameters, result, &exception, &argumentError);
    if (hr == DISP_E_EXCEPTION && exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
    UniqueBstr source(exception.bstrSource), description(exception.bstrDescription), help(exception.bstrHelpFile);
    if (SUCCEEDED(hr)) return;
    if (hr == DISP_E_EXCEPTION) {
        // The host's own error: its scode (DISP_E_EXCEPTION itself when it gave none) and text.
        const HRESULT code = exception.scode ? exception.scode : hr;
        std::u16string text = BstrText(description.get());
        throw AutomationError(code, text.empty() ? SystemMessageText(code) : text);
    }
    throw AutomationError(hr, SystemMessageText(hr));
}

void AutomationObject::Read(const wchar_t* member, UniqueVariant& result) {
    DISPPARAMS parameters{};
    Invoke(member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, parameters, result.put());
}

void AutomationObject::Call(const wchar_t* member, std::span<VARIANTARG> arguments, UniqueVariant& result) {
    std::vector<VARIANTARG> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    Invoke(member, DISPATCH_METHOD, parameters, result.put());
}

void AutomationObject::PutTrue(const wchar_t* member) {
    VARIANTARG value;
    ::VariantInit(&value);
    value.vt = VT_BOOL;
    value.boolVal = VARIANT_TRUE;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{&value, &named, 1, 1};
    Invoke(member, DISPATCH_PROPERTYPUT, parameters, nullptr);
}

void AutomationObject::RunMacro(const std::u16string& packageFile, MacroCall& call) {
    MacroArgument macroText = MacroArgument::String(packageFile + call.macro);
    std::vector<MacroArgument*> all{&macroText};
    for (MacroArgument& argument : call.arguments) all.push_back(&argument);

    // Temporary automation strings for the strings passed by reference; the callee may replace
    // them, and whatever they hold afterwards is freed with them.
    std::vector<UniqueBstr> strings(all.size());
    std::vector<VARIANTARG> arguments(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        MacroArgument& argument = *all[i];
        VARIANTARG& v = arguments[i];
        ::VariantInit(&v);
        switch (argument.kind) {
            case MacroArgument::Kind::StringByReference: {
                BSTR* slot = strings[i].put();
                *slot = MakeBstr(argument.text).release();
                if (i == 0 && !call.macroTextByReference) {  // the launchers' macro text
                    v.vt = VT_BSTR;
                    v.bstrVal = *slot;
                } else {
                    v.vt = VT_BSTR | VT_BYREF;
                    v.pbstrVal = slot;
                }
                break;
            }
            case MacroArgument::Kind::IntegerByReference:
                v.vt = VT_I4 | VT_BYREF;
                v.plVal = reinterpret_cast<LONG*>(&argument.integer);
                break;
            case MacroArgument::Kind::BooleanByValue:
                v.vt = VT_BOOL;
                v.boolVal = argument.boolean;
                break;
            case MacroArgument::Kind::BooleanByReference:
                v.vt = VT_BOOL | VT_BYREF;
                v.pboolVal = &argument.boolean;
                break;
        }
    }
    UniqueVariant ignored;
    Call(L"Run", arguments, ignored);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (arguments[i].vt == (VT_BSTR | VT_BYREF)) all[i]->text = BstrText(*arguments[i].pbstrVal);
}

std::optional<CLSID> HostClassId() {
    CLSID id{};
    if (FAILED(::CLSIDFromProgID(host::kProgId, &id))) return std::nullopt;
    return id;
}

std::optional<AutomationObject> AttachRunningHost() {
    const std::optional<CLSID> id = HostClassId();
    if (!id) return std::nullopt;
    ComPtr<IUnknown> running;
    if (FAILED(::GetActiveObject(*id, nullptr, running.put())) || !running) return std::nullopt;
    ComPtr<IDispatch> dispatch;
    if (FAILED(running.query(IID_IDispatch, dispatch)) || !dispatch) return std::nullopt;
    return AutomationObject(std::move(dispatch));
}

AutomationObject CreateHost() {
    CLSID id{};
    HRESULT hr = ::CLSIDFromProgID(host::kProgId, &id);
    if (FAILED(hr)) throw AutomationError(hr, SystemMessageText(hr));
    ComPtr<IDispatch> dispatch;
    hr = ::CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch, dispatch.put_void());
    if (FAILED(hr)) throw AutomationError(hr, SystemMessageText(hr));
    return AutomationObject(std::move(dispatch));
}

ComPtr<IDispatch> ResultObject(const VARIANT& result, const wchar_t* member) {
    IUnknown* object = nullptr;
    if (result.vt == VT_DISPATCH) object = result.pdispVal;
    else if (result.vt == VT_UNKNOWN) object = result.punkVal;
    else if (result.vt != VT_EMPTY && result.vt != VT_NULL)
        throw AutomationError(DISP_E_TYPEMISMATCH, FromWide(member) + u" did not give an object");
    if (!object) return {};
    ComPtr<IDispatch> dispatch;
    const HRESULT hr = object->QueryInterface(IID_IDispatch, dispatch.put_void());
    if (FAILED(hr)) throw AutomationError(hr, SystemMessageText(hr));
    return dispatch;
}

std::u16string ResultText(const VARIANT& result, const wchar_t* member) {
    UniqueVariant text;
    const HRESULT hr = ::VariantChangeType(text.get(), const_cast<VARIANT*>(&result), 0, VT_BSTR);
    if (FAILED(hr)) throw AutomationError(hr, FromWide(member) + u" is not a text: " + SystemMessageText(hr));
    return BstrText(text.get()->bstrVal);
}

}  // namespace vx::hostcontrol

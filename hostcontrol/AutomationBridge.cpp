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

}  // namespace

AutomationError::AutomationError(HRESULT code, std::u16string message)
    : ProgramError(u"AutomationError", std::move(message)), code_(code) {}

UnknownMemberError::UnknownMemberError(const wchar_t* member, HRESULT code)
    : ProgramError(u"UnknownMemberError", u"Unknown member '" + FromWide(member) + u"' (" + HexCode(code) + u")") {}

namespace {

// A failed call as the programs report it: only a name the host does not know is an unknown
// member (a host that has gone away fails like any other call), and the host's own error shows
// its description.
[[noreturn]] void ThrowProgramError(const AutomationCallError& error) {
    const HRESULT code = error.code();
    if (error.failure() == AutomationFailure::UnknownName && (code == DISP_E_UNKNOWNNAME || code == DISP_E_MEMBERNOTFOUND))
        throw UnknownMemberError(AsWide(error.member()), code);
    if (error.failure() == AutomationFailure::Raised && !error.description().empty())
        throw AutomationError(code, error.description());
    throw AutomationError(code, SystemMessageText(code));
}

template <typename Body>
void Translated(Body&& body) {
    try {
        body();
    } catch (const AutomationCallError& error) {
        ThrowProgramError(error);
    }
}

}  // namespace

AutomationObject::AutomationObject(ComPtr<IDispatch> object)
    : client_(std::move(object), AutomationClient::Locales{::GetThreadLocale(), 0}) {}

void AutomationObject::Read(const wchar_t* member, UniqueVariant& result) {
    Translated([&] { client_.Get(member, {}, result); });
}

void AutomationObject::Call(const wchar_t* member, AutomationArguments&& arguments, UniqueVariant& result) {
    Translated([&] { client_.Call(member, std::move(arguments), result); });
}

void AutomationObject::PutTrue(const wchar_t* member) {
    Translated([&] { client_.Put(member, AutomationArguments().VariantBool(true)); });
}

void AutomationObject::RunMacro(const std::u16string& packageFile, MacroCall& call) {
    // The launchers pass the macro text by value, the controller by reference.
    std::u16string macroText = packageFile + call.macro;
    AutomationArguments arguments;
    if (call.macroTextByReference) arguments.TextReference(macroText);
    else arguments.Text(macroText);
    for (MacroArgument& argument : call.arguments) {
        switch (argument.kind) {
            case MacroArgument::Kind::StringByReference: arguments.TextReference(argument.text); break;
            case MacroArgument::Kind::IntegerByReference: arguments.IntReference(argument.integer); break;
            case MacroArgument::Kind::BooleanByValue: arguments.VariantBool(argument.boolean != 0); break;
            case MacroArgument::Kind::BooleanByReference: arguments.VariantBoolReference(argument.boolean); break;
        }
    }
    UniqueVariant ignored;
    Call(L"Run", std::move(arguments), ignored);
}

std::optional<CLSID> HostClassId() {
    CLSID id{};
    if (FAILED(::CLSIDFromProgID(host::kProgId, &id))) return std::nullopt;
    return id;
}

std::optional<AutomationObject> AttachRunningHost() {
    const std::optional<CLSID> id = HostClassId();
    if (!id) return std::nullopt;
    ComPtr<IDispatch> dispatch = RunningObject(*id);
    if (!dispatch) return std::nullopt;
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

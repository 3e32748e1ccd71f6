#include "common/AutomationClient.h"

#include "common/Latin1Text.h"
#include "common/WinText.h"

#include <cwchar>
#include <new>

namespace vx {
namespace {

BSTR NewBstr(std::u16string_view text) {
    BSTR copy = ::SysAllocStringLen(reinterpret_cast<const wchar_t*>(text.data()), static_cast<UINT>(text.size()));
    if (!copy) throw std::bad_alloc();
    return copy;
}

std::u16string ErrorText(const std::u16string& member, HRESULT code, const std::u16string& description) {
    wchar_t hex[16];
    std::swprintf(hex, 16, L"0x%08lX", static_cast<unsigned long>(code));
    std::u16string text = member + u": " + FromWide(hex);
    if (!description.empty()) text += u" " + description;
    return text;
}

VARIANTARG Variant(VARTYPE type) {
    VARIANTARG value;
    ::VariantInit(&value);
    value.vt = type;
    return value;
}

}  // namespace

AutomationCallError::AutomationCallError(std::u16string member, AutomationFailure failure, HRESULT code,
                                         std::u16string description)
    : std::runtime_error(NarrowToAscii(ErrorText(member, code, description), '?')),
      member_(std::move(member)),
      failure_(failure),
      code_(code),
      description_(std::move(description)) {}

std::u16string AutomationCallError::Text() const { return ErrorText(member_, code_, description_); }

AutomationArguments::~AutomationArguments() {
    // By-reference values own nothing; the text slots free what they hold themselves.
    for (VARIANTARG& value : values_)
        if (!(value.vt & VT_BYREF)) ::VariantClear(&value);
}

AutomationArguments& AutomationArguments::Text(std::u16string_view text) & {
    VARIANTARG value = Variant(VT_BSTR);
    value.bstrVal = NewBstr(text);
    values_.push_back(value);
    return *this;
}

AutomationArguments& AutomationArguments::Int(std::int32_t number) & {
    VARIANTARG value = Variant(VT_I4);
    value.lVal = number;
    values_.push_back(value);
    return *this;
}

AutomationArguments& AutomationArguments::Bool(bool flag) & { return Int(flag ? -1 : 0); }

AutomationArguments& AutomationArguments::VariantBool(bool flag) & {
    VARIANTARG value = Variant(VT_BOOL);
    value.boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
    values_.push_back(value);
    return *this;
}

AutomationArguments& AutomationArguments::TextReference(std::u16string& text) & {
    // The callee may free the string in the slot and put another there; the slot owns either.
    BSTR* slot = textSlots_.emplace_back().put();
    *slot = NewBstr(text);
    VARIANTARG value = Variant(VT_BSTR | VT_BYREF);
    value.pbstrVal = slot;
    values_.push_back(value);
    textReferences_.emplace_back(&text, slot);
    return *this;
}

AutomationArguments& AutomationArguments::IntReference(std::int32_t& number) & {
    static_assert(sizeof(LONG) == sizeof(std::int32_t));
    VARIANTARG value = Variant(VT_I4 | VT_BYREF);
    value.plVal = reinterpret_cast<LONG*>(&number);
    values_.push_back(value);
    return *this;
}

AutomationArguments& AutomationArguments::VariantBoolReference(VARIANT_BOOL& flag) & {
    VARIANTARG value = Variant(VT_BOOL | VT_BYREF);
    value.pboolVal = &flag;
    values_.push_back(value);
    return *this;
}

void AutomationArguments::CopyBackTexts() const {
    for (const auto& [text, slot] : textReferences_) *text = BstrText(*slot);
}

DISPID AutomationClient::IdOf(const wchar_t* member) const {
    for (const auto& [name, id] : ids_)
        if (name == member) return id;
    if (!object_) throw AutomationCallError(FromWide(member), AutomationFailure::NoObject, E_POINTER, u"There is no object to call.");
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(member);
    const HRESULT hr = object_->GetIDsOfNames(IID_NULL, &name, 1, locales_.names, &id);
    if (FAILED(hr))
        throw AutomationCallError(FromWide(member), AutomationFailure::UnknownName, hr, u"The object has no member of this name.");
    ids_.emplace_back(member, id);
    return id;
}

void AutomationClient::Invoke(const wchar_t* member, WORD flags, AutomationArguments& arguments, VARIANT* result) const {
    const DISPID id = IdOf(member);
    std::vector<VARIANTARG> reversed(arguments.values().rbegin(), arguments.values().rend());
    DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    DISPID putId = DISPID_PROPERTYPUT;
    if (flags & DISPATCH_PROPERTYPUT) {
        parameters.rgdispidNamedArgs = &putId;
        parameters.cNamedArgs = 1;
    }
    EXCEPINFO exception{};
    UINT argumentError = 0;
    HRESULT hr = object_->Invoke(id, IID_NULL, locales_.calls, flags, &parameters, result, &exception, &argumentError);
    if (hr == DISP_E_EXCEPTION && exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
    UniqueBstr source(exception.bstrSource), description(exception.bstrDescription), help(exception.bstrHelpFile);
    if (FAILED(hr)) {
        // The member's own error carries its scode (DISP_E_EXCEPTION itself when it gave none).
        const bool raised = hr == DISP_E_EXCEPTION;
        const HRESULT code = raised && exception.scode ? exception.scode : hr;
        throw AutomationCallError(FromWide(member), raised ? AutomationFailure::Raised : AutomationFailure::CallFailed, code,
                                  BstrText(description.get()));
    }
    arguments.CopyBackTexts();
}

void AutomationClient::Get(const wchar_t* member, AutomationArguments&& arguments, UniqueVariant& result) const {
    Invoke(member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, arguments, result.put());
}

void AutomationClient::Call(const wchar_t* member, AutomationArguments&& arguments, UniqueVariant& result) const {
    Invoke(member, DISPATCH_METHOD, arguments, result.put());
}

void AutomationClient::Put(const wchar_t* member, AutomationArguments&& arguments) const {
    Invoke(member, DISPATCH_PROPERTYPUT, arguments, nullptr);
}

AutomationClient AutomationClient::ObjectOf(const wchar_t* member, const UniqueVariant& result) const {
    if (result.get()->vt != VT_DISPATCH || !result.get()->pdispVal)
        throw AutomationCallError(FromWide(member), AutomationFailure::WrongResult, DISP_E_TYPEMISMATCH, u"The member gave no object.");
    return AutomationClient(ComPtr<IDispatch>(result.get()->pdispVal), locales_);
}

AutomationClient AutomationClient::Object(const wchar_t* member, AutomationArguments&& arguments) const {
    UniqueVariant result;
    Get(member, std::move(arguments), result);
    return ObjectOf(member, result);
}

std::int32_t AutomationClient::Int(const wchar_t* member, AutomationArguments&& arguments) const {
    UniqueVariant result;
    Get(member, std::move(arguments), result);
    if (FAILED(::VariantChangeType(result.get(), result.get(), 0, VT_I4)))
        throw AutomationCallError(FromWide(member), AutomationFailure::WrongResult, DISP_E_TYPEMISMATCH,
                                  u"The member gave no whole number.");
    return result.get()->lVal;
}

double AutomationClient::Number(const wchar_t* member) const {
    UniqueVariant result;
    Get(member, {}, result);
    if (FAILED(::VariantChangeType(result.get(), result.get(), 0, VT_R8)))
        throw AutomationCallError(FromWide(member), AutomationFailure::WrongResult, DISP_E_TYPEMISMATCH, u"The member gave no number.");
    return result.get()->dblVal;
}

std::u16string AutomationClient::Text(const wchar_t* member) const {
    UniqueVariant result;
    Get(member, {}, result);
    if (FAILED(::VariantChangeType(result.get(), result.get(), 0, VT_BSTR)))
        throw AutomationCallError(FromWide(member), AutomationFailure::WrongResult, DISP_E_TYPEMISMATCH, u"The member gave no text.");
    return BstrText(result.get()->bstrVal);
}

bool AutomationClient::Bool(const wchar_t* member) const { return Int(member) != 0; }

void AutomationClient::Call(const wchar_t* member, AutomationArguments&& arguments) const {
    UniqueVariant result;
    Call(member, std::move(arguments), result);
}

AutomationClient AutomationClient::CallForObject(const wchar_t* member, AutomationArguments&& arguments) const {
    UniqueVariant result;
    Call(member, std::move(arguments), result);
    return ObjectOf(member, result);
}

void AutomationClient::PutInt(const wchar_t* member, std::int32_t value) const { Put(member, AutomationArguments().Int(value)); }

std::u16string BstrText(BSTR text) {
    return text ? std::u16string(reinterpret_cast<const char16_t*>(text), ::SysStringLen(text)) : std::u16string();
}

ComPtr<IDispatch> RunningObject(const CLSID& id) {
    ComPtr<IUnknown> running;
    ComPtr<IDispatch> dispatch;
    if (SUCCEEDED(::GetActiveObject(id, nullptr, running.put())) && running) running.query(IID_IDispatch, dispatch);
    return dispatch;
}

}  // namespace vx

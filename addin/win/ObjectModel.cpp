#include "addin/win/ObjectModel.h"

#include "common/Latin1Text.h"
#include "common/WinText.h"

namespace vx::addin {
namespace {

std::u16string MemberText(const wchar_t* member) { return FromWide(member); }

}  // namespace

ObjectModelError::ObjectModelError(std::u16string member, HRESULT code, std::u16string description)
    : std::runtime_error("automation error in " + NarrowToAscii(member, '?')),
      member_(std::move(member)),
      code_(code),
      description_(std::move(description)) {}

CallArguments::~CallArguments() {
    for (VARIANT& value : values) ::VariantClear(&value);
}

CallArguments&& CallArguments::Text(std::u16string_view text) && {
    VARIANT value;
    ::VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = ::SysAllocStringLen(reinterpret_cast<const wchar_t*>(text.data()), static_cast<UINT>(text.size()));
    if (!value.bstrVal) throw std::bad_alloc();
    values.push_back(value);
    return std::move(*this);
}

CallArguments&& CallArguments::Int(std::int32_t number) && {
    VARIANT value;
    ::VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = number;
    values.push_back(value);
    return std::move(*this);
}

CallArguments&& CallArguments::Bool(bool flag) && { return std::move(*this).Int(flag ? -1 : 0); }

HostObject HostObject::Borrow(IDispatch* object) {
    if (object) object->AddRef();
    return HostObject(ComPtr<IDispatch>(object));
}

void HostObject::Invoke(const wchar_t* member, WORD flags, CallArguments& arguments, VARIANT* result) const {
    if (!object_) throw ObjectModelError(MemberText(member), E_POINTER, u"There is no object to call.");
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(member);
    HRESULT hr = object_->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) throw ObjectModelError(MemberText(member), hr, u"The object has no member of this name.");
    // Invoke takes the arguments last to first.
    std::vector<VARIANT> reversed(arguments.values.rbegin(), arguments.values.rend());
    DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    DISPID putId = DISPID_PROPERTYPUT;
    if (flags & DISPATCH_PROPERTYPUT) {
        parameters.rgdispidNamedArgs = &putId;
        parameters.cNamedArgs = 1;
    }
    EXCEPINFO exception{};
    UINT argumentError = 0;
    hr = object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, result, &exception, &argumentError);
    if (hr == DISP_E_EXCEPTION && exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
    UniqueBstr source(exception.bstrSource), description(exception.bstrDescription), help(exception.bstrHelpFile);
    if (FAILED(hr)) {
        const HRESULT code = hr == DISP_E_EXCEPTION && exception.scode ? exception.scode : hr;
        throw ObjectModelError(MemberText(member), code, description ? FromWide(description.get()) : std::u16string());
    }
}

HostObject HostObject::Object(const wchar_t* member, CallArguments&& arguments) const {
    UniqueVariant result;
    Invoke(member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, arguments, result.put());
    if (result.get()->vt != VT_DISPATCH || !result.get()->pdispVal)
        throw ObjectModelError(MemberText(member), DISP_E_TYPEMISMATCH, u"The member gave no object.");
    IDispatch* object = result.get()->pdispVal;
    object->AddRef();
    return HostObject(ComPtr<IDispatch>(object));
}

std::int32_t HostObject::Int(const wchar_t* member, CallArguments&& arguments) const {
    UniqueVariant result;
    Invoke(member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, arguments, result.put());
    if (FAILED(::VariantChangeType(result.get(), result.get(), 0, VT_I4)))
        throw ObjectModelError(MemberText(member), DISP_E_TYPEMISMATCH, u"The member gave no whole number.");
    return result.get()->lVal;
}

double HostObject::Number(const wchar_t* member) const {
    UniqueVariant result;
    CallArguments none;
    Invoke(member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, none, result.put());
    if (FAILED(::VariantChangeType(result.get(), result.get(), 0, VT_R8)))
        throw ObjectModelError(MemberText(member), DISP_E_TYPEMISMATCH, u"The member gave no number.");
    return result.get()->dblVal;
}

std::u16string HostObject::Text(const wchar_t* member) const {
    UniqueVariant result;
    CallArguments none;
    Invoke(member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, none, result.put());
    if (FAILED(::VariantChangeType(result.get(), result.get(), 0, VT_BSTR)))
        throw ObjectModelError(MemberText(member), DISP_E_TYPEMISMATCH, u"The member gave no text.");
    const BSTR text = result.get()->bstrVal;
    return text ? std::u16string(reinterpret_cast<const char16_t*>(text), ::SysStringLen(text)) : std::u16string();
}

bool HostObject::Bool(const wchar_t* member) const { return Int(member) != 0; }

void HostObject::Call(const wchar_t* member, CallArguments&& arguments) const {
    UniqueVariant result;
    Invoke(member, DISPATCH_METHOD, arguments, result.put());
}

HostObject HostObject::CallForObject(const wchar_t* member, CallArguments&& arguments) const {
    UniqueVariant result;
    Invoke(member, DISPATCH_METHOD, arguments, result.put());
    if (result.get()->vt != VT_DISPATCH || !result.get()->pdispVal)
        throw ObjectModelError(MemberText(member), DISP_E_TYPEMISMATCH, u"The member gave no object.");
    IDispatch* object = result.get()->pdispVal;
    object->AddRef();
    return HostObject(ComPtr<IDispatch>(object));
}

void HostObject::PutInt(const wchar_t* member, std::int32_t value) const {
    CallArguments arguments;
    std::move(arguments).Int(value);
    Invoke(member, DISPATCH_PROPERTYPUT, arguments, nullptr);
}

}  // namespace vx::addin

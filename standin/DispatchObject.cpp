#include "standin/DispatchObject.h"

#include "common/WinText.h"
#include "standin/Journal.h"

namespace vx::standin {

HRESULT RaiseAutomationError(EXCEPINFO* info, HRESULT scode, const std::wstring& description) {
    if (!info) return scode;
    *info = EXCEPINFO{};
    info->bstrSource = ::SysAllocString(L"PowerPoint stand-in");
    info->bstrDescription = ::SysAllocString(description.c_str());
    info->scode = scode;
    return DISP_E_EXCEPTION;
}

HRESULT DispatchObject::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch) *out = static_cast<IDispatch*>(this);
    else *out = QueryExtra(iid);
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG DispatchObject::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT DispatchObject::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT DispatchObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT DispatchObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!names || !ids || count == 0) return E_INVALIDARG;
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    for (const DispatchMember& member : members_) {
        if (::_wcsicmp(member.name, names[0]) == 0) {
            ids[0] = member.id;
            break;
        }
    }
    if (ids[0] == DISPID_UNKNOWN) {
        hr = DISP_E_UNKNOWNNAME;
        JournalLine({u"fail", FromWide(names[0]), HresultText(hr)});
    } else if (count > 1) {
        hr = DISP_E_UNKNOWNNAME;  // the members take no named arguments
    }
    return hr;
}

const DispatchMember* DispatchObject::Find(DISPID id) const {
    for (const DispatchMember& member : members_)
        if (member.id == id) return &member;
    return nullptr;
}

HRESULT DispatchObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* exception, UINT* argumentError) {
    const DispatchMember* member = Find(id);
    if (!member) {
        JournalLine({u"fail", u"DISPID " + Decimal(id), HresultText(DISP_E_MEMBERNOTFOUND)});
        return DISP_E_MEMBERNOTFOUND;
    }
    CallArguments arguments;
    if (params)
        for (UINT i = params->cArgs; i > 0; --i) arguments.values.push_back(&params->rgvarg[i - 1]);

    std::u16string line = u"call\t" + FromWide(member->name) + u"\t" + DescribeFlags(flags);
    for (VARIANT* argument : arguments.values) line += u"\t" + DescribeArgument(*argument);
    JournalLine({line});

    HRESULT hr = S_OK;
    // As automation servers require: a property put names its value DISPID_PROPERTYPUT, and
    // nothing else names an argument.
    const bool isPut = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    const UINT named = params ? params->cNamedArgs : 0;
    const bool namedAsRequired =
        isPut ? named == 1 && params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT : named == 0;
    if (!(flags & member->allowedFlags)) hr = DISP_E_MEMBERNOTFOUND;
    else if (!namedAsRequired) hr = isPut ? DISP_E_PARAMNOTFOUND : DISP_E_NONAMEDARGS;
    else {
        if (result) ::VariantInit(result);
        if (argumentError) *argumentError = 0;
        try {
            hr = InvokeMember(id, flags, arguments, result, exception);
        } catch (...) {
            hr = RaiseAutomationError(exception, E_UNEXPECTED, L"The stand-in host failed inside the call.");
        }
    }
    if (hr == DISP_E_EXCEPTION && exception) JournalLine({u"fail", FromWide(member->name), HresultText(exception->scode)});
    else if (FAILED(hr)) JournalLine({u"fail", FromWide(member->name), HresultText(hr)});
    return hr;
}

}  // namespace vx::standin

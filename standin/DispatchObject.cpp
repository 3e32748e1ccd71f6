#include "standin/DispatchObject.h"

#include "common/IntegerSyntax.h"
#include "common/WinText.h"
#include "standin/Journal.h"

#include <algorithm>
#include <optional>

namespace vx::standin {
namespace {

const DispatchMember* Find(const MemberTable& table, DISPID id) {
    for (const DispatchMember& member : table.members)
        if (member.id == id) return &member;
    return nullptr;
}

std::u16string JournalName(const MemberTable& table, const wchar_t* member) {
    if (!table.className || !*table.className) return FromWide(member);
    return FromWide(table.className) + u"." + FromWide(member);
}

// Whether the FailCall setting names this call: it counts the calls of the member it names
// from the moment its value was last changed.
bool FailsByRequest(const std::u16string& name) {
    static std::u16string counting;
    static int calls = 0;
    const std::u16string setting = ReadSettings().failCall;
    if (setting != counting) {
        counting = setting;
        calls = 0;
    }
    if (setting.empty()) return false;
    const auto hash = setting.find(u'#');
    const std::u16string member = setting.substr(0, hash);
    const std::optional<std::int32_t> number =
        hash == std::u16string::npos ? 1 : ParseInteger(std::u16string_view(setting).substr(hash + 1), {false, HexPrefixes::None});
    const int wanted = number ? std::max(1, *number) : 1;
    if (_wcsicmp(AsWide(member), AsWide(name)) != 0) return false;
    return ++calls == wanted;
}

}  // namespace

HRESULT RaiseAutomationError(EXCEPINFO* info, HRESULT scode, const std::wstring& description) {
    if (!info) return scode;
    *info = EXCEPINFO{};
    info->bstrSource = ::SysAllocString(L"PowerPoint stand-in");
    info->bstrDescription = ::SysAllocString(description.c_str());
    info->scode = scode;
    return DISP_E_EXCEPTION;
}

HRESULT FindMemberIds(const MemberTable& table, LPOLESTR* names, UINT count, DISPID* ids) {
    if (!names || !ids || count == 0) return E_INVALIDARG;
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    for (const DispatchMember& member : table.members) {
        if (::_wcsicmp(member.name, names[0]) == 0) {
            ids[0] = member.id;
            break;
        }
    }
    if (ids[0] == DISPID_UNKNOWN) {
        hr = DISP_E_UNKNOWNNAME;
        JournalLine({FailKind(), JournalName(table, names[0]), HresultText(hr)});
    } else if (count > 1) {
        hr = DISP_E_UNKNOWNNAME;  // the members take no named arguments
    }
    return hr;
}

HRESULT InvokeJournalled(const MemberTable& table, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* exception, UINT* argumentError, const MemberBody& body) {
    const DispatchMember* member = Find(table, id);
    if (!member) {
        JournalLine({FailKind(), u"DISPID " + Decimal(id), HresultText(DISP_E_MEMBERNOTFOUND)});
        return DISP_E_MEMBERNOTFOUND;
    }
    CallArguments arguments;
    if (params)
        for (UINT i = params->cArgs; i > 0; --i) arguments.values.push_back(&params->rgvarg[i - 1]);

    const std::u16string name = JournalName(table, member->name);
    std::u16string line = std::u16string(CallKind()) + u"\t" + name + u"\t" + DescribeFlags(flags);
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
    else if (FailsByRequest(name)) hr = RaiseAutomationError(exception, E_FAIL, L"The stand-in host is set to fail this call (FailCall).");
    else {
        if (result) ::VariantInit(result);
        if (argumentError) *argumentError = 0;
        try {
            hr = body(id, flags, arguments, result, exception);
        } catch (...) {
            hr = RaiseAutomationError(exception, E_UNEXPECTED, L"The stand-in host failed inside the call.");
        }
    }
    if (hr == DISP_E_EXCEPTION && exception) JournalLine({FailKind(), name, HresultText(exception->scode)});
    else if (FAILED(hr)) JournalLine({FailKind(), name, HresultText(hr)});
    NoteCallEnded();
    return hr;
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
    return FindMemberIds(table_, names, count, ids);
}

HRESULT DispatchObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* exception, UINT* argumentError) {
    return InvokeJournalled(table_, id, flags, params, result, exception, argumentError,
                            [this](DISPID member, WORD how, const CallArguments& arguments, VARIANT* out, EXCEPINFO* error) {
                                return InvokeMember(member, how, arguments, out, error);
                            });
}

}  // namespace vx::standin

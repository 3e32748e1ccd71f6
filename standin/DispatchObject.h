#pragma once
// IUnknown and IDispatch for automation objects without a type library, shared by the stand-in
// host's objects and the tests' slide-show window. Each object names its members in a table:
// GetIDsOfNames looks names up there (ASCII case ignored; no named arguments), and Invoke checks
// a call as automation servers must before the object's member runs. A call record, given as a
// template argument, sees every call: the stand-in journals them, UnrecordedCall notes nothing.
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <atomic>
#include <cwchar>
#include <span>
#include <vector>

namespace vx {

struct DispatchMember {
    const wchar_t* name;
    DISPID id;
    WORD allowedFlags;  // DISPATCH_* bits the member answers to
};

// An object's members: `className` qualifies their names where calls are recorded
// ("Class.Member"); objects whose members go by their bare names leave it empty.
struct MemberTable {
    const wchar_t* className;
    std::span<const DispatchMember> members;

    const DispatchMember* Find(DISPID id) const {
        for (const DispatchMember& member : members)
            if (member.id == id) return &member;
        return nullptr;
    }
    const DispatchMember* Find(const wchar_t* name) const {
        for (const DispatchMember& member : members)
            if (::_wcsicmp(member.name, name) == 0) return &member;
        return nullptr;
    }
};

// The arguments of one Invoke, in call order (the reverse of rgvarg), without named ones
// except the value of a property put.
struct CallArguments {
    std::vector<VARIANT*> values;

    static CallArguments Of(const DISPPARAMS* params) {
        CallArguments arguments;
        if (params)
            for (UINT i = params->cArgs; i > 0; --i) arguments.values.push_back(&params->rgvarg[i - 1]);
        return arguments;
    }
    std::size_t size() const { return values.size(); }
    const VARIANT& operator[](std::size_t i) const { return *values[i]; }
};

// S_OK when the call may reach the member: its flags are among those the member answers to,
// and, as automation requires, a property put names its value DISPID_PROPERTYPUT and nothing
// else names an argument.
inline HRESULT CheckCall(const DispatchMember& member, WORD flags, const DISPPARAMS* params) {
    const bool isPut = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    const UINT named = params ? params->cNamedArgs : 0;
    const bool namedAsRequired = isPut ? named == 1 && params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT : named == 0;
    if (!(flags & member.allowedFlags)) return DISP_E_MEMBERNOTFOUND;
    if (!namedAsRequired) return isPut ? DISP_E_PARAMNOTFOUND : DISP_E_NONAMEDARGS;
    return S_OK;
}

// The call record of objects whose calls nobody follows; a member that throws fails the call
// with E_UNEXPECTED. A record is made when a call of a known member arrives, before it is checked.
struct UnrecordedCall {
    UnrecordedCall(const MemberTable&, const DispatchMember&, WORD, const CallArguments&) {}
    static void UnknownName(const MemberTable&, const wchar_t*) {}
    static void UnknownMember(DISPID) {}
    // A failure the call is given instead of running its member, or S_OK.
    HRESULT Refusal(EXCEPINFO*) const { return S_OK; }
    HRESULT MemberThrew(EXCEPINFO*) const { return E_UNEXPECTED; }
    void Ended(HRESULT, const EXCEPINFO*) const {}
};

// `Interface` is IDispatch or an interface derived from it whose own members the object
// implements; the members this class adds come after them in the vtable, so the interface's
// layout is kept. Objects start with one reference, the creator's.
template <class Interface = IDispatch, class CallRecord = UnrecordedCall>
class DispatchObject : public Interface {
public:
    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch) *out = static_cast<IDispatch*>(this);
        else *out = QueryExtra(iid);
        if (!*out) return E_NOINTERFACE;
        this->AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) LastReferenceReleased();
        return left;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return DISP_E_BADINDEX;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (!names || !ids || count == 0) return E_INVALIDARG;
        for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
        const DispatchMember* member = table_.Find(names[0]);
        if (!member) {
            try {
                CallRecord::UnknownName(table_, names[0]);
            } catch (...) {
                // the name is unknown all the same; only its record is missing
            }
            return DISP_E_UNKNOWNNAME;
        }
        ids[0] = member->id;
        return count > 1 ? DISP_E_UNKNOWNNAME : S_OK;  // the members take no named arguments
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argumentError) override {
        // No C++ error reaches the caller, who may be in another process. One while the arguments
        // or the call's record are made (an allocation failure) fails the call with E_UNEXPECTED,
        // as one of the member's own does unrecorded; once the call has its answer, a record
        // that cannot be written changes nothing of it.
        HRESULT hr = E_UNEXPECTED;
        try {
            const DispatchMember* member = table_.Find(id);
            if (!member) {
                hr = DISP_E_MEMBERNOTFOUND;
                CallRecord::UnknownMember(id);
            } else {
                const CallArguments arguments = CallArguments::Of(params);
                const CallRecord call(table_, *member, flags, arguments);
                HRESULT answer = CheckCall(*member, flags, params);
                if (SUCCEEDED(answer)) answer = call.Refusal(exception);
                if (SUCCEEDED(answer)) {
                    if (result) ::VariantInit(result);
                    if (argumentError) *argumentError = 0;
                    try {
                        answer = InvokeMember(id, flags, arguments, result, exception);
                    } catch (...) {
                        answer = call.MemberThrew(exception);
                    }
                }
                hr = answer;
                call.Ended(hr, exception);
            }
        } catch (...) {
        }
        return hr;
    }

protected:
    explicit DispatchObject(MemberTable table) : table_(table) {}
    virtual ~DispatchObject() = default;

    // Other interfaces the object offers besides IUnknown and IDispatch, or null.
    virtual void* QueryExtra(REFIID) { return nullptr; }
    // Runs a checked call of a member of the table; an object with an empty table has none.
    virtual HRESULT InvokeMember(DISPID, WORD, const CallArguments&, VARIANT*, EXCEPINFO*) { return DISP_E_MEMBERNOTFOUND; }
    // The end of an object made with new; an object that lives elsewhere frees nothing here.
    virtual void LastReferenceReleased() { delete this; }
    ULONG References() const { return references_; }

private:
    MemberTable table_;
    std::atomic<ULONG> references_{1};
};

}  // namespace vx

#pragma once
// Late-bound automation objects without a type library: each object names its members in a
// table, and every call it receives goes into the journal before the member runs.
#include <windows.h>
#include <oleauto.h>

#include <atomic>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vx::standin {

struct DispatchMember {
    const wchar_t* name;
    DISPID id;
    WORD allowedFlags;  // DISPATCH_* bits the member answers to
};

// The arguments of one Invoke, in call order (the reverse of rgvarg), without named ones
// except the value of a property put.
struct CallArguments {
    std::vector<VARIANT*> values;
    std::size_t size() const { return values.size(); }
    const VARIANT& operator[](std::size_t i) const { return *values[i]; }
};

// Fills EXCEPINFO (when the caller gave one) and returns DISP_E_EXCEPTION; without one the
// scode itself is returned.
HRESULT RaiseAutomationError(EXCEPINFO* info, HRESULT scode, const std::wstring& description);

// An object's members: `className` qualifies their names in the journal ("Class.Member"); the
// application's own objects, which the programs call, leave it empty, and their members are
// journalled by their bare names.
struct MemberTable {
    const wchar_t* className;
    std::span<const DispatchMember> members;
};

using MemberBody = std::function<HRESULT(DISPID id, WORD flags, const CallArguments& arguments, VARIANT* result,
                                         EXCEPINFO* exception)>;
// GetIDsOfNames over a member table, journalling names it does not know.
HRESULT FindMemberIds(const MemberTable& table, LPOLESTR* names, UINT count, DISPID* ids);
// Invoke over a member table: journals the call, checks flags and named arguments as automation
// servers must, fails the call when the FailCall setting names it, runs the body and journals
// a failure.
HRESULT InvokeJournalled(const MemberTable& table, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* exception, UINT* argumentError, const MemberBody& body);

class DispatchObject : public IDispatch {
public:
    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override;
    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argumentError) override;

protected:
    explicit DispatchObject(MemberTable table) : table_(table) {}
    virtual ~DispatchObject() = default;
    // Other interfaces the object offers besides IUnknown and IDispatch.
    virtual void* QueryExtra(REFIID) { return nullptr; }
    virtual HRESULT InvokeMember(DISPID id, WORD flags, const CallArguments& arguments, VARIANT* result,
                                 EXCEPINFO* exception) = 0;

private:
    MemberTable table_;
    std::atomic<ULONG> references_{1};
};

}  // namespace vx::standin

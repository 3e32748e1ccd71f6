#pragma once
// The stand-in's automation objects: standin/DispatchObject.h with every call they receive
// journalled before the member runs, and the FailCall setting able to fail any call by name.
#include "standin/DispatchObject.h"
#include "standin/Journal.h"

#include <string>

namespace vx::standin {

// Whether the FailCall setting names this call of the member "Class.Member": for the members
// reached through a vtable, which JournalledCall does not see.
bool FailsByRequest(const std::u16string& name);

// Fills EXCEPINFO (when the caller gave one) and returns DISP_E_EXCEPTION; without one the
// scode itself is returned.
HRESULT RaiseAutomationError(EXCEPINFO* info, HRESULT scode, const std::wstring& description);

// One call as the journal records it: a line when it arrives, and a failure line when it fails.
// Names the table does not know are journalled as failures.
class JournalledCall {
public:
    static void UnknownName(const MemberTable& table, const wchar_t* name);
    static void UnknownMember(DISPID id);

    JournalledCall(const MemberTable& table, const DispatchMember& member, WORD flags, const CallArguments& arguments);
    // The failure the FailCall setting asks of this call, or S_OK.
    HRESULT Refusal(EXCEPINFO* exception) const;
    HRESULT MemberThrew(EXCEPINFO* exception) const;
    void Ended(HRESULT hr, const EXCEPINFO* exception) const;

private:
    SettingsSnapshot settings_;  // first: the journal line and the FailCall check read them
    std::u16string name_;  // "Class.Member", or the bare member of the application's own objects
};

template <class Interface = IDispatch>
using JournalledObject = DispatchObject<Interface, JournalledCall>;

}  // namespace vx::standin

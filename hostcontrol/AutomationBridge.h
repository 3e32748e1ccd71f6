#pragma once
// Late-bound automation of the presentation host: attaching or creating its application object
// and invoking members through IDispatch with the argument encodings the add-in expects.
#include "common/AutomationClient.h"
#include "common/Raii.h"
#include "hostcontrol/AddInMacros.h"
#include "hostcontrol/ProgramError.h"

#include <optional>
#include <string>
#include <string_view>

namespace vx::hostcontrol {

// A failing automation call: the HRESULT, or the scode and description of the host's exception.
class AutomationError : public ProgramError {
public:
    AutomationError(HRESULT code, std::u16string message);
    HRESULT code() const noexcept { return code_; }

private:
    HRESULT code_;
};

// A member name the object does not know. Deliberately not an AutomationError: no guard
// catches it, so only the last-resort handler sees it.
class UnknownMemberError : public ProgramError {
public:
    UnknownMemberError(const wchar_t* member, HRESULT code);
};

// The host's object as the programs call it: the one late-bound client, in the thread's locale
// for names, with its failures turned into the programs' errors (UnknownMemberError for a name
// the host does not know, AutomationError for the rest).
class AutomationObject {
public:
    explicit AutomationObject(ComPtr<IDispatch> object);

    // DISPATCH_METHOD | DISPATCH_PROPERTYGET with no argument, into result.
    void Read(const wchar_t* member, UniqueVariant& result);
    // DISPATCH_METHOD with the arguments in call order, into result.
    void Call(const wchar_t* member, AutomationArguments&& arguments, UniqueVariant& result);
    // DISPATCH_PROPERTYPUT of a boolean true through the named argument DISPID_PROPERTYPUT.
    void PutTrue(const wchar_t* member);
    // Run with the package file name and the call's literal as macro text, then the call's
    // arguments, by value or by reference on the call's own variables; strings passed by
    // reference are copied back after the call.
    void RunMacro(const std::u16string& packageFile, MacroCall& call);

    IDispatch* get() const noexcept { return client_.get(); }

private:
    AutomationClient client_;
};

// CLSIDFromProgID("PowerPoint.Application").
std::optional<CLSID> HostClassId();
// The running host (GetActiveObject, then IDispatch); nothing when none can be attached.
std::optional<AutomationObject> AttachRunningHost();
// A host object from CoCreateInstance (in-process or local server); AutomationError on failure.
AutomationObject CreateHost();

// The object held by a result (nothing for an empty result); AutomationError when the result
// is not an object.
ComPtr<IDispatch> ResultObject(const VARIANT& result, const wchar_t* member);
// The result as text; AutomationError when it cannot be converted.
std::u16string ResultText(const VARIANT& result, const wchar_t* member);

}  // namespace vx::hostcontrol

#pragma once
// The stand-in host's settings (read anew at every call) and its journal: one UTF-8 line per
// event, fields separated by tabs, appended and flushed at once.
#include <windows.h>
#include <oleauto.h>

#include <optional>
#include <string>
#include <string_view>

namespace vx::standin {

struct HostSettings {
    std::u16string version = u"16.0";
    bool addInLoaded = true;     // false: the add-in is absent from AddIns
    bool addInUnloaded = false;  // listed in AddIns (registered) but not loaded
    bool addInAutoLoad = true;
    bool addInRegistered = true;
    std::optional<HRESULT> runFailure;
    DWORD runDelay = 0;  // milliseconds every Run waits before it does anything
    std::wstring journalPath;
    // "Class.Member#n": the n-th call of that member of the object model (counted from when
    // the value was set) fails with an automation error; empty: no call fails.
    std::u16string failCall;
};
HostSettings ReadSettings();
// Writes a number setting, as the add-in's Loaded, AutoLoad and Registered puts keep what they set.
void WriteSetting(const wchar_t* name, DWORD number);

// While one is alive, ReadSettings answers the settings as they were when the outermost one began:
// nothing changes them while the host's one thread answers a call, and the journal, the FailCall
// check and the add-in's own object-model calls would each read them again.
class SettingsSnapshot {
public:
    SettingsSnapshot();
    ~SettingsSnapshot();
    SettingsSnapshot(const SettingsSnapshot&) = delete;
    SettingsSnapshot& operator=(const SettingsSnapshot&) = delete;
};

// While one is alive, the calls that objects of the host receive come from the add-in (it runs
// inside Run) and are journalled as "model" and "model-fail" instead of "call" and "fail".
class AddInCallScope {
public:
    AddInCallScope();
    ~AddInCallScope();
    AddInCallScope(const AddInCallScope&) = delete;
    AddInCallScope& operator=(const AddInCallScope&) = delete;

private:
    SettingsSnapshot settings_;
};
std::u16string_view CallKind();
// Counts the calls the host's objects have finished.
void NoteCallEnded();
std::uint64_t CallsEnded();
std::u16string_view FailKind();

// Appends one line (fields joined by tabs) to the journal named by the settings, if any.
void JournalLine(std::initializer_list<std::u16string_view> fields);

// KIND=VALUE of one Invoke argument, e.g. BSTR|BYREF="x", I4=3, VARIANT|BYREF:BOOL=-1.
std::u16string DescribeArgument(const VARIANT& value);
// METHOD|PROPERTYGET, PROPERTYPUT, ...
std::u16string DescribeFlags(WORD flags);
// 0x80048240
std::u16string HresultText(HRESULT hr);

// The argument's value after following VT_BYREF and VT_VARIANT|VT_BYREF, converted.
std::optional<std::u16string> ArgumentText(const VARIANT& value);
std::optional<std::int32_t> ArgumentInt(const VARIANT& value);
std::optional<bool> ArgumentBool(const VARIANT& value);


}  // namespace vx::standin

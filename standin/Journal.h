#pragma once
// The stand-in host's settings (read anew at every call) and its journal: one UTF-8 line per
// event, fields separated by tabs, appended and flushed at once.
#include <windows.h>
#include <oleauto.h>

#include <optional>
#include <string>
#include <string_view>

namespace vx::standin {

inline constexpr wchar_t kSettingsKey[] = L"Software\\Lumenwald\\VistaplexStandIn";

struct HostSettings {
    std::u16string version = u"16.0";
    bool addInLoaded = true;
    std::optional<HRESULT> runFailure;
    std::wstring journalPath;
};
HostSettings ReadSettings();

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

std::u16string Decimal(long long value);

}  // namespace vx::standin

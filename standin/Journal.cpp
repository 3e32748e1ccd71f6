#include "standin/Journal.h"

#include "common/DecimalText.h"
#include "common/Product.h"
#include "common/Raii.h"
#include "common/WinText.h"
#include "standin/StandInCore.h"

#include <vector>

namespace vx::standin {
namespace {

// One value of the open settings key, of the kind `restriction` allows.
bool ReadValue(HKEY key, const wchar_t* name, DWORD restriction, void* data, DWORD& bytes) {
    return ::RegGetValueW(key, nullptr, name, restriction, nullptr, data, &bytes) == ERROR_SUCCESS;
}

// Settings are read at nearly every call the host receives, so a text is read into a buffer of
// a usual size first and its size asked for only when it is longer.
std::optional<std::wstring> ReadText(HKEY key, const wchar_t* name) {
    std::wstring text(MAX_PATH, L'\0');
    DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    LSTATUS status = ::RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ, nullptr, text.data(), &bytes);
    if (status == ERROR_MORE_DATA) {
        text.assign(bytes / sizeof(wchar_t) + 1, L'\0');
        bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        status = ::RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ, nullptr, text.data(), &bytes);
    }
    if (status != ERROR_SUCCESS) return std::nullopt;
    text.resize(::wcslen(text.c_str()));
    return text;
}

std::optional<DWORD> ReadNumber(HKEY key, const wchar_t* name) {
    DWORD value = 0, bytes = sizeof value;
    if (!ReadValue(key, name, RRF_RT_REG_DWORD, &value, bytes)) return std::nullopt;
    return value;
}

std::string ToUtf8(std::u16string_view text) {
    if (text.empty()) return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::u16string KindName(VARTYPE type) {
    std::u16string name;
    switch (type & VT_TYPEMASK) {
        case VT_EMPTY: name = u"EMPTY"; break;
        case VT_NULL: name = u"NULL"; break;
        case VT_I1: name = u"I1"; break;
        case VT_I2: name = u"I2"; break;
        case VT_I4: name = u"I4"; break;
        case VT_I8: name = u"I8"; break;
        case VT_UI1: name = u"UI1"; break;
        case VT_UI2: name = u"UI2"; break;
        case VT_UI4: name = u"UI4"; break;
        case VT_UI8: name = u"UI8"; break;
        case VT_INT: name = u"INT"; break;
        case VT_UINT: name = u"UINT"; break;
        case VT_R4: name = u"R4"; break;
        case VT_R8: name = u"R8"; break;
        case VT_CY: name = u"CY"; break;
        case VT_DATE: name = u"DATE"; break;
        case VT_BSTR: name = u"BSTR"; break;
        case VT_DISPATCH: name = u"DISPATCH"; break;
        case VT_ERROR: name = u"ERROR"; break;
        case VT_BOOL: name = u"BOOL"; break;
        case VT_VARIANT: name = u"VARIANT"; break;
        case VT_UNKNOWN: name = u"UNKNOWN"; break;
        case VT_DECIMAL: name = u"DECIMAL"; break;
        default: name = u"VT" + DecimalText(type & VT_TYPEMASK);
    }
    if (type & VT_ARRAY) name += u"|ARRAY";
    if (type & VT_BYREF) name += u"|BYREF";
    return name;
}

bool IsWholeNumber(VARTYPE type) {
    switch (type & VT_TYPEMASK) {
        case VT_I1: case VT_I2: case VT_I4: case VT_I8: case VT_UI1: case VT_UI2: case VT_UI4: case VT_UI8:
        case VT_INT: case VT_UINT: case VT_BOOL: case VT_ERROR:
            return true;
        default:
            return false;
    }
}

// The value of a variant that holds no VT_VARIANT|VT_BYREF: a decimal for whole numbers and
// booleans, else the text form in quotes.
std::u16string ValueText(const VARIANT& value) {
    UniqueVariant plain;
    if (FAILED(::VariantCopyInd(plain.get(), const_cast<VARIANT*>(&value)))) return u"\"\"";
    if ((plain.get()->vt & VT_ARRAY) == 0 && IsWholeNumber(plain.get()->vt)) {
        if (plain.get()->vt == VT_BOOL) return plain.get()->boolVal ? u"-1" : u"0";
        if (plain.get()->vt == VT_ERROR) return DecimalText(plain.get()->scode);
        UniqueVariant wide;
        if (SUCCEEDED(::VariantChangeType(wide.get(), plain.get(), 0, VT_I8))) return DecimalText(wide.get()->llVal);
    }
    if (plain.get()->vt == VT_DISPATCH || plain.get()->vt == VT_UNKNOWN) return u"\"(object)\"";
    UniqueVariant text;
    if (plain.get()->vt == VT_EMPTY || FAILED(::VariantChangeType(text.get(), plain.get(), 0, VT_BSTR)))
        return u"\"\"";
    return QuoteJournalText(FromWide(text.get()->bstrVal));
}

// Follows a VT_VARIANT|VT_BYREF to the variant it names (script clients pass those).
const VARIANT& Inner(const VARIANT& value) {
    if (value.vt == (VT_VARIANT | VT_BYREF) && value.pvarVal) return *value.pvarVal;
    return value;
}

std::optional<VARIANT*> Converted(const VARIANT& value, VARTYPE type, UniqueVariant& out) {
    UniqueVariant plain;
    if (FAILED(::VariantCopyInd(plain.get(), const_cast<VARIANT*>(&Inner(value))))) return std::nullopt;
    if (FAILED(::VariantChangeType(out.get(), plain.get(), 0, type))) return std::nullopt;
    return out.get();
}

}  // namespace

namespace {
// The host's objects live on its one thread.
int addInDepth = 0;
int snapshotDepth = 0;
std::optional<HostSettings> snapshot;
}  // namespace

HostSettings ReadSettings() {
    if (snapshot) return *snapshot;
    HostSettings settings;
    UniqueHkey key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, product::kStandInSettingsKey, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return settings;
    if (auto version = ReadText(key.get(), L"Version")) settings.version = FromWide(*version);
    if (auto loaded = ReadNumber(key.get(), L"AddInLoaded")) settings.addInLoaded = *loaded != 0;
    if (auto unloaded = ReadNumber(key.get(), L"AddInUnloaded")) settings.addInUnloaded = *unloaded != 0;
    if (auto autoLoad = ReadNumber(key.get(), L"AddInAutoLoad")) settings.addInAutoLoad = *autoLoad != 0;
    if (auto registered = ReadNumber(key.get(), L"AddInRegistered")) settings.addInRegistered = *registered != 0;
    if (auto failure = ReadText(key.get(), L"RunFailure"))
        if (auto scode = ParseScode(FromWide(*failure))) settings.runFailure = static_cast<HRESULT>(*scode);
    if (auto delay = ReadNumber(key.get(), L"RunDelay")) settings.runDelay = *delay;
    if (auto journal = ReadText(key.get(), L"Journal")) settings.journalPath = *journal;
    if (auto failCall = ReadText(key.get(), L"FailCall")) settings.failCall = FromWide(*failCall);
    return settings;
}

void WriteSetting(const wchar_t* name, DWORD number) {
    ::RegSetKeyValueW(HKEY_CURRENT_USER, product::kStandInSettingsKey, name, REG_DWORD, &number, sizeof number);
}

namespace {
std::uint64_t callsEnded = 0;
}  // namespace

SettingsSnapshot::SettingsSnapshot() {
    if (snapshotDepth++ == 0) snapshot = ReadSettings();
}
SettingsSnapshot::~SettingsSnapshot() {
    if (--snapshotDepth == 0) snapshot.reset();
}

AddInCallScope::AddInCallScope() { ++addInDepth; }
AddInCallScope::~AddInCallScope() { --addInDepth; }
void NoteCallEnded() { ++callsEnded; }
std::uint64_t CallsEnded() { return callsEnded; }
std::u16string_view CallKind() { return addInDepth > 0 ? u"model" : u"call"; }
std::u16string_view FailKind() { return addInDepth > 0 ? u"model-fail" : u"fail"; }

void JournalLine(std::initializer_list<std::u16string_view> fields) {
    const std::wstring path = ReadSettings().journalPath;
    if (path.empty()) return;
    std::u16string line;
    for (std::u16string_view field : fields) {
        if (!line.empty()) line += u'\t';
        line += field;
    }
    line += u'\n';
    const std::string utf8 = ToUtf8(line);
    UniqueFileHandle file(::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    DWORD written = 0;
    ::WriteFile(file.get(), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    ::FlushFileBuffers(file.get());
}

std::u16string DescribeArgument(const VARIANT& value) {
    if (value.vt == (VT_VARIANT | VT_BYREF)) {
        const VARIANT& inner = Inner(value);
        return u"VARIANT|BYREF:" + KindName(inner.vt) + u"=" + ValueText(inner);
    }
    return KindName(value.vt) + u"=" + ValueText(value);
}

std::u16string DescribeFlags(WORD flags) {
    std::u16string text;
    const auto add = [&](WORD bit, std::u16string_view name) {
        if (!(flags & bit)) return;
        if (!text.empty()) text += u'|';
        text += name;
    };
    add(DISPATCH_METHOD, u"METHOD");
    add(DISPATCH_PROPERTYGET, u"PROPERTYGET");
    add(DISPATCH_PROPERTYPUT, u"PROPERTYPUT");
    add(DISPATCH_PROPERTYPUTREF, u"PROPERTYPUTREF");
    return text;
}

std::u16string HresultText(HRESULT hr) {
    wchar_t text[16];
    ::swprintf(text, 16, L"0x%08lX", static_cast<unsigned long>(hr));
    return FromWide(text);
}

std::optional<std::u16string> ArgumentText(const VARIANT& value) {
    UniqueVariant text;
    auto converted = Converted(value, VT_BSTR, text);
    if (!converted) return std::nullopt;
    return FromWide((*converted)->bstrVal);
}

std::optional<std::int32_t> ArgumentInt(const VARIANT& value) {
    UniqueVariant number;
    auto converted = Converted(value, VT_I4, number);
    if (!converted) return std::nullopt;
    return (*converted)->lVal;
}

std::optional<bool> ArgumentBool(const VARIANT& value) {
    UniqueVariant flag;
    auto converted = Converted(value, VT_BOOL, flag);
    if (!converted) return std::nullopt;
    return (*converted)->boolVal != VARIANT_FALSE;
}

}  // namespace vx::standin

#include "setup/WinRegistry.h"

#include "common/Raii.h"
#include "common/WinText.h"

namespace vx::setup {
namespace {

UniqueHkey OpenKey(HKEY root, const std::u16string& key, REGSAM access) {
    UniqueHkey opened;
    if (::RegOpenKeyExW(root, AsWide(key), 0, access, opened.put()) != ERROR_SUCCESS) opened.reset();
    return opened;
}

std::optional<RegistryData> ReadValue(HKEY key, const wchar_t* name) {
    // The value may grow between asking for its size and reading it; ask again then.
    for (;;) {
        DWORD type = 0, size = 0;
        if (::RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
        if (type == REG_DWORD) {
            DWORD number = 0;
            size = sizeof number;
            if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size) != ERROR_SUCCESS ||
                type != REG_DWORD)
                return std::nullopt;
            return RegistryData{static_cast<std::uint32_t>(number)};
        }
        if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
        std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
        DWORD readSize = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        const LSTATUS status =
            ::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &readSize);
        if (status == ERROR_MORE_DATA) continue;
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
        return RegistryData{FromWide(data.c_str())};  // cut at the first NUL
    }
}

bool SetValue(HKEY key, const RegistryValue& value) {
    if (const auto* number = std::get_if<std::uint32_t>(&value.data)) {
        const DWORD data = *number;
        return ::RegSetValueExW(key, AsWide(value.name), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                                sizeof data) == ERROR_SUCCESS;
    }
    const auto& text = std::get<std::u16string>(value.data);
    return ::RegSetValueExW(key, AsWide(value.name), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>((text.size() + 1) * sizeof(char16_t))) == ERROR_SUCCESS;
}

bool IsEmpty(HKEY root, const std::u16string& key) {
    UniqueHkey opened = OpenKey(root, key, KEY_QUERY_VALUE | KEY_WOW64_64KEY);
    DWORD subkeys = 0, values = 0;
    return opened && ::RegQueryInfoKeyW(opened.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                                        nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
           subkeys == 0 && values == 0;
}

bool Apply(HKEY root, const RegistryChange& change) {
    switch (change.kind) {
    case RegistryChange::Kind::SetValues: {
        UniqueHkey key;
        if (::RegCreateKeyExW(root, AsWide(change.key), 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr,
                              key.put(), nullptr) != ERROR_SUCCESS)
            return false;
        bool all = true;
        for (const RegistryValue& value : change.values) all = SetValue(key.get(), value) && all;
        return all;
    }
    case RegistryChange::Kind::DeleteKey: {
        const LSTATUS status = ::RegDeleteKeyExW(root, AsWide(change.key), KEY_WOW64_64KEY, 0);
        return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    case RegistryChange::Kind::DeleteKeyIfEmpty:
        // A key that holds anything stays, and that is no failure.
        if (IsEmpty(root, change.key)) ::RegDeleteKeyExW(root, AsWide(change.key), KEY_WOW64_64KEY, 0);
        return true;
    }
    return false;
}

}  // namespace

KeyValues ReadKeyValues(HKEY root, const std::u16string& key) {
    UniqueHkey opened = OpenKey(root, key, KEY_QUERY_VALUE | KEY_WOW64_64KEY);
    if (!opened) return std::nullopt;
    std::vector<RegistryValue> values;
    for (std::u16string_view name : kReadValueNames) {
        const std::u16string text(name);
        if (auto data = ReadValue(opened.get(), AsWide(text))) values.push_back({text, std::move(*data)});
    }
    return values;
}

bool ApplyChanges(HKEY root, const std::vector<RegistryChange>& changes) {
    bool all = true;
    for (const RegistryChange& change : changes) all = Apply(root, change) && all;
    return all;
}

std::vector<std::u16string> SubkeyNames(HKEY root, const std::u16string& key, REGSAM view) {
    std::vector<std::u16string> names;
    UniqueHkey opened = OpenKey(root, key, KEY_ENUMERATE_SUB_KEYS | view);
    if (!opened) return names;
    wchar_t name[256];  // the longest key name the registry allows is 255 characters
    for (DWORD index = 0;; ++index) {
        DWORD length = static_cast<DWORD>(std::size(name));
        if (::RegEnumKeyExW(opened.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.push_back(FromWide(name));
    }
    return names;
}

std::optional<std::u16string> ReadTextValue(HKEY root, const std::u16string& key, const wchar_t* name, REGSAM view) {
    UniqueHkey opened = OpenKey(root, key, KEY_QUERY_VALUE | view);
    if (!opened) return std::nullopt;
    auto data = ReadValue(opened.get(), name);
    if (!data) return std::nullopt;
    if (auto* text = std::get_if<std::u16string>(&*data)) return std::move(*text);
    return std::nullopt;
}

}  // namespace vx::setup

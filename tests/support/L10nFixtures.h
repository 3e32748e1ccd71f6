#pragma once
// Fixtures of the catalogue tests: the registry value "InstallPath" set for one test and put
// back afterwards, and a temporary folder of catalogue files removed afterwards.
#include "common/Product.h"
#include "common/Raii.h"

#include <windows.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vx::test {

// The value in one registry view (0: this process's own, or KEY_WOW64_32KEY / KEY_WOW64_64KEY);
// whatever it held before, or its absence, comes back when the fixture ends.
class InstallPathValue {
public:
    explicit InstallPathValue(REGSAM view = 0) {
        if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, product::kInstallKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE | view,
                              nullptr, key_.put(), nullptr) != ERROR_SUCCESS)
            throw std::runtime_error("cannot open the product key");
        DWORD type = 0, size = 0;
        if (::RegQueryValueExW(key_.get(), product::kInstallPathValue, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
            std::vector<BYTE> data(size);
            ::RegQueryValueExW(key_.get(), product::kInstallPathValue, nullptr, &type, data.data(), &size);
            saved_ = Saved{type, std::move(data)};
        }
    }
    InstallPathValue(const InstallPathValue&) = delete;
    InstallPathValue& operator=(const InstallPathValue&) = delete;
    ~InstallPathValue() {
        if (saved_)
            SetRaw(saved_->type, saved_->data.data(), static_cast<DWORD>(saved_->data.size()));
        else
            Remove();
    }

    void SetRaw(DWORD type, const void* data, DWORD size) {
        ::RegSetValueExW(key_.get(), product::kInstallPathValue, 0, type, static_cast<const BYTE*>(data), size);
    }
    // The text with its NUL, as a program that writes the value stores it.
    void SetText(const std::wstring& text, DWORD type = REG_SZ) {
        SetRaw(type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    void Remove() { ::RegDeleteValueW(key_.get(), product::kInstallPathValue); }

private:
    struct Saved {
        DWORD type;
        std::vector<BYTE> data;
    };
    UniqueHkey key_;
    std::optional<Saved> saved_;
};

// A new folder below the temporary folder, removed with everything in it (attributes cleared).
class TempFolder {
public:
    TempFolder() {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        path_ = std::wstring(temp) + L"vx-l10n-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                std::to_wstring(::GetTickCount64());
        if (!::CreateDirectoryW(path_.c_str(), nullptr)) throw std::runtime_error("cannot create a temporary folder");
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() { RemoveTree(path_); }

    const std::wstring& path() const { return path_; }
    std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

    void Write(const std::wstring& name, const std::string& bytes, DWORD attributes = FILE_ATTRIBUTE_NORMAL) const {
        UniqueFileHandle file(::CreateFileW((*this / name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) throw std::runtime_error("cannot write a fixture file");
        DWORD written = 0;
        ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        file.reset();
        ::SetFileAttributesW((*this / name).c_str(), attributes);
    }
    void MakeFolder(const std::wstring& name) const { ::CreateDirectoryW((*this / name).c_str(), nullptr); }

private:
    static void RemoveTree(const std::wstring& folder) {
        WIN32_FIND_DATAW found{};
        UniqueFindHandle search(::FindFirstFileW((folder + L"\\*").c_str(), &found));
        if (search) {
            do {
                const std::wstring name = found.cFileName;
                if (name == L"." || name == L"..") continue;
                const std::wstring path = folder + L"\\" + name;
                ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(path);
                else
                    ::DeleteFileW(path.c_str());
            } while (::FindNextFileW(search.get(), &found));
        }
        search.reset();
        ::RemoveDirectoryW(folder.c_str());
    }

    std::wstring path_;
};

}  // namespace vx::test

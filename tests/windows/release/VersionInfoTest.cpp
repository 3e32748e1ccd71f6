// Every shipped binary carries the project's version resource: product, company, one version
// number, its own description and original file name.
#include "common/Latin1Text.h"
#include "common/Raii.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cwctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::wstring BinFolder() {
    wchar_t path[MAX_PATH];
    const DWORD n = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

class VersionBlock {
public:
    explicit VersionBlock(const std::wstring& file) {
        DWORD ignored = 0;
        const DWORD size = ::GetFileVersionInfoSizeW(file.c_str(), &ignored);
        if (size == 0) return;
        data_.resize(size);
        if (!::GetFileVersionInfoW(file.c_str(), 0, size, data_.data())) data_.clear();
    }
    bool present() const { return !data_.empty(); }

    std::wstring String(const wchar_t* name) const {
        void* value = nullptr;
        UINT length = 0;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        if (!::VerQueryValueW(data_.data(), path.c_str(), &value, &length) || length == 0) return L"<missing>";
        return std::wstring(static_cast<const wchar_t*>(value));
    }

    const VS_FIXEDFILEINFO* Fixed() const {
        void* value = nullptr;
        UINT length = 0;
        if (!::VerQueryValueW(data_.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) return nullptr;
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }

private:
    std::vector<unsigned char> data_;
};

struct Binary {
    const wchar_t* file;
    const wchar_t* description;
    DWORD fileType;
};

void PrintTo(const Binary& binary, std::ostream* os) {
    for (const wchar_t* c = binary.file; *c; ++c) *os << static_cast<char>(*c);
}

// The binaries of this build that declare a version resource, with the description declared.
const Binary kBinaries[] = {VX_RELEASE_BINARIES};

class VersionResource : public testing::TestWithParam<Binary> {};

TEST_P(VersionResource, NamesProductCompanyVersionAndFile) {
    const Binary& binary = GetParam();
    const VersionBlock block(BinFolder() + binary.file);
    ASSERT_TRUE(block.present()) << "no version resource in " << testing::PrintToString(std::wstring(binary.file));
    EXPECT_EQ(block.String(L"ProductName"), L"Vistaplex");
    EXPECT_EQ(block.String(L"CompanyName"), L"Lumenwald");
    EXPECT_EQ(block.String(L"FileVersion"), vx::WidenLatin1<wchar_t>(VX_EXPECTED_VERSION));
    EXPECT_EQ(block.String(L"ProductVersion"), vx::WidenLatin1<wchar_t>(VX_EXPECTED_VERSION));
    EXPECT_EQ(block.String(L"OriginalFilename"), binary.file);
    EXPECT_EQ(block.String(L"FileDescription"), binary.description);

    const VS_FIXEDFILEINFO* fixed = block.Fixed();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(VX_EXPECTED_MINOR, VX_EXPECTED_MAJOR)));
    EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(0, VX_EXPECTED_PATCH)));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwFileType, binary.fileType);
}

std::string TestName(const testing::TestParamInfo<Binary>& info) {
    std::string name;
    for (const wchar_t* c = info.param.file; *c && *c != L'.'; ++c) name += std::iswalnum(*c) ? static_cast<char>(*c) : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, VersionResource, testing::ValuesIn(kBinaries), TestName);

// The add-in core's plain export that the package's loader and the self-check compare with the
// version they were built as: the project's version and its NUL, or 0 and an untouched buffer.
TEST(AddInCoreVersion, ExportGivesTheProjectVersionWhenItFits) {
    const vx::UniqueModule core(::LoadLibraryW((BinFolder() + L"VistaplexAddIn.dll").c_str()));
    ASSERT_NE(core.get(), nullptr);
    using VersionFn = std::int32_t (*)(wchar_t*, std::int32_t);
    const auto version = reinterpret_cast<VersionFn>(reinterpret_cast<void*>(::GetProcAddress(core.get(), "VistaplexAddInVersion")));
    ASSERT_NE(version, nullptr);
    const std::wstring expected = vx::WidenLatin1<wchar_t>(VX_EXPECTED_VERSION);
    const auto size = static_cast<std::int32_t>(expected.size());
    const struct {
        std::int32_t capacity;
        bool fits;
    } cases[] = {{64, true}, {size + 1, true}, {size, false}, {0, false}};
    for (const auto& c : cases) {
        std::wstring buffer(64, L'#');
        const std::int32_t length = version(buffer.data(), c.capacity);
        if (c.fits) {
            EXPECT_EQ(length, size) << c.capacity;
            EXPECT_EQ(buffer.substr(0, expected.size() + 1), expected + L'\0') << c.capacity;
        } else {
            EXPECT_EQ(length, 0) << c.capacity;
            EXPECT_EQ(buffer, std::wstring(64, L'#')) << c.capacity;
        }
    }
}

}  // namespace

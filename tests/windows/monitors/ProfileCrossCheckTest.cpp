// The library's INI reader against the system's GetPrivateProfileStringW on the same files.
#include "library/monitors/ProfileFile.h"
#include "tests/native/monitors/ProfileLookupCases.h"

#include "common/Latin1Text.h"
#include "common/Raii.h"
#include "common/WinText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <tuple>
#include <vector>

using namespace vx::monitors;
using vx::test::LookupCase;

namespace {

// Each case as ANSI bytes and as UTF-16 LE after its byte-order mark. Wine decodes a UTF-8
// byte-order mark, which Windows reads as ANSI text: those ANSI files are left out.
std::vector<std::tuple<LookupCase, bool>> CrossCheckCases() {
    std::vector<std::tuple<LookupCase, bool>> cases;
    for (const LookupCase& c : vx::test::ProfileLookupCases) {
        if (c.sameUnderWine) cases.emplace_back(c, false);
        cases.emplace_back(c, true);
    }
    return cases;
}

// One process for the whole table: every case is its own file.
void ExpectSameAsTheSystem(const LookupCase& c, bool utf16, int index) {
    SCOPED_TRACE(std::string(c.name) + (utf16 ? " (UTF-16)" : " (ANSI)"));
    const std::string ansi(c.text);
    std::string bytes = ansi;
    if (utf16) {
        bytes.assign("\xFF\xFE", 2);
        for (char byte : ansi) bytes += {byte, '\0'};  // the case texts are Latin-1
    }

    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    // A file name of its own per case: the system caches profiles by name.
    const std::wstring path = std::wstring(folder) + L"vx-profile-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                              std::to_wstring(index) + L".ini";
    {
        vx::UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(file);
        DWORD written = 0;
        ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    constexpr wchar_t Missing[] = L"<missing>";
    wchar_t systemValue[2048] = {};
    ::GetPrivateProfileStringW(vx::WidenLatin1<wchar_t>(c.section).c_str(), vx::WidenLatin1<wchar_t>(c.key).c_str(), Missing,
                               systemValue, 2048, path.c_str());
    ::DeleteFileW(path.c_str());

    const std::optional<std::u16string> ours =
        ProfileFile::Parse(DecodeProfileBytes(bytes)).ReadString(vx::WidenLatin1(c.section), vx::WidenLatin1(c.key));
    EXPECT_EQ(vx::ToWide(ours.value_or(u"<missing>")), std::wstring(systemValue));
}

TEST(ProfileCrossCheck, TheReaderAgreesWithTheSystemOnEveryCase) {
    int index = 0;
    for (const auto& [c, utf16] : CrossCheckCases()) ExpectSameAsTheSystem(c, utf16, index++);
}

}  // namespace

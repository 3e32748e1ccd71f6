// VistaplexUserSetup and VistaplexCheck as a user runs them: the per-user step writes and removes
// this user's registration in the real registry, and the self-check reports, in its box, what it
// finds for the installation beside the tests (InstallPath set to this folder), PowerPoint's
// program as App Paths names it, and the running stand-in host, "registered but not loaded" included.
#include "common/Product.h"
#include "common/Raii.h"
#include "common/Version.h"
#include "tests/support/L10nFixtures.h"
#include "tests/windows/tools/ProgramRun.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

constexpr wchar_t kAppPathKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\powerpnt.exe";
constexpr wchar_t kCaption[] = L"Vistaplex Check";
const std::wstring kParagraph = L"\r\n\r\n";

std::wstring Header() {
    const std::string version = vx::ProductVersion();
    return L"Vistaplex " + std::wstring(version.begin(), version.end()) + L": check for this user";
}
const std::wstring kAllHold = L"Everything Vistaplex needs is in place.";
const std::wstring kHostNotRunning =
    L"PowerPoint is not running, so whether it loads the add-in was not checked. Start PowerPoint and run this check "
    L"again.";
const std::wstring kNotLoaded =
    L"PowerPoint lists the Vistaplex add-in but has not loaded it. Most likely its macros are disabled (File > Options "
    L"> Trust Center > Trust Center Settings > Macro Settings), or the add-in is unticked in PowerPoint's add-in list "
    L"(File > Options > Add-ins, Manage: PowerPoint Add-ins).";
const std::wstring kNotRegistered =
    L"The add-in is not registered for this user, so PowerPoint does not load it. Sign out of Windows and sign in "
    L"again (Vistaplex registers itself for each user at sign-in), or run \"VistaplexUserSetup.exe /register\" in the "
    L"installation folder.";

bool KeyExists(const std::wstring& key) {
    UniqueHkey opened;
    return ::RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, opened.put()) == ERROR_SUCCESS;
}

DWORD NumberValue(const std::wstring& key, const wchar_t* name) {
    DWORD value = 0, size = sizeof value;
    ::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size);
    return value;
}

class SelfCheckPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = BinaryFolder() + L"\\VistaplexHost.exe";
        if (!FileExists(host_)) GTEST_SKIP() << "VistaplexHost.exe is not built beside the tests";
        ASSERT_EQ(support::RunToEnd(L"\"" + host_ + L"\" /regserver"), 0u);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, product::kStandInSettingsKey);
        installPath_.emplace(KEY_WOW64_64KEY);
        installPath_->SetText(BinaryFolder());
        SetAppPath(host_);
        ASSERT_EQ(RunProgram(L"VistaplexUserSetup.exe", L"/register").exitCode, 0u);
    }
    void TearDown() override {
        if (host_.empty() || !FileExists(host_)) return;
        support::RunToEnd(L"\"" + host_ + L"\" /stop");
        ::RegDeleteTreeW(HKEY_CURRENT_USER, product::kStandInSettingsKey);
        EXPECT_EQ(RunProgram(L"VistaplexUserSetup.exe", L"/remove").exitCode, 0u);
        ::RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kAppPathKey, KEY_WOW64_64KEY, 0);
        installPath_.reset();
    }

    static void SetAppPath(const std::wstring& program) {
        ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, kAppPathKey, nullptr, REG_SZ, program.c_str(),
                          static_cast<DWORD>((program.size() + 1) * sizeof(wchar_t)));
    }

    // The self-check's one box: its text, and the exit code.
    std::pair<std::wstring, DWORD> Check() {
        const ProgramResult result = RunProgram(L"VistaplexCheck.exe", L"");
        EXPECT_EQ(result.boxes.size(), 1u);
        if (result.boxes.empty()) return {L"<no box>", result.exitCode};
        EXPECT_EQ(result.boxes[0].caption, kCaption);
        return {result.boxes[0].text, result.exitCode};
    }

    std::wstring host_;
    std::optional<InstallPathValue> installPath_;
};

TEST_F(SelfCheckPrograms, RegisteredInstallationWithPowerPointClosed) {
    const auto [text, exitCode] = Check();
    EXPECT_EQ(Utf8(text), Utf8(Header() + kParagraph + kAllHold + kParagraph + kHostNotRunning));
    EXPECT_EQ(exitCode, 0u);
}

TEST_F(SelfCheckPrograms, RunningHostWithTheAddInLoaded) {
    ASSERT_TRUE(StartHostByHand(host_));
    const auto [text, exitCode] = Check();
    EXPECT_EQ(Utf8(text), Utf8(Header() + kParagraph + kAllHold));
    EXPECT_EQ(exitCode, 0u);
}

TEST_F(SelfCheckPrograms, RunningHostWithTheAddInRegisteredButNotLoaded) {
    SetUserNumber(product::kStandInSettingsKey, L"AddInUnloaded", 1);
    ASSERT_TRUE(StartHostByHand(host_));
    const auto [text, exitCode] = Check();
    EXPECT_EQ(Utf8(text), Utf8(Header() + kParagraph + kNotLoaded));
    EXPECT_EQ(exitCode, 1u);
}

TEST_F(SelfCheckPrograms, RegisteringTwiceWritesTheSameAndRemovingLeavesNothingOfOurs) {
    ASSERT_EQ(RunProgram(L"VistaplexUserSetup.exe", L"/register").exitCode, 0u);
    for (const wchar_t* version : {L"14.0", L"15.0", L"16.0"}) {
        const std::wstring powerPoint = std::wstring(L"Software\\Microsoft\\Office\\") + version + L"\\PowerPoint";
        EXPECT_EQ(NumberValue(powerPoint + L"\\AddIns\\Vistaplex", L"AutoLoad"), 0xFFFFFFFFu);
        EXPECT_TRUE(KeyExists(powerPoint + L"\\Security\\Trusted Locations\\Vistaplex"));
    }
    ASSERT_EQ(RunProgram(L"VistaplexUserSetup.exe", L"/remove").exitCode, 0u);
    EXPECT_FALSE(KeyExists(L"Software\\Microsoft\\Office\\16.0\\PowerPoint\\AddIns\\Vistaplex"));
    EXPECT_FALSE(KeyExists(L"Software\\Microsoft\\Office\\14.0"));

    const std::wstring folder = BinaryFolder();
    const auto [text, exitCode] = Check();
    EXPECT_EQ(Utf8(text), Utf8(Header() + kParagraph + kNotRegistered + kParagraph + L"The folder \"" + folder +
                                L"\" is not a trusted location of PowerPoint, so PowerPoint may disable the add-in's "
                                L"macros. Sign out of Windows and sign in again; if group policy manages trusted "
                                L"locations here, ask your administrator to trust the folder (see Installation in the "
                                L"user guide)." +
                                kParagraph + kHostNotRunning));
    EXPECT_EQ(exitCode, 1u);
}

TEST_F(SelfCheckPrograms, ThirtyTwoBitPowerPoint) {
    wchar_t windows[MAX_PATH] = {};
    ::GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring program = std::wstring(windows) + L"\\syswow64\\notepad.exe";
    if (!FileExists(program)) GTEST_SKIP() << "no 32-bit program in this prefix";
    SetAppPath(program);
    const auto [text, exitCode] = Check();
    EXPECT_EQ(Utf8(text), Utf8(Header() + kParagraph + L"PowerPoint on this computer (\"" + program +
                                L"\") is a 32-bit program. Vistaplex needs the 64-bit edition of Office." + kParagraph +
                                kHostNotRunning));
    EXPECT_EQ(exitCode, 1u);
}

}  // namespace
}  // namespace vx::test

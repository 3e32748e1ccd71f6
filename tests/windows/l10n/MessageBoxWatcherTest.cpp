// The shared message box watcher: boxes of this process and of another one, read back from the
// screen with caption, text, buttons and icon, and closed by pressing a button.
#include "common/Raii.h"
#include "support/ProcessRunner.h"
#include "tests/support/MessageBoxWatcher.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace vx::test;

namespace {

struct BoxCase {
    UINT flags;
    MessageBoxIcon icon;
    std::vector<int> buttons;
    int press;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << "flags " << c.flags << " press " << c.press; }

class OwnProcessBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(OwnProcessBox, IsReadAndAnsweredWithThePressedButton) {
    const BoxCase& c = GetParam();
    MessageBoxWatcher watcher({::GetCurrentProcessId(), L"Watcher caption"}, c.press);
    const int result = ::MessageBoxW(nullptr, L"Line one\nLine two", L"Watcher caption", c.flags);

    EXPECT_EQ(result, c.press);
    EXPECT_TRUE(watcher.Pressed());
    const auto& box = watcher.Result();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->caption, L"Watcher caption");
    EXPECT_EQ(box->text, L"Line one\nLine two");
    EXPECT_EQ(box->ButtonIds(), c.buttons);
    EXPECT_EQ(box->icon, c.icon);
    EXPECT_EQ(box->processId, ::GetCurrentProcessId());
}

INSTANTIATE_TEST_SUITE_P(
    Styles, OwnProcessBox,
    ::testing::Values(BoxCase{MB_OK, MessageBoxIcon::None, {IDOK}, IDOK},
                      BoxCase{MB_YESNO | MB_ICONERROR, MessageBoxIcon::Error, {IDYES, IDNO}, IDNO},
                      BoxCase{MB_YESNO | MB_ICONQUESTION, MessageBoxIcon::Question, {IDYES, IDNO}, IDYES},
                      BoxCase{MB_OKCANCEL | MB_ICONWARNING, MessageBoxIcon::Warning, {IDOK, IDCANCEL}, IDCANCEL},
                      BoxCase{MB_RETRYCANCEL | MB_ICONINFORMATION, MessageBoxIcon::Information, {IDRETRY, IDCANCEL},
                              IDRETRY}));

DWORD RunHelperBox(const std::wstring& arguments, MessageBoxWatcher& watcher) {
    const vx::UniqueHandle process = vx::support::StartProgram(L"vx_l10n_helper.exe box " + arguments);
    if (!process) return 1000;
    (void)watcher.Result();
    return vx::support::WaitForExit(process.get(), 30000, 999).value_or(999);
}

struct OtherCase {
    UINT flags;
    MessageBoxIcon icon;
};

void PrintTo(const OtherCase& c, std::ostream* os) { *os << "icon flags " << c.flags; }

class OtherProcessBox : public ::testing::TestWithParam<OtherCase> {};

TEST_P(OtherProcessBox, IsReadFromTheScreenIconIncluded) {
    const OtherCase& c = GetParam();
    MessageBoxWatcher watcher({0, L"From the helper"}, IDYES);
    const DWORD exitCode =
        RunHelperBox(std::to_wstring(MB_YESNO | c.flags) + L" \"From the helper\" \"Another process\"", watcher);

    EXPECT_EQ(exitCode, static_cast<DWORD>(IDYES));
    const auto& box = watcher.Result();
    ASSERT_TRUE(box.has_value());
    EXPECT_NE(box->processId, ::GetCurrentProcessId());
    EXPECT_EQ(box->text, L"Another process");
    ASSERT_EQ(box->buttons.size(), 2u);
    EXPECT_EQ(box->buttons[0].id, IDYES);
    EXPECT_EQ(box->buttons[0].text, L"&Yes");
    EXPECT_EQ(box->buttons[1].id, IDNO);
    EXPECT_EQ(box->icon, c.icon);
}

INSTANTIATE_TEST_SUITE_P(Icons, OtherProcessBox,
                         ::testing::Values(OtherCase{0, MessageBoxIcon::None},
                                           OtherCase{MB_ICONERROR, MessageBoxIcon::Error},
                                           OtherCase{MB_ICONQUESTION, MessageBoxIcon::Question},
                                           OtherCase{MB_ICONWARNING, MessageBoxIcon::Warning},
                                           OtherCase{MB_ICONINFORMATION, MessageBoxIcon::Information}));

TEST(MessageBoxWatcher, IgnoresBoxesOfOtherCaptionsAndProcesses) {
    // Looks only for a box of this process; the helper's box must not be touched.
    MessageBoxWatcher own({::GetCurrentProcessId(), L"Mine"}, IDOK, 5000);
    MessageBoxWatcher helperWatcher({0, L"Theirs"}, IDNO);
    const DWORD exitCode = RunHelperBox(std::to_wstring(MB_YESNO) + L" Theirs Text", helperWatcher);
    EXPECT_EQ(exitCode, static_cast<DWORD>(IDNO));
    EXPECT_FALSE(own.Result().has_value());
    EXPECT_FALSE(own.Pressed());
}

TEST(MessageBoxWatcher, ChooserSeesTheBoxBeforePressing) {
    MessageBoxWatcher watcher({::GetCurrentProcessId(), L"Choose"},
                              [](const MessageBoxContent& box) { return box.ButtonIds().back(); });
    EXPECT_EQ(::MessageBoxW(nullptr, L"Pick the last", L"Choose", MB_ABORTRETRYIGNORE), IDIGNORE);
}

}  // namespace

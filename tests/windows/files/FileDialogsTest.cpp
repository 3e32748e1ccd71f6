// The open, save and insert-movie dialogs, driven from a background thread as a user would.
#include "support/VistaplxApi.h"
#include "support/FileDialogDriver.h"
#include "tests/windows/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vx::support;
using namespace vx::test;

namespace {

constexpr wchar_t kCanary = 0xCCCC;
constexpr std::size_t kBufferUnits = 1024;

const std::vector<std::wstring> kSessionTypes = {L"Vistaplex Session Files (*.vxs)", L"All Files (*.*)"};
const std::vector<std::wstring> kMovieTypes = {L"Movie Files (*.wmv;*.mpg;*.mpeg;*.mpe;*.avi)", L"All Files (*.*)"};

void Touch(const std::wstring& path) {
    vx::UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file);
}

bool Contains(const std::vector<std::wstring>& names, const std::wstring& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// What the script saw of the dialog when it first appeared.
struct SeenDialog {
    std::wstring title;
    FileTypes types;
    bool hasFileNameBox = false;
    bool readOnlyBoxShown = true;
    bool resizable = false;
    bool singleSelection = false;
    bool owned = true;
};

SeenDialog Look(HWND dialog) {
    HWND readOnlyBox = ::GetDlgItem(dialog, chx1);
    HWND list = FindDescendant(dialog, WC_LISTVIEWW);
    return {TextOf(dialog),
            FileTypesOf(dialog),
            FileNameControl(dialog) != nullptr,
            readOnlyBox && ::IsWindowVisible(readOnlyBox),
            (::GetWindowLongPtrW(dialog, GWL_STYLE) & WS_THICKFRAME) != 0,
            list && (::GetWindowLongPtrW(list, GWL_STYLE) & LVS_SINGLESEL) != 0,
            ::GetWindow(dialog, GW_OWNER) != nullptr};
}

// The three dialog exports share one signature.
using DialogExport = vx::exports::FileOpenDialogFn;

class FileDialogs : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(::SetCurrentDirectoryW(scratch.Path().c_str())); }

    // Chooses `name` by typing it and pressing OK.
    R TypeAndConfirm(DialogExport dialogExport, const std::wstring& name, SeenDialog& seen) {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            seen = Look(dialog);
            TypeFileName(dialog, name);
            Press(dialog, IDOK);
            WaitForClose(dialog);
        });
        return dialogExport(buffer.data());
    }

    VistaplxApi api;
    ScratchFolder scratch;
    std::vector<wchar_t> buffer = std::vector<wchar_t>(kBufferUnits, kCanary);
};

struct DialogCase {
    const char* name;
    DialogExport VistaplxApi::*dialogExport;
    const wchar_t* title;
    const std::vector<std::wstring>* types;
};

class EachDialog : public FileDialogs, public testing::WithParamInterface<DialogCase> {};

TEST_P(EachDialog, ShowsItsTitleAndFileTypesAndCancelLeavesTheBufferAlone) {
    SeenDialog seen;
    DialogScript script([&] {
        HWND dialog = WaitForDialog();
        if (!dialog) return;
        WaitUntil([&] { return FileTypesOf(dialog).selected >= 0; }, 10000);
        seen = Look(dialog);
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ((api.*GetParam().dialogExport)(buffer.data()), 0u);
    EXPECT_EQ(buffer, std::vector<wchar_t>(kBufferUnits, kCanary)) << "a cancelled dialog writes nothing";
    EXPECT_EQ(seen.title, GetParam().title);
    EXPECT_EQ(seen.types.entries, *GetParam().types);
    EXPECT_EQ(seen.types.selected, 0) << "the first file type is selected";
    EXPECT_TRUE(seen.hasFileNameBox);
    EXPECT_FALSE(seen.readOnlyBoxShown) << "the read-only check box is hidden";
    EXPECT_TRUE(seen.resizable);
    EXPECT_TRUE(seen.singleSelection) << "one file at a time";
    EXPECT_FALSE(seen.owned) << "the dialog has no owner window";
}

INSTANTIATE_TEST_SUITE_P(
    All, EachDialog,
    testing::Values(DialogCase{"Open", &VistaplxApi::FileOpenDialog, L"Load Vistaplex Session", &kSessionTypes},
                    DialogCase{"Save", &VistaplxApi::FileSaveDialog, L"Save Vistaplex Session", &kSessionTypes},
                    DialogCase{"Movie", &VistaplxApi::InsertMovieDialog, L"Select Movie", &kMovieTypes}),
    [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

TEST_F(FileDialogs, SaveAddsTheDefaultExtensionInTheCurrentFolder) {
    SeenDialog seen;
    const R length = TypeAndConfirm(api.FileSaveDialog, L"show", seen);
    const std::wstring expected = scratch / L"show.vxs";
    ASSERT_EQ(length, expected.size());
    EXPECT_EQ(std::wstring(buffer.data(), length), expected);
    EXPECT_EQ(buffer[length], L'\0');
    EXPECT_EQ(buffer[length + 1], kCanary);
    EXPECT_FALSE(::GetFileAttributesW(expected.c_str()) != INVALID_FILE_ATTRIBUTES) << "the dialog creates no file";
}

TEST_F(FileDialogs, OpenStartsInTheFolderThatChDirMadeCurrent) {
    const std::wstring sessions = scratch / L"sessions";
    ASSERT_TRUE(::CreateDirectoryW(sessions.c_str(), nullptr));
    Touch(sessions + L"\\evening.vxs");
    api.LChDir(sessions.c_str());

    SeenDialog seen;
    std::vector<std::wstring> listed;
    DialogScript script([&] {
        HWND dialog = WaitForDialog();
        if (!dialog) return;
        WaitUntil([&] { return Contains(ListedNames(dialog), L"evening.vxs"); }, 10000);
        listed = ListedNames(dialog);
        TypeFileName(dialog, L"evening.vxs");
        Press(dialog, IDOK);
        WaitForClose(dialog);
    });
    const R length = api.FileOpenDialog(buffer.data());
    EXPECT_TRUE(Contains(listed, L"evening.vxs"));
    EXPECT_EQ(std::wstring(buffer.data(), length), sessions + L"\\evening.vxs");
}

TEST_F(FileDialogs, AChoiceInAnotherFolderMovesTheCurrentFolderThere) {
    const std::wstring other = scratch / L"other";
    ASSERT_TRUE(::CreateDirectoryW(other.c_str(), nullptr));
    Touch(other + L"\\late.vxs");
    DialogScript script([&] {
        HWND dialog = WaitForDialog();
        if (!dialog) return;
        // A folder name and OK opens that folder; then the file is chosen there.
        TypeFileName(dialog, L"other");
        Press(dialog, IDOK);
        WaitUntil([&] { return Contains(ListedNames(dialog), L"late.vxs"); }, 10000);
        TypeFileName(dialog, L"late.vxs");
        Press(dialog, IDOK);
        WaitForClose(dialog);
    });
    const R length = api.FileOpenDialog(buffer.data());
    EXPECT_EQ(std::wstring(buffer.data(), length), other + L"\\late.vxs");

    // The current folder is not kept: the system moves it to the chosen file's folder, and the
    // next dialog starts there.
    std::vector<wchar_t> current(kBufferUnits, kCanary);
    EXPECT_EQ(std::wstring(current.data(), api.LCurDir(current.data())), other);
}

TEST_F(FileDialogs, SaveAsksBeforeReplacingAnExistingFile) {
    Touch(scratch / L"existing.vxs");
    std::wstring prompt;
    DialogScript script([&] {
        HWND dialog = WaitForDialog();
        if (!dialog) return;
        TypeFileName(dialog, L"existing.vxs");
        Press(dialog, IDOK);
        HWND confirmation = WaitForDialog(dialog, 10000);
        if (!confirmation) return;
        for (HWND child = ::GetWindow(confirmation, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (ClassOf(child) == L"Static") prompt += TextOf(child);
        Press(confirmation, IDYES);
        WaitForClose(dialog);
    });
    const R length = api.FileSaveDialog(buffer.data());
    EXPECT_FALSE(prompt.empty()) << "a confirmation box asks before replacing";
    EXPECT_EQ(std::wstring(buffer.data(), length), scratch / L"existing.vxs");
}

TEST_F(FileDialogs, SaveAnsweredNoStaysOpenUntilCancelled) {
    Touch(scratch / L"existing.vxs");
    BoxAnswered seen;
    DialogScript script([&] { seen = TypeNameAnswerTheBoxAndCancel(L"existing.vxs", IDNO); });
    EXPECT_EQ(api.FileSaveDialog(buffer.data()), 0u);
    EXPECT_TRUE(seen.boxShown) << "a confirmation box asks before replacing";
    EXPECT_TRUE(seen.dialogStayedOpen);
    EXPECT_EQ(buffer[0], kCanary);
}

TEST_F(FileDialogs, OpenDialogsRefuseANameThatDoesNotExist) {
    for (auto dialogExport : {api.FileOpenDialog, api.InsertMovieDialog}) {
        BoxAnswered seen;
        {
            DialogScript script([&] { seen = TypeNameAnswerTheBoxAndCancel(L"nothing-here.vxs", IDOK); });
            EXPECT_EQ(dialogExport(buffer.data()), 0u);
        }
        EXPECT_TRUE(seen.boxShown) << "a message box says the file is not there";
        EXPECT_TRUE(seen.dialogStayedOpen);
        EXPECT_EQ(buffer, std::vector<wchar_t>(kBufferUnits, kCanary));
    }
}

TEST_F(FileDialogs, MovieDialogListsMovieFilesOnly) {
    for (const wchar_t* name : {L"clip.mpe", L"clip.avi", L"clip.wmv", L"clip.mpeg", L"clip.txt", L"clip.vxs"})
        Touch(scratch / name);
    std::vector<std::wstring> listed;
    DialogScript script([&] {
        HWND dialog = WaitForDialog();
        if (!dialog) return;
        WaitUntil([&] { return Contains(ListedNames(dialog), L"clip.mpe"); }, 10000);
        listed = ListedNames(dialog);
        TypeFileName(dialog, L"clip.mpe");
        Press(dialog, IDOK);
        WaitForClose(dialog);
    });
    const R length = api.InsertMovieDialog(buffer.data());
    for (const wchar_t* movie : {L"clip.mpe", L"clip.avi", L"clip.wmv", L"clip.mpeg"})
        EXPECT_TRUE(Contains(listed, movie)) << std::string(movie, movie + wcslen(movie));
    EXPECT_FALSE(Contains(listed, L"clip.txt"));
    EXPECT_FALSE(Contains(listed, L"clip.vxs"));
    EXPECT_EQ(std::wstring(buffer.data(), length), scratch / L"clip.mpe");
}

TEST_F(FileDialogs, TheThreadsOtherWindowsAreDisabledWhileTheDialogIsOpen) {
    const auto topLevel = [](DWORD style) {
        return vx::UniqueHwnd(::CreateWindowExW(0, L"STATIC", L"host window", WS_OVERLAPPEDWINDOW | style, 10, 10,
                                                200, 100, nullptr, nullptr, nullptr, nullptr));
    };
    vx::UniqueHwnd visible = topLevel(WS_VISIBLE), hidden = topLevel(0), alreadyDisabled = topLevel(WS_VISIBLE | WS_DISABLED);
    ASSERT_TRUE(visible && hidden && alreadyDisabled);
    ::SetActiveWindow(visible.get());
    ASSERT_EQ(::GetActiveWindow(), visible.get());

    bool visibleEnabledDuring = true, hiddenEnabledDuring = false, dialogEnabled = false;
    DialogScript script([&] {
        HWND dialog = WaitForDialog();
        if (!dialog) return;
        visibleEnabledDuring = ::IsWindowEnabled(visible.get());
        hiddenEnabledDuring = ::IsWindowEnabled(hidden.get());
        dialogEnabled = ::IsWindowEnabled(dialog);
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(api.FileOpenDialog(buffer.data()), 0u);
    EXPECT_FALSE(visibleEnabledDuring);
    EXPECT_TRUE(hiddenEnabledDuring) << "hidden windows are left as they are";
    EXPECT_TRUE(dialogEnabled);
    EXPECT_TRUE(::IsWindowEnabled(visible.get())) << "enabled again when the dialog closes";
    EXPECT_TRUE(::IsWindowEnabled(hidden.get()));
    EXPECT_FALSE(::IsWindowEnabled(alreadyDisabled.get())) << "a window that was disabled stays disabled";
    EXPECT_EQ(::GetActiveWindow(), visible.get()) << "the window that was active is active again";
}

// A file whose full path has exactly `length` units, in a folder nested deep enough; the folder
// becomes the current folder so that the bare name can be typed.
std::wstring DeepFileOfLength(const ScratchFolder& scratch, std::size_t length) {
    std::wstring folder = scratch.Path();
    while (folder.size() < 200) {
        folder += L"\\0123456789abcdef";
        ::CreateDirectoryW(LongForm(folder).c_str(), nullptr);
    }
    const std::wstring name = std::wstring(length - folder.size() - 1 - 4, L'n') + L".vxs";
    Touch(LongForm(folder + L"\\" + name));
    ::SetCurrentDirectoryW(folder.c_str());
    return name;
}

TEST_F(FileDialogs, AChoiceOf259UnitsComesBackWhole) {
    const std::wstring name = DeepFileOfLength(scratch, 259);
    SeenDialog seen;
    const R length = TypeAndConfirm(api.FileOpenDialog, name, seen);
    ASSERT_EQ(length, 259u);
    EXPECT_EQ(buffer[length], L'\0');
    EXPECT_EQ(buffer[length + 1], kCanary);
}

TEST_F(FileDialogs, AChoiceLongerThan260UnitsIsRefusedAndGivesZero) {
    const std::wstring name = DeepFileOfLength(scratch, 261);
    bool refused = false;
    DialogScript script([&] {
        HWND dialog = WaitForDialog();
        if (!dialog) return;
        TypeFileName(dialog, name);
        Press(dialog, IDOK);
        // The dialog either ends at once or says so in a message box; both end as cancelled.
        refused = WaitUntil([&] { return !::IsWindowVisible(dialog) || ProcessDialogs().size() > 1; }, 10000);
    });
    EXPECT_EQ(api.FileOpenDialog(buffer.data()), 0u);
    EXPECT_TRUE(refused);
    EXPECT_EQ(buffer, std::vector<wchar_t>(kBufferUnits, kCanary));
}

}  // namespace

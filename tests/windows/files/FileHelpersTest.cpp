// The file-system helpers on real folders, files and links.
#include "support/ProcessRunner.h"
#include "support/VistaplxApi.h"
#include "tests/windows/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <winioctl.h>

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

using namespace vx::support;
using namespace vx::test;

namespace {

constexpr R kTrue16 = 0xFFFF;
constexpr wchar_t kCanary = 0xCCCC;

bool IsFolder(const std::wstring& path) {
    const DWORD a = ::GetFileAttributesW(LongForm(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}
bool IsPresent(const std::wstring& path) {
    return ::GetFileAttributesW(LongForm(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}
// Whether the folder holds an entry of that name, links that lead nowhere included.
bool IsListed(const std::wstring& folder, const std::wstring& name) {
    WIN32_FIND_DATAW entry{};
    vx::UniqueFindHandle search(::FindFirstFileW(LongForm(folder + L"\\*").c_str(), &entry));
    if (!search) return false;
    do {
        if (name == entry.cFileName) return true;
    } while (::FindNextFileW(search.get(), &entry));
    return false;
}

void WriteFile(const std::wstring& path, const std::string& bytes) {
    vx::UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file) << "cannot create " << std::string(path.begin(), path.end());
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

std::string ReadFile(const std::wstring& path) {
    vx::UniqueFileHandle file(
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return "<missing>";
    std::string bytes(4096, '\0');
    DWORD read = 0;
    ::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    bytes.resize(read);
    return bytes;
}

// A symbolic link made by the system call where it makes one (Windows); otherwise (Wine 8, whose
// CreateSymbolicLinkW succeeds without making anything) a Unix symbolic link, which Wine shows
// as a reparse point when it leads to a folder. Relative targets resolve beside the link.
bool MakeSymbolicLink(const ScratchFolder& folder, const std::wstring& link, const std::wstring& target,
                      bool toFolder) {
    const DWORD flags = (toFolder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) | 0x2 /* allow unprivileged */;
    if (::CreateSymbolicLinkW((folder / link).c_str(), target.c_str(), flags) && IsListed(folder.Path(), link))
        return true;
    if (!vx::support::StartDetached(L"/bin/ln -s " + target + L" " + link, folder.Path())) return false;
    // Wine does not wait for a Unix program: the link is watched for instead.
    for (int waited = 0; waited < 30000; waited += 50) {
        if (IsListed(folder.Path(), link)) return true;
        ::Sleep(50);
    }
    return false;
}

// A junction made with FSCTL_SET_REPARSE_POINT; false where the file system does not take one.
bool MakeJunction(const std::wstring& junction, const std::wstring& targetFolder) {
    if (!::CreateDirectoryW(junction.c_str(), nullptr)) return false;
    vx::UniqueFileHandle handle(::CreateFileW(junction.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!handle) return false;
    const std::wstring substitute = L"\\??\\" + targetFolder;
    // REPARSE_DATA_BUFFER's mount-point form: header, four offsets, then both names with NULs.
    std::vector<WORD> names(substitute.begin(), substitute.end());
    names.push_back(0);
    names.insert(names.end(), targetFolder.begin(), targetFolder.end());
    names.push_back(0);
    const WORD substituteBytes = static_cast<WORD>(substitute.size() * 2);
    const WORD printBytes = static_cast<WORD>(targetFolder.size() * 2);
    std::vector<BYTE> buffer(16 + names.size() * 2);
    const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    const WORD header[6] = {static_cast<WORD>(8 + names.size() * 2), 0, 0, substituteBytes,
                            static_cast<WORD>(substituteBytes + 2), printBytes};
    std::memcpy(buffer.data(), &tag, 4);
    std::memcpy(buffer.data() + 4, header, sizeof header);
    std::memcpy(buffer.data() + 16, names.data(), names.size() * 2);
    DWORD returned = 0;
    const bool made = ::DeviceIoControl(handle.get(), FSCTL_SET_REPARSE_POINT, buffer.data(),
                                        static_cast<DWORD>(buffer.size()), nullptr, 0, &returned, nullptr);
    if (!made) {
        handle.reset();
        ::RemoveDirectoryW(junction.c_str());
    }
    return made;
}

class FileHelpers : public testing::Test {
protected:
    VistaplxApi api;
    ScratchFolder scratch;
};

TEST_F(FileHelpers, MkDirNeedsTheParentAndForceMkDirCreatesIt) {
    const std::wstring parent = scratch / L"parent", child = scratch / L"parent\\child";
    api.LMkDir(child.c_str());
    EXPECT_FALSE(IsPresent(parent));
    EXPECT_FALSE(IsPresent(child));

    api.LForceMkDir(child.c_str());
    EXPECT_TRUE(IsFolder(parent));
    EXPECT_TRUE(IsFolder(child));

    const std::wstring sibling = scratch / L"parent\\sibling";
    api.LMkDir(sibling.c_str());
    EXPECT_TRUE(IsFolder(sibling)) << "LMkDir creates one folder whose parent exists";
}

TEST_F(FileHelpers, ForceMkDirWithATrailingBackslashCreatesTheFolderWithoutIt) {
    const std::wstring deep = scratch / L"a\\b\\c";
    api.LForceMkDir((deep + L"\\").c_str());
    EXPECT_TRUE(IsFolder(scratch / L"a"));
    EXPECT_TRUE(IsFolder(deep));
}

TEST_F(FileHelpers, ForceMkDirOnAnExistingFolderChangesNothing) {
    const std::wstring folder = scratch / L"kept";
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    WriteFile(folder + L"\\inside.txt", "content");
    api.LForceMkDir(folder.c_str());
    api.LForceMkDir((folder + L"\\").c_str());
    EXPECT_TRUE(IsFolder(folder));
    EXPECT_EQ(ReadFile(folder + L"\\inside.txt"), "content");
}

TEST_F(FileHelpers, ForceMkDirReturnsNormallyWhenNothingCanBeCreated) {
    api.LForceMkDir(L"");
    api.LForceMkDir(nullptr);
    // A file stands where a folder of the chain would go: nothing below it is created.
    WriteFile(scratch / L"blocker", "x");
    api.LForceMkDir((scratch / L"blocker\\below\\deeper").c_str());
    EXPECT_FALSE(IsFolder(scratch / L"blocker"));
    EXPECT_FALSE(IsPresent(scratch / L"blocker\\below"));
}

TEST_F(FileHelpers, CurDirAfterChDirWritesThePathAndOneZeroUnit) {
    const std::wstring folder = scratch / L"current";
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    api.LChDir(folder.c_str());

    std::vector<wchar_t> buffer(400, kCanary);
    const R length = api.LCurDir(buffer.data());
    ASSERT_EQ(length, folder.size());
    EXPECT_EQ(std::wstring(buffer.data(), length), folder);
    EXPECT_EQ(buffer[length], L'\0');
    EXPECT_EQ(buffer[length + 1], kCanary) << "nothing written after the zero unit";

    // A relative path follows the current folder.
    ASSERT_TRUE(::CreateDirectoryW((folder + L"\\sub").c_str(), nullptr));
    api.LChDir(L"sub");
    EXPECT_EQ(api.LCurDir(buffer.data()), folder.size() + 4);
    EXPECT_EQ(std::wstring(buffer.data()), folder + L"\\sub");

    api.LChDir((scratch / L"missing").c_str());  // does not exist: the current folder stays
    EXPECT_EQ(std::wstring(buffer.data(), api.LCurDir(buffer.data())), folder + L"\\sub");
}

TEST_F(FileHelpers, CurDirLongerThan260UnitsWritesNothingAndReturnsZero) {
    std::wstring deep = scratch.Path();
    while (deep.size() <= 300) {
        deep += L"\\0123456789abcdef";
        ASSERT_TRUE(::CreateDirectoryW(LongForm(deep).c_str(), nullptr));
    }
    if (!::SetCurrentDirectoryW(deep.c_str()) && !::SetCurrentDirectoryW(LongForm(deep).c_str()))
        GTEST_SKIP() << "this system keeps the current folder within 260 units";
    std::vector<wchar_t> buffer(600, kCanary);
    EXPECT_EQ(api.LCurDir(buffer.data()), 0u);
    EXPECT_EQ(buffer, std::vector<wchar_t>(600, kCanary));
}

struct ExistenceCase {
    const wchar_t* name;  // relative to the scratch folder, which is the current folder
    R folderExists;
    R fileExists;
};

TEST_F(FileHelpers, FolderAndFileExistsTellFilesFromFoldersAndMissingPaths) {
    ASSERT_TRUE(::CreateDirectoryW((scratch / L"folder").c_str(), nullptr));
    WriteFile(scratch / L"file.txt", "x");
    ASSERT_TRUE(::SetCurrentDirectoryW(scratch.Path().c_str()));

    const ExistenceCase cases[] = {
        {L"folder", kTrue16, 0},
        {L"folder\\", kTrue16, 0},
        {L"file.txt", 0, kTrue16},
        {L"missing", 0, 0},
        {L"missing\\below", 0, 0},
        {L"file.txt\\below", 0, 0},
        {L"", 0, 0},
        {L"bad*name?", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "path \"" << std::string(c.name, c.name + wcslen(c.name)) << "\"");
        EXPECT_EQ(api.LFolderExists(c.name), c.folderExists);
        EXPECT_EQ(api.LFileExists(c.name), c.fileExists);
        if (*c.name) {
            const std::wstring full = scratch / c.name;
            EXPECT_EQ(api.LFolderExists(full.c_str()), c.folderExists) << "full path";
            EXPECT_EQ(api.LFileExists(full.c_str()), c.fileExists) << "full path";
        }
    }
    EXPECT_EQ(api.LFolderExists(nullptr), 0u);
    EXPECT_EQ(api.LFileExists(nullptr), 0u);
}

TEST_F(FileHelpers, LinksToFoldersAreFoldersWhileTheirTargetIsThere) {
    ASSERT_TRUE(::CreateDirectoryW((scratch / L"target").c_str(), nullptr));
    WriteFile(scratch / L"target\\inside.txt", "kept");
    WriteFile(scratch / L"file.txt", "x");
    ASSERT_TRUE(MakeSymbolicLink(scratch, L"folderlink", L"target", true));
    ASSERT_TRUE(MakeSymbolicLink(scratch, L"filelink", L"file.txt", false));
    // Wine lists no link whose target is missing, so the target goes after the link is made.
    WriteFile(scratch / L"doomed.txt", "x");
    ASSERT_TRUE(MakeSymbolicLink(scratch, L"dangling", L"doomed.txt", false));
    ASSERT_TRUE(::DeleteFileW((scratch / L"doomed.txt").c_str()));
    const DWORD linkAttributes = ::GetFileAttributesW((scratch / L"folderlink").c_str());
    ASSERT_NE(linkAttributes, INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(linkAttributes & FILE_ATTRIBUTE_REPARSE_POINT) << "the link shows as a reparse point";

    EXPECT_EQ(api.LFolderExists((scratch / L"folderlink").c_str()), kTrue16);
    EXPECT_EQ(api.LFileExists((scratch / L"folderlink").c_str()), 0u);
    EXPECT_EQ(api.LFileExists((scratch / L"filelink").c_str()), kTrue16);
    EXPECT_EQ(api.LFolderExists((scratch / L"filelink").c_str()), 0u);
    EXPECT_EQ(api.LFileExists((scratch / L"dangling").c_str()), 0u);
    EXPECT_EQ(api.LFolderExists((scratch / L"dangling").c_str()), 0u);

    // The target goes: the link stays but leads nowhere.
    RemoveTree(scratch / L"target");
    ASSERT_FALSE(IsPresent(scratch / L"target"));
    EXPECT_EQ(api.LFolderExists((scratch / L"folderlink").c_str()), 0u);
    EXPECT_EQ(api.LFileExists((scratch / L"folderlink").c_str()), 0u);
}

TEST_F(FileHelpers, DeleteFileRemovesALinkToAFolderAndKeepsItsTarget) {
    ASSERT_TRUE(::CreateDirectoryW((scratch / L"target").c_str(), nullptr));
    WriteFile(scratch / L"target\\inside.txt", "kept");
    ASSERT_TRUE(MakeSymbolicLink(scratch, L"folderlink", L"target", true));

    const std::wstring link = scratch / L"folderlink";
    api.LDeleteFile(link.c_str());
    EXPECT_EQ(ReadFile(scratch / L"target\\inside.txt"), "kept");

    // A real folder is no link: it stays.
    api.LDeleteFile((scratch / L"target").c_str());
    EXPECT_TRUE(IsFolder(scratch / L"target"));

    if (IsListed(scratch.Path(), L"folderlink")) {
        // Only acceptable where the system itself cannot remove the link.
        ASSERT_FALSE(::RemoveDirectoryW(link.c_str())) << "RemoveDirectoryW removes the link, LDeleteFile did not";
        GTEST_SKIP() << "this system cannot remove a link to a folder (Wine 8: RemoveDirectoryW follows the link "
                        "to its target)";
    }
}

TEST_F(FileHelpers, JunctionsAreFoldersAndDeleteFileRemovesOnlyTheJunction) {
    ASSERT_TRUE(::CreateDirectoryW((scratch / L"target").c_str(), nullptr));
    WriteFile(scratch / L"target\\inside.txt", "kept");
    if (!MakeJunction(scratch / L"junction", scratch / L"target"))
        GTEST_SKIP() << "this file system takes no junctions (Wine 8: FSCTL_SET_REPARSE_POINT is not supported)";

    EXPECT_EQ(api.LFolderExists((scratch / L"junction").c_str()), kTrue16);
    EXPECT_EQ(api.LFileExists((scratch / L"junction").c_str()), 0u);
    api.LDeleteFile((scratch / L"junction").c_str());
    EXPECT_FALSE(IsListed(scratch.Path(), L"junction"));
    EXPECT_EQ(ReadFile(scratch / L"target\\inside.txt"), "kept");
}

TEST_F(FileHelpers, DeleteFileRemovesFilesAndReturnsNormallyOtherwise) {
    WriteFile(scratch / L"gone.txt", "x");
    api.LDeleteFile((scratch / L"gone.txt").c_str());
    EXPECT_FALSE(IsPresent(scratch / L"gone.txt"));
    api.LDeleteFile((scratch / L"gone.txt").c_str());
    api.LDeleteFile((scratch / L"missing\\file.txt").c_str());
    api.LDeleteFile(L"");
    api.LDeleteFile(nullptr);
    EXPECT_TRUE(IsFolder(scratch.Path()));
}

TEST_F(FileHelpers, AFileHeldOpenWithoutWriteSharingExistsAndIsLeftAlone) {
    const std::wstring held = scratch / L"held.ini";
    WriteFile(held, "[Section]\r\nKey=Value\r\n");
    {
        vx::UniqueFileHandle holder(
            ::CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder);
        EXPECT_EQ(api.LFileExists(held.c_str()), kTrue16);
        EXPECT_EQ(api.LFolderExists(held.c_str()), 0u);
        api.CreateUnicodeIniFile(held.c_str());
        api.LDeleteFile(held.c_str());
        EXPECT_EQ(ReadFile(held), "[Section]\r\nKey=Value\r\n");
    }
    api.LDeleteFile(held.c_str());
    EXPECT_FALSE(IsPresent(held));
}

TEST_F(FileHelpers, CreateUnicodeIniFileLeavesExactlyTheByteOrderMark) {
    const std::wstring fresh = scratch / L"fresh.ini", existing = scratch / L"existing.ini";
    api.CreateUnicodeIniFile(fresh.c_str());
    EXPECT_EQ(ReadFile(fresh), "\xFF\xFE");

    WriteFile(existing, "[Old]\r\nKey=A rather long value that must go\r\n");
    api.CreateUnicodeIniFile(existing.c_str());
    EXPECT_EQ(ReadFile(existing), "\xFF\xFE");

    // The private-profile functions keep writing such a file in UTF-16.
    ASSERT_TRUE(::WritePrivateProfileStringW(L"S", L"K", L"\u00e9", existing.c_str()));
    const std::string bytes = ReadFile(existing);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\xFF\xFE[\0S\0]\0", 8));
    EXPECT_NE(bytes.find(std::string("\xE9\0", 2)), std::string::npos);

    api.CreateUnicodeIniFile((scratch / L"missing\\x.ini").c_str());
    EXPECT_FALSE(IsPresent(scratch / L"missing"));
    api.CreateUnicodeIniFile(nullptr);
}

TEST_F(FileHelpers, CreateUnicodeIniFileTakesPathsOfAtMost259Units) {
    const auto pathOfLength = [&](std::size_t length, wchar_t letter) {
        std::wstring path = scratch.Path() + L"\\";
        path.append(length - path.size() - 4, letter);
        return path + L".ini";
    };
    const std::wstring longest = pathOfLength(259, L'a'), tooLong = pathOfLength(260, L'b');
    ASSERT_EQ(longest.size(), 259u);
    api.CreateUnicodeIniFile(longest.c_str());
    api.CreateUnicodeIniFile(tooLong.c_str());
    EXPECT_EQ(ReadFile(LongForm(longest)), "\xFF\xFE");
    EXPECT_FALSE(IsPresent(tooLong));
}

}  // namespace

#include "library/files/FileRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace vx::files;

namespace {

TEST(FolderPathText, TrailingBackslashAndParentPart) {
    EXPECT_EQ(WithoutTrailingBackslash(u"C:\\a\\"), u"C:\\a");
    EXPECT_EQ(WithoutTrailingBackslash(u"C:\\a\\\\"), u"C:\\a\\") << "only one is removed";
    EXPECT_EQ(WithoutTrailingBackslash(u""), u"");
    EXPECT_EQ(ParentPart(u"C:\\a\\b"), u"C:\\a\\");
    EXPECT_EQ(ParentPart(u"C:a"), u"C:");
    EXPECT_EQ(ParentPart(u"C:\\"), u"C:\\");
    EXPECT_EQ(ParentPart(u"name"), u"");
}

// A file system of existing folders that records each creation, and fails the ones it is told to.
struct FakeFolders {
    std::set<std::u16string> existing;
    std::set<std::u16string> refused;
    std::vector<std::u16string> created;

    bool Force(const std::u16string& path) {
        return ForceFolders(
            path, [&](const std::u16string& folder) { return existing.count(folder) > 0; },
            [&](const std::u16string& folder) {
                if (refused.count(folder)) return false;
                created.push_back(folder);
                existing.insert(folder);
                return true;
            });
    }
};

struct ForceCase {
    const char* name;
    std::u16string path;
    std::set<std::u16string> existing;
    std::vector<std::u16string> expectedCreated;
};

class ForceFoldersTable : public testing::TestWithParam<ForceCase> {};

TEST_P(ForceFoldersTable, CreatesTheMissingFoldersOutermostFirst) {
    const ForceCase& c = GetParam();
    FakeFolders fs{c.existing, {}, {}};
    EXPECT_TRUE(fs.Force(c.path));
    EXPECT_EQ(fs.created, c.expectedCreated);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForceFoldersTable,
    testing::Values(
        ForceCase{"MissingParent", u"C:\\data\\a\\b", {u"C:\\data"}, {u"C:\\data\\a", u"C:\\data\\a\\b"}},
        ForceCase{"TrailingBackslash", u"C:\\data\\a\\", {u"C:\\data"}, {u"C:\\data\\a"}},
        ForceCase{"ExistingFolder", u"C:\\data\\a", {u"C:\\data", u"C:\\data\\a"}, {}},
        ForceCase{"WholeTreeUnderTheDrive", u"D:\\x\\y", {}, {u"D:\\x", u"D:\\x\\y"}},
        ForceCase{"Empty", u"", {}, {}},
        ForceCase{"DriveOnly", u"C:", {}, {}},
        ForceCase{"DriveRoot", u"C:\\", {}, {}},
        ForceCase{"OwnParentPart", u"C:\\data\\\\", {}, {}},
        ForceCase{"DriveRelative", u"C:abc", {}, {u"C:abc"}},
        ForceCase{"UncShareExists", u"\\\\srv\\share\\new", {u"\\\\srv\\share"}, {u"\\\\srv\\share\\new"}},
        // A relative first part shorter than three units is taken for a drive and not created.
        ForceCase{"ShortRelativeFirstPart", u"ab\\cd", {}, {u"ab\\cd"}},
        ForceCase{"RelativeTree", u"abc\\de\\f", {}, {u"abc", u"abc\\de", u"abc\\de\\f"}}),
    [](const testing::TestParamInfo<ForceCase>& info) { return std::string(info.param.name); });

TEST(ForceFolders, AFailedCreationLeavesTheFoldersBelowItUncreated) {
    FakeFolders fs{{u"C:\\data"}, {u"C:\\data\\a\\b"}, {}};
    EXPECT_FALSE(fs.Force(u"C:\\data\\a\\b\\c\\d"));
    EXPECT_EQ(fs.created, std::vector<std::u16string>{u"C:\\data\\a"});
}

AttributeReading Attributes(std::uint32_t attributes) { return {true, attributes, 0}; }
AttributeReading Error(std::uint32_t error) { return {false, 0, error}; }

constexpr std::uint32_t kFile = 0x20;
constexpr std::uint32_t kFolder = kAttributeDirectory;
constexpr std::uint32_t kFolderLink = kAttributeDirectory | kAttributeReparsePoint;
constexpr std::uint32_t kFileLink = 0x20 | kAttributeReparsePoint;
constexpr std::uint32_t kAccessDenied = 5;

struct ExistsCase {
    const char* name;
    AttributeReading reading;
    bool targetOpens;           // the link's target (or folder) opens for reading
    std::uint32_t openError;    // the error when it does not
    bool searchFindsFile;       // a directory search lists the exact path as a file
    bool folderExists;
    bool fileExists;
};

class ExistenceTable : public testing::TestWithParam<ExistsCase> {};

TEST_P(ExistenceTable, AnswersFromTheSystemsReadings) {
    const ExistsCase& c = GetParam();
    int folderOpens = 0, fileOpens = 0, searches = 0;
    const bool folder = FolderExistsAnswer(c.reading, [&] {
        ++folderOpens;
        return c.targetOpens;
    });
    const bool file = FileExistsAnswer(
        c.reading,
        [&] {
            ++fileOpens;
            return c.targetOpens ? 0u : c.openError;
        },
        [&] {
            ++searches;
            return c.searchFindsFile;
        });
    EXPECT_EQ(folder, c.folderExists);
    EXPECT_EQ(file, c.fileExists);
    // Only links are opened, and only unreadable attributes lead to a directory search.
    const bool isLink = c.reading.readable && c.reading.Has(kAttributeReparsePoint);
    EXPECT_LE(folderOpens, isLink ? 1 : 0);
    EXPECT_LE(fileOpens, isLink ? 1 : 0);
    EXPECT_LE(searches, c.reading.readable ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExistenceTable,
    testing::Values(
        ExistsCase{"PlainFile", Attributes(kFile), false, 0, false, false, true},
        ExistsCase{"PlainFolder", Attributes(kFolder), false, 0, false, true, false},
        ExistsCase{"LinkToReachableFolder", Attributes(kFolderLink), true, 0, false, true, false},
        ExistsCase{"LinkToUnreachableFolder", Attributes(kFolderLink), false, kErrorFileNotFound, false, false,
                   false},
        ExistsCase{"LinkToReadableFile", Attributes(kFileLink), true, 0, false, false, true},
        ExistsCase{"LinkToFileHeldByAnother", Attributes(kFileLink), false, kErrorSharingViolation, false, false,
                   true},
        ExistsCase{"LinkToMissingFile", Attributes(kFileLink), false, kErrorFileNotFound, false, false, false},
        ExistsCase{"LinkToFileDenied", Attributes(kFileLink), false, kAccessDenied, false, false, false},
        ExistsCase{"FileNotFound", Error(kErrorFileNotFound), false, 0, true, false, false},
        ExistsCase{"PathNotFound", Error(kErrorPathNotFound), false, 0, true, false, false},
        ExistsCase{"InvalidName", Error(kErrorInvalidName), false, 0, true, false, false},
        ExistsCase{"BadNetPathWithFileListed", Error(kErrorBadNetPath), false, 0, true, false, true},
        ExistsCase{"LockedFileListedBySearch", Error(kErrorSharingViolation), false, 0, true, true, true},
        ExistsCase{"DeniedAndNotListed", Error(kAccessDenied), false, 0, false, true, false}),
    [](const testing::TestParamInfo<ExistsCase>& info) { return std::string(info.param.name); });

}  // namespace

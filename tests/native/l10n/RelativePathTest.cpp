// Relative paths: the table of documented cases, drive and share parts, and names compared
// ignoring case.
#include "l10n/RelativePath.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

using namespace vx::l10n;

namespace {

struct RelativeCase {
    std::u16string base, dest, result;
};

void PrintTo(const RelativeCase& c, std::ostream* os) {
    *os << vx::test::CaseLabel(c.base) << " to " << vx::test::CaseLabel(c.dest);
}

class Relative : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(Relative, FromTheFolderOfTheBaseFile) {
    EXPECT_EQ(RelativePath(GetParam().base, GetParam().dest, vx::test::Latin1LowerCase), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Documented, Relative,
    ::testing::Values(RelativeCase{u"C:\\Shows\\Main\\list.txt", u"C:\\Shows\\Media\\clip.wmv", u"..\\Media\\clip.wmv"},
                      RelativeCase{u"C:\\Shows\\list.txt", u"C:\\Shows\\clip.wmv", u"clip.wmv"},
                      RelativeCase{u"C:\\Shows\\list.txt", u"C:\\Shows\\Media\\Sub\\clip.wmv",
                                   u"Media\\Sub\\clip.wmv"},
                      RelativeCase{u"C:\\Shows\\Main\\list.txt", u"C:\\clip.wmv", u"..\\..\\clip.wmv"},
                      RelativeCase{u"C:\\Shows\\Main\\Sub\\list.txt", u"C:\\Other\\clip.wmv",
                                   u"..\\..\\..\\Other\\clip.wmv"},
                      RelativeCase{u"C:\\Shows\\list.txt", u"D:\\Media\\clip.wmv", u"D:\\Media\\clip.wmv"},
                      RelativeCase{u"c:\\SHOWS\\list.txt", u"C:\\Shows\\clip.wmv", u"clip.wmv"},
                      RelativeCase{u"C:\\Shows\\Main", u"C:\\Shows\\Main\\clip.wmv", u"Main\\clip.wmv"},
                      RelativeCase{u"\\\\server\\share\\a\\x.txt", u"\\\\server\\share\\b\\y.txt", u"..\\b\\y.txt"},
                      RelativeCase{u"\\\\server\\share1\\x.txt", u"\\\\server\\share2\\y.txt",
                                   u"\\\\server\\share2\\y.txt"},
                      RelativeCase{u"list.txt", u"Media\\clip.wmv", u"Media\\clip.wmv"},
                      RelativeCase{u"", u"C:\\x\\y.txt", u"C:\\x\\y.txt"}));

INSTANTIATE_TEST_SUITE_P(
    More, Relative,
    ::testing::Values(
        // Folder names are compared ignoring case by the lower-casing rule, beyond ASCII too;
        // the destination's own spelling is kept.
        RelativeCase{u"C:\\\u00C4rger\\Main\\x.txt", u"c:\\\u00E4RGER\\Media\\Clip.WMV", u"..\\Media\\Clip.WMV"},
        RelativeCase{u"\\\\SERVER\\Share\\a\\x.txt", u"\\\\server\\share\\a\\y.txt", u"y.txt"},
        // "/" is an ordinary character.
        RelativeCase{u"C:\\a/b\\x.txt", u"C:\\a/c\\y.txt", u"..\\a/c\\y.txt"},
        // Both names without a drive, from a nested base.
        RelativeCase{u"a\\b\\x.txt", u"a\\c\\d\\y.txt", u"..\\c\\d\\y.txt"},
        // A drive-relative name: the folder part ends at ":".
        RelativeCase{u"C:list.txt", u"C:Media\\clip.wmv", u"Media\\clip.wmv"},
        RelativeCase{u"C:\\x.txt", u"C:y.txt", u"..\\y.txt"},
        // Empty segments are kept as segments; an empty one at the first differing position is
        // not written.
        RelativeCase{u"C:\\a\\\\b\\x.txt", u"C:\\a\\\\c\\y.txt", u"..\\c\\y.txt"},
        RelativeCase{u"C:\\a\\b\\x.txt", u"C:\\a\\\\c\\y.txt", u"..\\c\\y.txt"},
        // A destination that is a folder keeps its trailing separator and no file part.
        RelativeCase{u"C:\\a\\x.txt", u"C:\\a\\b\\", u"b\\"},
        RelativeCase{u"C:\\a\\x.txt", u"C:\\a\\", u""},
        // A share name without anything after it, and a server without a share.
        RelativeCase{u"\\\\server\\share", u"\\\\server\\share\\y.txt", u"y.txt"},
        RelativeCase{u"\\\\server", u"\\\\server\\share\\y.txt", u"\\\\server\\share\\y.txt"},
        RelativeCase{u"", u"", u""},
        RelativeCase{u"C:\\a\\x.txt", u"", u""}));

struct DriveCase {
    std::u16string path, drive;
};

void PrintTo(const DriveCase& c, std::ostream* os) { *os << vx::test::CaseLabel(c.path); }

class Drives : public ::testing::TestWithParam<DriveCase> {};

TEST_P(Drives, LetterColonOrServerAndShare) { EXPECT_EQ(DrivePart(GetParam().path), GetParam().drive); }

INSTANTIATE_TEST_SUITE_P(Parts, Drives,
                         ::testing::Values(DriveCase{u"C:\\x", u"C:"}, DriveCase{u"C:", u"C:"},
                                           DriveCase{u"x:y", u"x:"}, DriveCase{u"\\\\server\\share\\a", u"\\\\server\\share"},
                                           DriveCase{u"\\\\server\\share", u"\\\\server\\share"},
                                           DriveCase{u"\\\\server", u"\\\\server"}, DriveCase{u"\\\\", u"\\\\"},
                                           DriveCase{u"\\x\\y", u""}, DriveCase{u"abc", u""}, DriveCase{u"", u""},
                                           DriveCase{u"C", u""}));

TEST(FolderPart, UpToTheLastSeparatorOrColon) {
    EXPECT_EQ(FolderPart(u"C:\\a\\b.txt"), u"C:\\a\\");
    EXPECT_EQ(FolderPart(u"C:b.txt"), u"C:");
    EXPECT_EQ(FolderPart(u"b.txt"), u"");
    EXPECT_EQ(FolderPart(u"a/b.txt"), u"");
}

}  // namespace

#include "PlanPrinting.h"
#include "tools/ProgramRules.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace vx::tools;
using vx::l10n::Message;
using vx::l10n::MessageIcon;

struct OsCase {
    std::uint32_t platform, major, minor;
    bool supported;
};
void PrintTo(const OsCase& c, std::ostream* os) { *os << c.platform << '.' << c.major << '.' << c.minor; }

class OperatingSystemTest : public testing::TestWithParam<OsCase> {};

TEST_P(OperatingSystemTest, AcceptsNinetyEightAndTwoThousandOnward) {
    EXPECT_EQ(OperatingSystemSupported(GetParam().platform, GetParam().major, GetParam().minor), GetParam().supported);
}

INSTANTIATE_TEST_SUITE_P(Table, OperatingSystemTest,
                         testing::Values(OsCase{1, 4, 0, false}, OsCase{1, 4, 10, true}, OsCase{1, 4, 90, true},
                                         OsCase{1, 5, 0, false}, OsCase{2, 4, 0, false}, OsCase{2, 4, 99, false},
                                         OsCase{2, 5, 0, true}, OsCase{2, 6, 1, true}, OsCase{2, 10, 0, true},
                                         OsCase{0, 10, 10, false}, OsCase{3, 10, 10, false}));

struct MessageCase {
    Message actual;
    Message expected;
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << NameText(c.expected.key) << ',' << NameText(c.expected.caption);
}

class FrameMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(FrameMessageTest, HasKeyTextCaptionValueAndIcon) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

const std::u16string kOsText =
    u"Vistaplex is supported on Microsoft Windows 7, Microsoft Windows Vista, Microsoft Windows XP, Microsoft "
    u"Windows 2000 and Microsoft Windows 98.";
const std::u16string kStartText =
    u"Unable to start %s1%.\r\n\r\nPlease make sure that Vistaplex addin has been loaded successfully.";
constexpr auto kInfo = MessageIcon::Information;
constexpr auto kError = MessageIcon::Error;

INSTANTIATE_TEST_SUITE_P(
    Table, FrameMessageTest,
    testing::Values(
        MessageCase{OperatingSystemMessage(ShowLauncherIdentity()),
                    {u"VistaplexOSSupport", kOsText, u"Vistaplex Launcher", std::nullopt, kInfo}},
        MessageCase{OperatingSystemMessage(TiledWallLauncherIdentity()),
                    {u"VistaplexOSSupport", kOsText, u"Tiled Wall Show Launcher", std::nullopt, kInfo}},
        MessageCase{FileNotFoundMessage(TickerLauncherIdentity(), u"C:\\a b.ppt"),
                    {u"FileNotFound", u"File \"%s1%\" does not exist", u"Crawlmark Launcher", u"C:\\a b.ppt", kError}},
        MessageCase{PowerPointRequiredMessage(ShowLauncherIdentity()),
                    {u"PowerPointRequired", u"A valid installation of PowerPoint is required to run %s1%.",
                     u"Vistaplex Launcher", u"Vistaplex Launcher", kError}},
        MessageCase{PowerPointRequiredMessage(TickerLauncherIdentity()),
                    {u"PowerPointRequired", u"A valid installation of PowerPoint is required to run %s1%.",
                     u"Crawlmark Launcher", u"Crawlmark Launcher", kError}},
        MessageCase{PowerPointRequiredMessage(TiledWallLauncherIdentity()),
                    {u"PowerPointRequired", u"A valid installation of PowerPoint is required to run %s1%.",
                     u"Tiled Wall Show Launcher", u"Tiled Wall Show Launcher", kError}},
        MessageCase{*StartFailureMessage(ShowLauncherIdentity(), vx::host::kMacroNotFound),
                    {u"UnableToStartSession", kStartText, u"Vistaplex Launcher", u"Vistaplex Session", kError}},
        MessageCase{*StartFailureMessage(TickerLauncherIdentity(), vx::host::kMacroNotFound),
                    {u"UnableToStartSession", kStartText, u"Crawlmark Launcher", u"Crawlmark Session", kError}},
        MessageCase{*StartFailureMessage(TiledWallLauncherIdentity(), vx::host::kMacroNotFound),
                    {u"UnableToStartSession", kStartText, u"Tiled Wall Show Launcher", u"Tiled Wall Show Session",
                     kError}}));

TEST(StartFailureTest, OnlyTheAddInNotLoadedCodeShowsAMessage) {
    for (std::uint32_t code : {0x80048241u, 0x80020009u, 0x80004005u, 0u, 0x00048240u})
        EXPECT_FALSE(StartFailureMessage(ShowLauncherIdentity(), static_cast<std::int32_t>(code))) << std::hex << code;
}

struct UsageCase {
    const ProgramIdentity* program;
    Message expected;
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << NameText(c.expected.key); }

class UsageTextTest : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageTextTest, IsTheProgramsUsageBox) { EXPECT_EQ(UsageMessage(*GetParam().program), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Table, UsageTextTest,
    testing::Values(
        UsageCase{&ShowLauncherIdentity(),
                  {u"LaunchVistaplexUsage",
                   u"Vistaplex Launcher Usage:\r\n\r\nLaunchVistaplex \"filename.ppt\" [-m<from_monitor>] "
                   u"[-c<monitor_count>] [-s] [-e]\r\nLaunchVistaplex \"filename.vxs\" [-s] [-e]\r\nLaunchVistaplex "
                   u"-e\r\n\r\nfilename.ppt\t\tThe PowerPoint presentation file name\r\nfilename.vxs\t\tThe Vistaplex "
                   u"Session Settings file name\r\n-c<monitor_count>\t\tSpan show across these many monitors\r\n-e\t\t\t"
                   u"Exit the running Vistaplex Session\r\n-m<from_monitor>\t\tStart the show from this monitor\r\n"
                   u"-s\t\t\tShow Vistaplex settings dialog",
                   u"Vistaplex Launcher", std::nullopt, kInfo}},
        UsageCase{&TickerLauncherIdentity(),
                  {u"LaunchCrawlmarkUsage",
                   u"Crawlmark Launcher Usage:\r\n\r\nLaunchCrawlmark \"layout.ppt\" [-m<monitor>]\r\nLaunchCrawlmark "
                   u"-e\r\n\r\nlayout.ppt\t\tThe presentation file name for Crawlmark layout\r\n-m<monitor>\tStart "
                   u"Crawlmark on this monitor\r\n-e\t\tExits the running Crawlmark Session",
                   u"Crawlmark Launcher", std::nullopt, kInfo}},
        UsageCase{&TiledWallLauncherIdentity(),
                  {u"LaunchTiledWallUsage",
                   u"Tiled Wall Show Launcher Usage:<1310><1310>LaunchTiledWall \"filename.ppt\" [-x<monitor_count>] "
                   u"[-y<monitor_count>]\r\n\r\n-x<monitor_count>\t\tSpan show across these many monitors wide\r\n"
                   u"-y<monitor_count>\t\tSpan show across these many monitors in height",
                   u"Tiled Wall Show Launcher", std::nullopt, kInfo}}));

}  // namespace

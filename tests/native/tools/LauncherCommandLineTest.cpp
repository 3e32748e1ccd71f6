#include "PlanPrinting.h"
#include "tools/CommandLines.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using namespace vx::tools;
using namespace vx::hostcontrol;
using vx::l10n::Message;
using vx::l10n::MessageIcon;
using Arg = MacroArgument;

// The files that exist for these tables.
bool Exists(const std::u16string& name) {
    static const std::set<std::u16string> files{u"show.ppt", u"party.vxs", u"party.VXS",   u"a.vxs.ppt",
                                                u"news.ppt", u"news.vxs",  u"wall.ppt",    u"C:\\shows\\x.vxs",
                                                u"dir.vxs\\show", u"C:x.vxs", u"noext"};
    return files.count(name) > 0;
}

bool ExistsWithDashE(const std::u16string& name) { return name == u"-e" || Exists(name); }

MacroCall Exit() { return MacroCall{u"!ExitVistaplexSession", false, {}}; }
MacroCall Show(std::u16string file, int from, int count, bool skip) {
    return MacroCall{u"!VistaplexLaunchShow", false,
                     {Arg::String(std::move(file)), Arg::Integer(from), Arg::Integer(count), Arg::BooleanReference(skip)}};
}
MacroCall Session(std::u16string file, bool skip) {
    return MacroCall{u"!VistaplexLaunchSession", false, {Arg::String(std::move(file)), Arg::BooleanReference(skip)}};
}
MacroCall Ticker(std::u16string file, int monitor) {
    return MacroCall{u"!VistaplexLaunchCrawlmark", false, {Arg::String(std::move(file)), Arg::Integer(monitor)}};
}
MacroCall Wall(std::u16string file, int columns, int rows) {
    return MacroCall{u"!TiledWallLaunchShow", false,
                     {Arg::String(std::move(file)), Arg::Integer(columns), Arg::Integer(rows)}};
}

using Parser = CommandLineOutcome (*)(std::span<const std::u16string>, const FileExists&);

struct LauncherCase {
    Parser parse;
    std::vector<std::u16string> arguments;
    CommandLineOutcome expected;
    bool (*exists)(const std::u16string&) = Exists;
};
void PrintTo(const LauncherCase& c, std::ostream* os) {
    *os << NameText(c.arguments) << (c.exists == Exists ? "" : ",with-dash-e-file");
}

class LauncherCommandLineTest : public testing::TestWithParam<LauncherCase> {};

TEST_P(LauncherCommandLineTest, GivesOutcome) {
    const LauncherCase& c = GetParam();
    EXPECT_EQ(c.parse(c.arguments, c.exists), c.expected);
}

const Parser kShow = ParseShowLauncherCommandLine;
const Parser kTicker = ParseTickerLauncherCommandLine;
const Parser kWall = ParseTiledWallCommandLine;
const Message kShowUsage = UsageMessage(ShowLauncherIdentity());
const Message kTickerUsage = UsageMessage(TickerLauncherIdentity());
const Message kWallUsage = UsageMessage(TiledWallLauncherIdentity());

INSTANTIATE_TEST_SUITE_P(
    ShowLauncher, LauncherCommandLineTest,
    testing::Values(
        LauncherCase{kShow, {}, kShowUsage},
        // exit-only mode: one argument equal to -e once lowered, even when such a file exists
        LauncherCase{kShow, {u"-e"}, MacroPlan{Exit()}}, LauncherCase{kShow, {u"-E"}, MacroPlan{Exit()}},
        LauncherCase{kShow, {u"-e"}, MacroPlan{Exit()}, ExistsWithDashE},
        // -e -s: -e is the file name
        LauncherCase{kShow, {u"-e", u"-s"}, FileNotFoundMessage(ShowLauncherIdentity(), u"-e")},
        LauncherCase{kShow, {u"-e", u"-s"}, MacroPlan{Show(u"-e", 1, 1, false)}, ExistsWithDashE},
        LauncherCase{kShow, {u"missing.ppt", u"-x"}, FileNotFoundMessage(ShowLauncherIdentity(), u"missing.ppt")},
        LauncherCase{kShow, {u""}, FileNotFoundMessage(ShowLauncherIdentity(), u"")},
        // presentations
        LauncherCase{kShow, {u"show.ppt"}, MacroPlan{Show(u"show.ppt", 1, 1, true)}},
        LauncherCase{kShow, {u"show.ppt", u"-m2", u"-c3"}, MacroPlan{Show(u"show.ppt", 2, 3, true)}},
        LauncherCase{kShow, {u"show.ppt", u"-s"}, MacroPlan{Show(u"show.ppt", 1, 1, false)}},
        LauncherCase{kShow, {u"show.ppt", u"-e"}, MacroPlan{Exit(), Show(u"show.ppt", 1, 1, true)}},
        LauncherCase{kShow, {u"show.ppt", u"-c2", u"-e", u"-s", u"-m$3"}, MacroPlan{Exit(), Show(u"show.ppt", 3, 2, false)}},
        LauncherCase{kShow, {u"show.ppt", u"-m2", u"-m4", u"-c0", u"-c1"}, MacroPlan{Show(u"show.ppt", 4, 1, true)}},
        LauncherCase{kShow, {u"a.vxs.ppt", u"-m2"}, MacroPlan{Show(u"a.vxs.ppt", 2, 1, true)}},
        LauncherCase{kShow, {u"dir.vxs\\show", u"-m2"}, MacroPlan{Show(u"dir.vxs\\show", 2, 1, true)}},
        LauncherCase{kShow, {u"noext", u"-c 2"}, MacroPlan{Show(u"noext", 1, 2, true)}},
        // at-least-1 checks and bad options
        LauncherCase{kShow, {u"show.ppt", u"-c0"}, kShowUsage}, LauncherCase{kShow, {u"show.ppt", u"-m-1"}, kShowUsage},
        LauncherCase{kShow, {u"show.ppt", u"-cabc"}, kShowUsage}, LauncherCase{kShow, {u"show.ppt", u"-mx"}, kShowUsage},
        LauncherCase{kShow, {u"show.ppt", u"-x"}, kShowUsage}, LauncherCase{kShow, {u"show.ppt", u"-sx"}, kShowUsage},
        LauncherCase{kShow, {u"show.ppt", u"-ee"}, kShowUsage}, LauncherCase{kShow, {u"show.ppt", u"m2"}, kShowUsage},
        LauncherCase{kShow, {u"show.ppt", u"-E"}, kShowUsage}, LauncherCase{kShow, {u"show.ppt", u"-M2"}, kShowUsage},
        LauncherCase{kShow, {u"show.ppt", u"-m"}, kShowUsage}, LauncherCase{kShow, {u"show.ppt", u"-m", u"2"}, kShowUsage},
        LauncherCase{kShow, {u"show.ppt", u""}, kShowUsage}, LauncherCase{kShow, {u"show.ppt", u"-"}, kShowUsage},
        LauncherCase{kShow, {u"show.ppt", u"-s", u"bad"}, kShowUsage},
        LauncherCase{kShow, {u"show.ppt", u"-c0", u"-c2"}, MacroPlan{Show(u"show.ppt", 1, 2, true)}},
        // session files: any case of .vxs; monitor options are never allowed after one
        LauncherCase{kShow, {u"party.VXS"}, MacroPlan{Session(u"party.VXS", true)}},
        LauncherCase{kShow, {u"party.vxs", u"-s"}, MacroPlan{Session(u"party.vxs", false)}},
        LauncherCase{kShow, {u"party.vxs", u"-e", u"-s"}, MacroPlan{Exit(), Session(u"party.vxs", false)}},
        LauncherCase{kShow, {u"C:\\shows\\x.vxs"}, MacroPlan{Session(u"C:\\shows\\x.vxs", true)}},
        LauncherCase{kShow, {u"C:x.vxs"}, MacroPlan{Session(u"C:x.vxs", true)}},
        LauncherCase{kShow, {u"party.vxs", u"-m2"}, kShowUsage}, LauncherCase{kShow, {u"party.vxs", u"-c1"}, kShowUsage},
        LauncherCase{kShow, {u"party.vxs", u"-m"}, kShowUsage},
        LauncherCase{kShow, {u"party.vxs", u"-s", u"-c"}, kShowUsage}));

INSTANTIATE_TEST_SUITE_P(
    TickerLauncher, LauncherCommandLineTest,
    testing::Values(
        LauncherCase{kTicker, {}, kTickerUsage}, LauncherCase{kTicker, {u"-e"}, MacroPlan{Exit()}},
        LauncherCase{kTicker, {u"-E"}, MacroPlan{Exit()}},
        LauncherCase{kTicker, {u"-e", u"-m2"}, FileNotFoundMessage(TickerLauncherIdentity(), u"-e")},
        LauncherCase{kTicker, {u"gone.ppt"}, FileNotFoundMessage(TickerLauncherIdentity(), u"gone.ppt")},
        LauncherCase{kTicker, {u"news.ppt"}, MacroPlan{Ticker(u"news.ppt", 1)}},
        LauncherCase{kTicker, {u"news.ppt", u"-m3"}, MacroPlan{Ticker(u"news.ppt", 3)}},
        LauncherCase{kTicker, {u"news.ppt", u"-e"}, MacroPlan{Exit(), Ticker(u"news.ppt", 1)}},
        LauncherCase{kTicker, {u"news.ppt", u"-m2", u"-e", u"-m0x5"}, MacroPlan{Exit(), Ticker(u"news.ppt", 5)}},
        LauncherCase{kTicker, {u"news.vxs", u"-m2"}, MacroPlan{Ticker(u"news.vxs", 2)}},
        LauncherCase{kTicker, {u"news.ppt", u"-m0"}, kTickerUsage}, LauncherCase{kTicker, {u"news.ppt", u"-c2"}, kTickerUsage},
        LauncherCase{kTicker, {u"news.ppt", u"-s"}, kTickerUsage}, LauncherCase{kTicker, {u"news.ppt", u"-M2"}, kTickerUsage},
        LauncherCase{kTicker, {u"news.ppt", u"-m"}, kTickerUsage}, LauncherCase{kTicker, {u"news.ppt", u"-ex"}, kTickerUsage},
        LauncherCase{kTicker, {u"news.ppt", u"-mx"}, kTickerUsage}));

INSTANTIATE_TEST_SUITE_P(
    TiledWallLauncher, LauncherCommandLineTest,
    testing::Values(
        LauncherCase{kWall, {}, kWallUsage},
        // no exit option: a single -e is a file name
        LauncherCase{kWall, {u"-e"}, FileNotFoundMessage(TiledWallLauncherIdentity(), u"-e")},
        LauncherCase{kWall, {u"-e"}, MacroPlan{Wall(u"-e", 1, 1)}, ExistsWithDashE},
        LauncherCase{kWall, {u"wall.ppt"}, MacroPlan{Wall(u"wall.ppt", 1, 1)}},
        LauncherCase{kWall, {u"wall.ppt", u"-x3", u"-y2"}, MacroPlan{Wall(u"wall.ppt", 3, 2)}},
        LauncherCase{kWall, {u"wall.ppt", u"-y4", u"-x2", u"-y1"}, MacroPlan{Wall(u"wall.ppt", 2, 1)}},
        LauncherCase{kWall, {u"wall.ppt", u"-x0"}, kWallUsage}, LauncherCase{kWall, {u"wall.ppt", u"-X3"}, kWallUsage},
        LauncherCase{kWall, {u"wall.ppt", u"-m2"}, kWallUsage}, LauncherCase{kWall, {u"wall.ppt", u"-e"}, kWallUsage},
        LauncherCase{kWall, {u"wall.ppt", u"-x"}, kWallUsage}, LauncherCase{kWall, {u"wall.ppt", u"-y-2"}, kWallUsage}));

struct ExtensionCase {
    std::u16string fileName;
    bool session;
};
void PrintTo(const ExtensionCase& c, std::ostream* os) { *os << "file," << NameText(c.fileName); }

class SessionFileTest : public testing::TestWithParam<ExtensionCase> {};

TEST_P(SessionFileTest, TestsTheExtension) { EXPECT_EQ(IsSessionFile(GetParam().fileName), GetParam().session); }

INSTANTIATE_TEST_SUITE_P(Table, SessionFileTest,
                         testing::Values(ExtensionCase{u"party.vxs", true}, ExtensionCase{u"party.VxS", true},
                                         ExtensionCase{u".vxs", true}, ExtensionCase{u"a.b.vxs", true},
                                         ExtensionCase{u"dir/x.vxs", true}, ExtensionCase{u"a.vxs.ppt", false},
                                         ExtensionCase{u"x.vxs\\y", false}, ExtensionCase{u"x.vxs:stream", false},
                                         ExtensionCase{u"vxs", false}, ExtensionCase{u"x.vxs ", false},
                                         ExtensionCase{u"x.vx", false}, ExtensionCase{u"", false},
                                         ExtensionCase{u"x.V\u0130XS", false}));

TEST(LauncherOptionsTest, ReadsInOrderWithOverridesLeftToTheCaller) {
    static constexpr LauncherOption kAllowed[] = {{u'a', OptionKind::Value}, {u'b', OptionKind::Flag}};
    const std::vector<std::u16string> options{u"-a5", u"-b", u"-a$F", u"-a?"};
    EXPECT_EQ(ReadLauncherOptions(options, kAllowed),
              (std::vector<OptionSetting>{{u'a', 5}, {u'b', 0}, {u'a', 15}, {u'a', 0}}));
    EXPECT_EQ(ReadLauncherOptions(std::vector<std::u16string>{}, kAllowed), std::vector<OptionSetting>{});
}

}  // namespace

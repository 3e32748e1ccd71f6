#include "hostcontrol/AddInMacros.h"
#include "standin/StandInCore.h"
#include "tests/native/tools/PlanPrinting.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>

namespace {

using namespace vx::hostcontrol;
using vx::tools::NameText;

struct VersionCase {
    std::u16string version;
    std::u16string package;
};
void PrintTo(const VersionCase& c, std::ostream* os) { *os << "version," << NameText(c.version); }

// The programs choose the package to call and the stand-in host the package it loads: both by
// the one rule, so both run against the same table.
struct PackageRule {
    const char* owner;
    std::u16string (*packageFor)(std::u16string_view version);
};
void PrintTo(const PackageRule& rule, std::ostream* os) { *os << rule.owner; }

class PackageChoiceTest : public testing::TestWithParam<std::tuple<PackageRule, VersionCase>> {};

TEST_P(PackageChoiceTest, ComparesOrdinallyWithTwelve) {
    const auto& [rule, c] = GetParam();
    EXPECT_EQ(rule.packageFor(c.version), c.package);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PackageChoiceTest,
    testing::Combine(
        testing::Values(PackageRule{"programs", AddInPackageFile},
                        PackageRule{"standin", vx::standin::PackageFileForVersion}),
        testing::Values(VersionCase{u"12.0", u"Vistaplex.ppam"}, VersionCase{u"14.0", u"Vistaplex.ppam"},
                        VersionCase{u"16.0", u"Vistaplex.ppam"}, VersionCase{u"11.0", u"Vistaplex.ppa"},
                        VersionCase{u"10.0", u"Vistaplex.ppa"}, VersionCase{u"9.0", u"Vistaplex.ppam"},
                        VersionCase{u"", u"Vistaplex.ppa"}, VersionCase{u"12", u"Vistaplex.ppa"},
                        VersionCase{u"12.", u"Vistaplex.ppa"}, VersionCase{u"12.0.1", u"Vistaplex.ppam"},
                        VersionCase{u"100.0", u"Vistaplex.ppa"}, VersionCase{u"12.0\u00e9", u"Vistaplex.ppam"},
                        VersionCase{u" 16.0", u"Vistaplex.ppa"},
                        VersionCase{u"11.9", u"Vistaplex.ppa"})),
    [](const testing::TestParamInfo<PackageChoiceTest::ParamType>& info) {
        return std::string(std::get<0>(info.param).owner) + "_" + std::to_string(info.index);
    });

TEST(MacroArgumentTest, BooleansAreMinusOneAndZero) {
    EXPECT_EQ(MacroArgument::BooleanValue(true).boolean, -1);
    EXPECT_EQ(MacroArgument::BooleanValue(false).boolean, 0);
    EXPECT_EQ(MacroArgument::BooleanReference(true).boolean, -1);
    EXPECT_EQ(MacroArgument::BooleanReference(true).kind, MacroArgument::Kind::BooleanByReference);
}

}  // namespace

// The self-check's findings for a sound installation and for each thing that can be wrong, as a
// table: the keys of the findings in order and whether the exit code may be 0.
#include "setup/SelfCheck.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vx::setup;

constexpr std::u16string_view kFolder = u"C:\\Program Files\\Vistaplex";

// Installed, registered and trusted by the per-user step, 64-bit PowerPoint with the add-in loaded.
Observations Sound() {
    Observations seen;
    seen.installFolder = std::u16string(kFolder);
    seen.installFolderExists = true;
    seen.engine = {u"C:\\Program Files\\Vistaplex\\Vistaplx.dll", true, u"1.0.0"};
    seen.addInCore = {u"C:\\Program Files\\Vistaplex\\VistaplexAddIn.dll", true, u"1.0.0"};
    for (std::size_t i = 0; i < kOfficeVersions.size(); ++i) {
        OfficeObservation office;
        office.addIn = std::vector<RegistryValue>{{u"Path", AddInPath(kFolder)}, {u"AutoLoad", kAutoLoadTrue}};
        office.locations = {{u"C:\\Program Files\\Microsoft Office\\Templates\\", false},
                            {TrustedLocationPath(kFolder), false}};
        seen.office.push_back(std::move(office));
    }
    seen.hostProgram = HostProgram::Bits64;
    seen.hostProgramFile = u"C:\\Program Files\\Microsoft Office\\root\\Office16\\POWERPNT.EXE";
    seen.hostAddIn = HostAddIn::Loaded;
    return seen;
}

std::vector<std::u16string> Keys(const CheckReport& report) {
    std::vector<std::u16string> keys;
    for (const auto& finding : report.findings) keys.push_back(finding.key);
    return keys;
}

struct Case {
    const char* name;
    std::function<void(Observations&)> change;
    std::vector<std::u16string> findings;
    bool allHold;
};

TEST(SelfCheck, FindingsForEachObservation) {
    const std::vector<Case> cases{
        {"sound", [](Observations&) {}, {u"CheckAllHold"}, true},
        {"sound, PowerPoint not running", [](Observations& s) { s.hostAddIn = HostAddIn::NotRunning; },
         {u"CheckAllHold", u"CheckHostNotRunning"}, true},
        {"no installation folder recorded", [](Observations& s) { s.installFolder.clear(); s.installFolderExists = false; },
         {u"CheckNotInstalled"}, false},
        {"installation folder gone", [](Observations& s) { s.installFolderExists = false; }, {u"CheckFolderMissing"}, false},
        {"engine does not load", [](Observations& s) { s.engine.loaded = false; s.engine.version.reset(); },
         {u"CheckLibraryNotLoaded"}, false},
        {"add-in core of another version", [](Observations& s) { s.addInCore.version = u"0.9.0"; },
         {u"CheckLibraryVersion"}, false},
        {"add-in core without a version", [](Observations& s) { s.addInCore.version.reset(); },
         {u"CheckLibraryVersion"}, false},
        {"not registered for 15.0", [](Observations& s) { s.office[1].addIn.reset(); }, {u"CheckNotRegistered"}, false},
        {"registered for another copy", [](Observations& s) {
             s.office[2].addIn = std::vector<RegistryValue>{{u"Path", std::u16string(u"D:\\Vistaplex.ppam")},
                                                            {u"AutoLoad", kAutoLoadTrue}};
         }, {u"CheckNotRegistered"}, false},
        {"not registered for 15.0 but PowerPoint is 16.0",
         [](Observations& s) { s.office[1].addIn.reset(); s.hostVersion = u"16.0"; }, {u"CheckAllHold"}, true},
        {"unticked", [](Observations& s) {
             s.office[0].addIn = std::vector<RegistryValue>{{u"Path", AddInPath(kFolder)}, {u"AutoLoad", std::uint32_t{0}}};
         }, {u"CheckAutoLoadOff"}, false},
        {"AutoLoad 1 of an earlier installer loads too", [](Observations& s) {
             s.office[0].addIn = std::vector<RegistryValue>{{u"Path", AddInPath(kFolder)}, {u"AutoLoad", std::uint32_t{1}}};
         }, {u"CheckAllHold"}, true},
        {"no trusted location for 16.0", [](Observations& s) { s.office[2].locations.pop_back(); },
         {u"CheckNotTrusted"}, false},
        {"trusted by a location above that allows subfolders", [](Observations& s) {
             for (auto& office : s.office) office.locations = {{u"c:\\program files", true}};
         }, {u"CheckAllHold"}, true},
        {"a location above without subfolders", [](Observations& s) {
             for (auto& office : s.office) office.locations = {{u"C:\\Program Files\\", false}};
         }, {u"CheckNotTrusted"}, false},
        {"a sibling folder whose name begins alike", [](Observations& s) {
             for (auto& office : s.office) office.locations = {{u"C:\\Program Files\\Vista", true}};
         }, {u"CheckNotTrusted"}, false},
        {"trusted locations disabled by policy", [](Observations& s) { s.office[0].locationsDisabledByPolicy = true; },
         {u"CheckNotTrusted"}, false},
        {"no PowerPoint", [](Observations& s) { s.hostProgram = HostProgram::NotFound; s.hostAddIn = HostAddIn::NotRunning; },
         {u"CheckNoPowerPoint", u"CheckHostNotRunning"}, false},
        {"32-bit PowerPoint", [](Observations& s) { s.hostProgram = HostProgram::Bits32; s.hostAddIn = HostAddIn::NotRunning; },
         {u"CheckPowerPoint32", u"CheckHostNotRunning"}, false},
        {"registered but not loaded", [](Observations& s) { s.hostAddIn = HostAddIn::NotLoaded; },
         {u"CheckAddInNotLoaded"}, false},
        {"not in the running PowerPoint's list", [](Observations& s) { s.hostAddIn = HostAddIn::NotListed; },
         {u"CheckAddInNotListed"}, false},
        {"several at once, in the order a user fixes them", [](Observations& s) {
             s.engine.version = u"0.9.0";
             s.office[1].addIn.reset();
             s.office[1].locations.clear();
             s.hostAddIn = HostAddIn::NotLoaded;
         }, {u"CheckLibraryVersion", u"CheckNotRegistered", u"CheckNotTrusted", u"CheckAddInNotLoaded"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Observations seen = Sound();
        c.change(seen);
        const CheckReport report = Evaluate(seen, u"1.0.0");
        EXPECT_EQ(Keys(report), c.findings);
        EXPECT_EQ(report.allHold, c.allHold);
        EXPECT_EQ(report.header.value, std::optional<std::u16string>(u"1.0.0"));
    }
}

TEST(SelfCheck, FindingsNameTheFileOrFolderConcerned) {
    Observations seen = Sound();
    seen.addInCore.version = u"0.9.0";
    seen.office[2].locations.clear();
    const CheckReport report = Evaluate(seen, u"1.0.0");
    ASSERT_EQ(report.findings.size(), 2u);
    EXPECT_EQ(report.findings[0].value, std::optional<std::u16string>(seen.addInCore.file));
    EXPECT_EQ(report.findings[1].value, std::optional<std::u16string>(std::u16string(kFolder)));
    for (const auto& finding : report.findings) EXPECT_EQ(finding.caption, kCheckTitle);
}

}  // namespace

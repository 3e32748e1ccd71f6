#pragma once
// The self-check's rules: from what the Windows shell observed (the installation folder, the two
// libraries, the user's registration, the trusted locations, PowerPoint's program and the running
// PowerPoint's add-in), the findings a user or a help desk reads, each saying what to do, and
// whether everything holds. Portable.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "l10n/Message.h"
#include "setup/UserRegistration.h"

namespace vx::setup {

inline constexpr std::u16string_view kCheckTitle = u"Vistaplex Check";

// A text of the check's report: catalogue key, how many values it shows ("%s1%"), whether it is a
// problem (else a note that does not fail the check), a note for translators and the English default.
struct CheckText {
    std::u16string_view key;
    int values;
    bool problem;
    std::u16string_view note;
    std::u16string_view defaultText;
};

inline constexpr CheckText kCheckHeader{u"CheckHeader", 1, false,
                                        u"VistaplexCheck: first line of its report; %s1% is the version checked for",
                                        u"Vistaplex %s1%: check for this user"};
inline constexpr CheckText kCheckAllHold{u"CheckAllHold", 0, false, u"VistaplexCheck",
                                         u"Everything Vistaplex needs is in place."};
inline constexpr CheckText kCheckNotInstalled{
    u"CheckNotInstalled", 0, true, u"VistaplexCheck",
    u"Vistaplex is not installed on this computer: no installation folder is recorded. Run the Vistaplex installer."};
inline constexpr CheckText kCheckFolderMissing{
    u"CheckFolderMissing", 1, true, u"VistaplexCheck; %s1% is the installation folder",
    u"The installation folder \"%s1%\" does not exist. Run the Vistaplex installer again."};
inline constexpr CheckText kCheckLibraryNotLoaded{
    u"CheckLibraryNotLoaded", 1, true, u"VistaplexCheck; %s1% is the library file",
    u"\"%s1%\" cannot be loaded. Run the Vistaplex installer again to repair the installation."};
inline constexpr CheckText kCheckLibraryVersion{
    u"CheckLibraryVersion", 1, true, u"VistaplexCheck; %s1% is the library file",
    u"\"%s1%\" is not of the version named above: the files of the installation are of different versions, as after an "
    u"update that did not finish. Run the Vistaplex installer again."};
inline constexpr CheckText kCheckNotRegistered{
    u"CheckNotRegistered", 0, true, u"VistaplexCheck",
    u"The add-in is not registered for this user, so PowerPoint does not load it. Sign out of Windows and sign in "
    u"again (Vistaplex registers itself for each user at sign-in), or run \"VistaplexUserSetup.exe /register\" in the "
    u"installation folder."};
inline constexpr CheckText kCheckAutoLoadOff{
    u"CheckAutoLoadOff", 0, true, u"VistaplexCheck",
    u"The add-in is registered but set not to load when PowerPoint starts. In PowerPoint, open File > Options > "
    u"Add-ins, choose PowerPoint Add-ins under Manage, click Go and tick Vistaplex."};
inline constexpr CheckText kCheckNotTrusted{
    u"CheckNotTrusted", 1, true, u"VistaplexCheck; %s1% is the installation folder",
    u"The folder \"%s1%\" is not a trusted location of PowerPoint, so PowerPoint may disable the add-in's macros. Sign "
    u"out of Windows and sign in again; if group policy manages trusted locations here, ask your administrator to "
    u"trust the folder (see Installation in the user guide)."};
inline constexpr CheckText kCheckNoPowerPoint{
    u"CheckNoPowerPoint", 0, true, u"VistaplexCheck",
    u"No PowerPoint is registered on this computer. Vistaplex needs 64-bit PowerPoint 2010 or later."};
inline constexpr CheckText kCheckPowerPoint32{
    u"CheckPowerPoint32", 1, true, u"VistaplexCheck; %s1% is PowerPoint's program file",
    u"PowerPoint on this computer (\"%s1%\") is a 32-bit program. Vistaplex needs the 64-bit edition of Office."};
inline constexpr CheckText kCheckHostNotRunning{u"CheckHostNotRunning", 0, false, u"VistaplexCheck",
                                                u"PowerPoint is not running, so whether it loads the add-in was not "
                                                u"checked. Start PowerPoint and run this check again."};
inline constexpr CheckText kCheckAddInNotListed{
    u"CheckAddInNotListed", 0, true, u"VistaplexCheck",
    u"PowerPoint is running but its add-in list has no Vistaplex. Close PowerPoint and start it again; if the add-in "
    u"is still missing, sign out of Windows and sign in again."};
inline constexpr CheckText kCheckAddInNotLoaded{
    u"CheckAddInNotLoaded", 0, true, u"VistaplexCheck",
    u"PowerPoint lists the Vistaplex add-in but has not loaded it. Most likely its macros are disabled (File > Options "
    u"> Trust Center > Trust Center Settings > Macro Settings), or the add-in is unticked in PowerPoint's add-in list "
    u"(File > Options > Add-ins, Manage: PowerPoint Add-ins)."};

// Every text above, for the catalogue checker.
inline constexpr std::array<const CheckText*, 14> kCheckTexts{
    &kCheckHeader,         &kCheckAllHold,        &kCheckNotInstalled,   &kCheckFolderMissing, &kCheckLibraryNotLoaded,
    &kCheckLibraryVersion, &kCheckNotRegistered,  &kCheckAutoLoadOff,    &kCheckNotTrusted,    &kCheckNoPowerPoint,
    &kCheckPowerPoint32,   &kCheckHostNotRunning, &kCheckAddInNotListed, &kCheckAddInNotLoaded};

struct LibraryObservation {
    std::u16string file;  // full path
    bool loaded = false;
    std::optional<std::u16string> version;  // nothing when it reports none
};

struct TrustedLocation {
    std::u16string path;
    bool allowSubfolders = false;
};

// What one Office version's settings hold for this user.
struct OfficeObservation {
    KeyValues addIn;                         // the add-in list's Vistaplex entry
    std::vector<TrustedLocation> locations;  // the user's and the policy's
    bool locationsDisabledByPolicy = false;  // "AllLocationsDisabled"
};

enum class HostProgram { NotFound, Bits32, Bits64 };
enum class HostAddIn { NotRunning, NotListed, NotLoaded, Loaded };

struct Observations {
    std::u16string installFolder;  // empty when none is recorded
    bool installFolderExists = false;
    LibraryObservation engine;
    LibraryObservation addInCore;
    std::vector<OfficeObservation> office;      // one per kOfficeVersions, in that order
    std::optional<std::u16string> hostVersion;  // "16.0" when PowerPoint's version is known
    HostProgram hostProgram = HostProgram::NotFound;
    std::u16string hostProgramFile;
    HostAddIn hostAddIn = HostAddIn::NotRunning;
};

struct CheckReport {
    l10n::Message header;                 // names the version checked for
    std::vector<l10n::Message> findings;  // problems with what to do, then notes
    bool allHold = false;                 // the exit code is 0 only then
};

// The folder is a trusted location: a location names it, or a folder above it and allows subfolders.
bool IsTrusted(std::u16string_view folder, const OfficeObservation& office);

CheckReport Evaluate(const Observations& seen, std::u16string_view expectedVersion);

}  // namespace vx::setup

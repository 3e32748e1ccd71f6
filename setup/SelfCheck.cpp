#include "setup/SelfCheck.h"

#include "common/AsciiCase.h"

#include <algorithm>

namespace vx::setup {
namespace {

using l10n::Message;
using l10n::MessageIcon;

Message Problem(std::u16string key, std::u16string text, std::optional<std::u16string> value = std::nullopt) {
    return {std::move(key), std::move(text), std::u16string(kCheckTitle), std::move(value), MessageIcon::Error};
}

Message Note(std::u16string key, std::u16string text, std::optional<std::u16string> value = std::nullopt) {
    return {std::move(key), std::move(text), std::u16string(kCheckTitle), std::move(value), MessageIcon::Information};
}

Message HeaderMessage(std::u16string_view version) {
    return Note(u"CheckHeader", u"Vistaplex %s1%: check for this user", std::u16string(version));
}
Message AllHoldMessage() { return Note(u"CheckAllHold", u"Everything Vistaplex needs is in place."); }
Message NotInstalledMessage() {
    return Problem(u"CheckNotInstalled",
                   u"Vistaplex is not installed on this computer: no installation folder is recorded. Run the "
                   u"Vistaplex installer.");
}
Message FolderMissingMessage(const std::u16string& folder) {
    return Problem(u"CheckFolderMissing",
                   u"The installation folder \"%s1%\" does not exist. Run the Vistaplex installer again.", folder);
}
Message LibraryNotLoadedMessage(const std::u16string& file) {
    return Problem(u"CheckLibraryNotLoaded",
                   u"\"%s1%\" cannot be loaded. Run the Vistaplex installer again to repair the installation.", file);
}
Message LibraryVersionMessage(const std::u16string& file) {
    return Problem(u"CheckLibraryVersion",
                   u"\"%s1%\" is not of the version named above: the files of the installation are of different "
                   u"versions, as after an update that did not finish. Run the Vistaplex installer again.",
                   file);
}
Message NotRegisteredMessage() {
    return Problem(u"CheckNotRegistered",
                   u"The add-in is not registered for this user, so PowerPoint does not load it. Sign out of "
                   u"Windows and sign in again (Vistaplex registers itself for each user at sign-in), or run "
                   u"\"VistaplexUserSetup.exe /register\" in the installation folder.");
}
Message AutoLoadOffMessage() {
    return Problem(u"CheckAutoLoadOff",
                   u"The add-in is registered but set not to load when PowerPoint starts. In PowerPoint, open File "
                   u"> Options > Add-ins, choose PowerPoint Add-ins under Manage, click Go and tick Vistaplex.");
}
Message NotTrustedMessage(const std::u16string& folder) {
    return Problem(u"CheckNotTrusted",
                   u"The folder \"%s1%\" is not a trusted location of PowerPoint, so PowerPoint may disable the "
                   u"add-in's macros. Sign out of Windows and sign in again; if group policy manages trusted "
                   u"locations here, ask your administrator to trust the folder (see Installation in the user "
                   u"guide).",
                   folder);
}
Message NoPowerPointMessage() {
    return Problem(u"CheckNoPowerPoint",
                   u"No PowerPoint is registered on this computer. Vistaplex needs 64-bit PowerPoint 2010 or later.");
}
Message PowerPoint32Message(const std::u16string& program) {
    return Problem(u"CheckPowerPoint32",
                   u"PowerPoint on this computer (\"%s1%\") is a 32-bit program. Vistaplex needs the 64-bit "
                   u"edition of Office.",
                   program);
}
Message HostNotRunningMessage() {
    return Note(u"CheckHostNotRunning",
                u"PowerPoint is not running, so whether it loads the add-in was not checked. Start PowerPoint and "
                u"run this check again.");
}
Message AddInNotListedMessage() {
    return Problem(u"CheckAddInNotListed",
                   u"PowerPoint is running but its add-in list has no Vistaplex. Close PowerPoint and start it "
                   u"again; if the add-in is still missing, sign out of Windows and sign in again.");
}
Message AddInNotLoadedMessage() {
    return Problem(u"CheckAddInNotLoaded",
                   u"PowerPoint lists the Vistaplex add-in but has not loaded it. Most likely its macros are "
                   u"disabled (File > Options > Trust Center > Trust Center Settings > Macro Settings), or the "
                   u"add-in is unticked in PowerPoint's add-in list (File > Options > Add-ins, Manage: PowerPoint "
                   u"Add-ins).");
}

// The Office versions whose settings count: the running or registered PowerPoint's when known,
// else every one the per-user step registers for.
std::vector<std::size_t> CheckedVersions(const Observations& seen) {
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < kOfficeVersions.size() && i < seen.office.size(); ++i)
        if (!seen.hostVersion || *seen.hostVersion == kOfficeVersions[i]) indices.push_back(i);
    if (indices.empty())
        for (std::size_t i = 0; i < kOfficeVersions.size() && i < seen.office.size(); ++i) indices.push_back(i);
    return indices;
}

void CheckLibrary(const LibraryObservation& library, std::u16string_view expectedVersion,
                  std::vector<Message>& problems) {
    if (!library.loaded)
        problems.push_back(LibraryNotLoadedMessage(library.file));
    else if (library.version != expectedVersion)
        problems.push_back(LibraryVersionMessage(library.file));
}

}  // namespace

bool IsTrusted(std::u16string_view folder, const OfficeObservation& office) {
    if (office.locationsDisabledByPolicy) return false;
    return std::any_of(office.locations.begin(), office.locations.end(), [&](const TrustedLocation& location) {
        if (location.path.empty()) return false;
        if (SamePath(location.path, folder)) return true;
        if (!location.allowSubfolders) return false;
        const std::u16string above = TrustedLocationPath(location.path);  // with its closing backslash
        return folder.size() > above.size() && EqualsIgnoringAsciiCase(folder.substr(0, above.size()), above);
    });
}

CheckReport Evaluate(const Observations& seen, std::u16string_view expectedVersion) {
    CheckReport report{HeaderMessage(expectedVersion), {}, false};
    std::vector<Message>& problems = report.findings;

    const bool installed = !seen.installFolder.empty() && seen.installFolderExists;
    if (seen.installFolder.empty())
        problems.push_back(NotInstalledMessage());
    else if (!seen.installFolderExists)
        problems.push_back(FolderMissingMessage(seen.installFolder));

    if (installed) {
        CheckLibrary(seen.engine, expectedVersion, problems);
        CheckLibrary(seen.addInCore, expectedVersion, problems);
        const auto versions = CheckedVersions(seen);
        const std::u16string package = AddInPath(seen.installFolder);
        const bool registered = std::all_of(versions.begin(), versions.end(), [&](std::size_t i) {
            const std::u16string* path = TextValue(seen.office[i].addIn, u"Path");
            return path && SamePath(*path, package);
        });
        if (!registered) {
            problems.push_back(NotRegisteredMessage());
        } else if (!std::all_of(versions.begin(), versions.end(), [&](std::size_t i) {
                       const std::uint32_t* autoLoad = NumberValue(seen.office[i].addIn, u"AutoLoad");
                       return autoLoad && *autoLoad != 0;
                   })) {
            problems.push_back(AutoLoadOffMessage());
        }
        if (!std::all_of(versions.begin(), versions.end(),
                         [&](std::size_t i) { return IsTrusted(seen.installFolder, seen.office[i]); }))
            problems.push_back(NotTrustedMessage(seen.installFolder));
    }

    if (seen.hostProgram == HostProgram::NotFound)
        problems.push_back(NoPowerPointMessage());
    else if (seen.hostProgram == HostProgram::Bits32)
        problems.push_back(PowerPoint32Message(seen.hostProgramFile));

    if (seen.hostAddIn == HostAddIn::NotListed)
        problems.push_back(AddInNotListedMessage());
    else if (seen.hostAddIn == HostAddIn::NotLoaded)
        problems.push_back(AddInNotLoadedMessage());

    report.allHold = problems.empty();
    if (report.allHold) problems.push_back(AllHoldMessage());
    if (seen.hostAddIn == HostAddIn::NotRunning) problems.push_back(HostNotRunningMessage());
    return report;
}

std::vector<Message> CheckMessages() {
    const std::u16string value = u"C:\\Program Files\\Vistaplex";
    return {HeaderMessage(u"1.0.0"),       AllHoldMessage(),         NotInstalledMessage(),
            FolderMissingMessage(value),   LibraryNotLoadedMessage(value), LibraryVersionMessage(value),
            NotRegisteredMessage(),        AutoLoadOffMessage(),     NotTrustedMessage(value),
            NoPowerPointMessage(),         PowerPoint32Message(value), HostNotRunningMessage(),
            AddInNotListedMessage(),       AddInNotLoadedMessage()};
}

}  // namespace vx::setup

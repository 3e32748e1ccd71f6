#include "setup/SelfCheck.h"

#include "common/AsciiCase.h"

#include <algorithm>

namespace vx::setup {
namespace {

using l10n::Message;
using l10n::MessageIcon;

Message Text(const CheckText& text, std::optional<std::u16string> value = std::nullopt) {
    return {std::u16string(text.key), std::u16string(text.defaultText), std::u16string(kCheckTitle), std::move(value),
            text.problem ? MessageIcon::Error : MessageIcon::Information};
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
        problems.push_back(Text(kCheckLibraryNotLoaded, library.file));
    else if (library.version != expectedVersion)
        problems.push_back(Text(kCheckLibraryVersion, library.file));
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
    CheckReport report{Text(kCheckHeader, std::u16string(expectedVersion)), {}, false};
    std::vector<Message>& problems = report.findings;

    const bool installed = !seen.installFolder.empty() && seen.installFolderExists;
    if (seen.installFolder.empty())
        problems.push_back(Text(kCheckNotInstalled));
    else if (!seen.installFolderExists)
        problems.push_back(Text(kCheckFolderMissing, seen.installFolder));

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
            problems.push_back(Text(kCheckNotRegistered));
        } else if (!std::all_of(versions.begin(), versions.end(), [&](std::size_t i) {
                       const std::uint32_t* autoLoad = NumberValue(seen.office[i].addIn, u"AutoLoad");
                       return autoLoad && *autoLoad != 0;
                   })) {
            problems.push_back(Text(kCheckAutoLoadOff));
        }
        if (!std::all_of(versions.begin(), versions.end(),
                         [&](std::size_t i) { return IsTrusted(seen.installFolder, seen.office[i]); }))
            problems.push_back(Text(kCheckNotTrusted, seen.installFolder));
    }

    if (seen.hostProgram == HostProgram::NotFound)
        problems.push_back(Text(kCheckNoPowerPoint));
    else if (seen.hostProgram == HostProgram::Bits32)
        problems.push_back(Text(kCheckPowerPoint32, seen.hostProgramFile));

    if (seen.hostAddIn == HostAddIn::NotListed)
        problems.push_back(Text(kCheckAddInNotListed));
    else if (seen.hostAddIn == HostAddIn::NotLoaded)
        problems.push_back(Text(kCheckAddInNotLoaded));

    report.allHold = problems.empty();
    if (report.allHold) problems.push_back(Text(kCheckAllHold));
    if (seen.hostAddIn == HostAddIn::NotRunning) problems.push_back(Text(kCheckHostNotRunning));
    return report;
}

}  // namespace vx::setup

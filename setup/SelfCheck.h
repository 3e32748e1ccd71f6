#pragma once
// The self-check's rules: from what the Windows shell observed (the installation folder, the two
// libraries, the user's registration, the trusted locations, PowerPoint's program and the running
// PowerPoint's add-in), the findings a user or a help desk reads, each saying what to do, and
// whether everything holds. Portable.
#include "l10n/Message.h"
#include "setup/UserRegistration.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::setup {

inline constexpr std::u16string_view kCheckTitle = u"Vistaplex Check";

struct LibraryObservation {
    std::u16string file;                    // full path
    bool loaded = false;
    std::optional<std::u16string> version;  // nothing when it reports none
};

struct TrustedLocation {
    std::u16string path;
    bool allowSubfolders = false;
};

// What one Office version's settings hold for this user.
struct OfficeObservation {
    KeyValues addIn;                          // the add-in list's Vistaplex entry
    std::vector<TrustedLocation> locations;   // the user's and the policy's
    bool locationsDisabledByPolicy = false;   // "AllLocationsDisabled"
};

enum class HostProgram { NotFound, Bits32, Bits64 };
enum class HostAddIn { NotRunning, NotListed, NotLoaded, Loaded };

struct Observations {
    std::u16string installFolder;  // empty when none is recorded
    bool installFolderExists = false;
    LibraryObservation engine;
    LibraryObservation addInCore;
    std::vector<OfficeObservation> office;  // one per kOfficeVersions, in that order
    std::optional<std::u16string> hostVersion;  // "16.0" when PowerPoint's version is known
    HostProgram hostProgram = HostProgram::NotFound;
    std::u16string hostProgramFile;
    HostAddIn hostAddIn = HostAddIn::NotRunning;
};

struct CheckReport {
    l10n::Message header;                // names the version checked for
    std::vector<l10n::Message> findings; // problems with what to do, then notes
    bool allHold = false;                // the exit code is 0 only then
};

// The folder is a trusted location: a location names it, or a folder above it and allows subfolders.
bool IsTrusted(std::u16string_view folder, const OfficeObservation& office);

CheckReport Evaluate(const Observations& seen, std::u16string_view expectedVersion);

// Every message the check can give, for the catalogue checker's test.
std::vector<l10n::Message> CheckMessages();

}  // namespace vx::setup

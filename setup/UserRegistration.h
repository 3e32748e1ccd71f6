#pragma once
// The add-in's registration in one user's registry hive: which keys PowerPoint reads (the add-in
// list and the trusted locations of each Office version that runs 64-bit VBA 7), the values the
// per-user step writes there, and the changes that register or remove this installation given what
// the hive holds. Portable: the Windows shell reads the keys and carries the changes out.
#include "hostcontrol/AddInMacros.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vx::setup {

// Office 2010 (14.0), 2013 (15.0), 2016 and later (16.0).
inline constexpr std::array<std::u16string_view, 3> kOfficeVersions{u"14.0", u"15.0", u"16.0"};

// The add-in's name in PowerPoint's add-in list (hostcontrol::kAddInName) names its trusted
// location too.
inline constexpr std::u16string_view kAddInFile = u"Vistaplex.ppam";
// AddIn.AutoLoad is an MsoTriState; PowerPoint stores msoTrue (-1) as this DWORD.
inline constexpr std::uint32_t kAutoLoadTrue = 0xFFFFFFFFu;
inline constexpr std::u16string_view kTrustedLocationDescription = u"Vistaplex add-in";

// Keys below HKEY_CURRENT_USER.
std::u16string PowerPointKey(std::u16string_view officeVersion);
std::u16string AddInKey(std::u16string_view officeVersion);
std::u16string TrustedLocationsKey(std::u16string_view officeVersion);
std::u16string TrustedLocationKey(std::u16string_view officeVersion);

// The package's full path in an installation folder, and the folder as a trusted location's Path
// (with one closing backslash, as Office writes its own).
std::u16string AddInPath(std::u16string_view installFolder);
std::u16string TrustedLocationPath(std::u16string_view installFolder);

// Two paths name the same file or folder: equal but for ASCII case and closing backslashes.
bool SamePath(std::u16string_view a, std::u16string_view b);

using RegistryData = std::variant<std::u16string, std::uint32_t>;  // REG_SZ or REG_DWORD
struct RegistryValue {
    std::u16string name;
    RegistryData data;
    bool operator==(const RegistryValue&) const = default;
};

// The values of a key, as far as these rules read them; nothing when the key does not exist.
using KeyValues = std::optional<std::vector<RegistryValue>>;
using ReadKey = std::function<KeyValues(const std::u16string& key)>;
// The value names the rules read (the shell reads these and nothing else).
inline constexpr std::array<std::u16string_view, 4> kReadValueNames{u"Path", u"AutoLoad", u"Description",
                                                                     u"AllowSubfolders"};

struct RegistryChange {
    enum class Kind {
        SetValues,         // create the key when missing and set the values
        DeleteKey,         // the key with its values
        DeleteKeyIfEmpty,  // only when it has neither values nor subkeys
    };
    Kind kind;
    std::u16string key;
    std::vector<RegistryValue> values{};
    bool operator==(const RegistryChange&) const = default;
};

// Registers the installation for the user: for each Office version, the add-in list's entry (Path,
// AutoLoad true) and the installation folder as a trusted location (Path, Description, no
// subfolders). Keys that already hold exactly those values are left as they are, so a second run
// changes nothing.
std::vector<RegistryChange> RegistrationChanges(std::u16string_view installFolder, const ReadKey& read);

// Removes what RegistrationChanges made for this installation folder: only keys whose Path is this
// installation's (another copy of the add-in, or a location the user made for another folder,
// stays), then the keys above them that are left empty.
std::vector<RegistryChange> RemovalChanges(std::u16string_view installFolder, const ReadKey& read);

// A value of a read key, when it is there with that type.
const std::u16string* TextValue(const KeyValues& key, std::u16string_view name);
const std::uint32_t* NumberValue(const KeyValues& key, std::u16string_view name);

}  // namespace vx::setup

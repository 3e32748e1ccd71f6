#include "setup/UserRegistration.h"

#include "common/AsciiCase.h"

#include <algorithm>

namespace vx::setup {
namespace {

std::u16string_view WithoutClosingBackslashes(std::u16string_view path) {
    while (!path.empty() && path.back() == u'\\') path.remove_suffix(1);
    return path;
}

std::u16string WithClosingBackslash(std::u16string_view folder) {
    std::u16string out(WithoutClosingBackslashes(folder));
    out += u'\\';
    return out;
}

std::vector<RegistryValue> AddInValues(std::u16string_view installFolder) {
    return {{u"Path", AddInPath(installFolder)}, {u"AutoLoad", kAutoLoadTrue}};
}

std::vector<RegistryValue> TrustedLocationValues(std::u16string_view installFolder) {
    return {{u"Path", TrustedLocationPath(installFolder)},
            {u"Description", std::u16string(kTrustedLocationDescription)},
            {u"AllowSubfolders", std::uint32_t{0}}};
}

// Every wanted value is there with its data (names compare without regard to case, as the
// registry's do).
bool Holds(const KeyValues& key, const std::vector<RegistryValue>& wanted) {
    if (!key) return false;
    return std::all_of(wanted.begin(), wanted.end(), [&](const RegistryValue& value) {
        return std::any_of(key->begin(), key->end(), [&](const RegistryValue& held) {
            return EqualsIgnoringAsciiCase(held.name, value.name) && held.data == value.data;
        });
    });
}

bool PathIs(const KeyValues& key, std::u16string_view path) {
    const std::u16string* held = TextValue(key, u"Path");
    return held && SamePath(*held, path);
}

}  // namespace

std::u16string PowerPointKey(std::u16string_view officeVersion) {
    return u"Software\\Microsoft\\Office\\" + std::u16string(officeVersion) + u"\\PowerPoint";
}

std::u16string AddInKey(std::u16string_view officeVersion) {
    return PowerPointKey(officeVersion) + u"\\AddIns\\" + std::u16string(hostcontrol::kAddInName);
}

std::u16string TrustedLocationsKey(std::u16string_view officeVersion) {
    return PowerPointKey(officeVersion) + u"\\Security\\Trusted Locations";
}

std::u16string TrustedLocationKey(std::u16string_view officeVersion) {
    return TrustedLocationsKey(officeVersion) + u"\\" + std::u16string(hostcontrol::kAddInName);
}

std::u16string AddInPath(std::u16string_view installFolder) {
    return WithClosingBackslash(installFolder) + std::u16string(kAddInFile);
}

std::u16string TrustedLocationPath(std::u16string_view installFolder) { return WithClosingBackslash(installFolder); }

bool SamePath(std::u16string_view a, std::u16string_view b) {
    return EqualsIgnoringAsciiCase(WithoutClosingBackslashes(a), WithoutClosingBackslashes(b));
}

const std::u16string* TextValue(const KeyValues& key, std::u16string_view name) {
    if (!key) return nullptr;
    for (const RegistryValue& value : *key)
        if (EqualsIgnoringAsciiCase(value.name, name)) return std::get_if<std::u16string>(&value.data);
    return nullptr;
}

const std::uint32_t* NumberValue(const KeyValues& key, std::u16string_view name) {
    if (!key) return nullptr;
    for (const RegistryValue& value : *key)
        if (EqualsIgnoringAsciiCase(value.name, name)) return std::get_if<std::uint32_t>(&value.data);
    return nullptr;
}

std::vector<RegistryChange> RegistrationChanges(std::u16string_view installFolder, const ReadKey& read) {
    std::vector<RegistryChange> changes;
    for (std::u16string_view version : kOfficeVersions) {
        for (auto [key, values] : {std::pair{AddInKey(version), AddInValues(installFolder)},
                                   std::pair{TrustedLocationKey(version), TrustedLocationValues(installFolder)}}) {
            if (!Holds(read(key), values))
                changes.push_back({RegistryChange::Kind::SetValues, std::move(key), std::move(values)});
        }
    }
    return changes;
}

std::vector<RegistryChange> RemovalChanges(std::u16string_view installFolder, const ReadKey& read) {
    std::vector<RegistryChange> changes;
    bool removedAny = false;
    for (std::u16string_view version : kOfficeVersions) {
        const std::u16string addIn = AddInKey(version);
        const std::u16string trusted = TrustedLocationKey(version);
        const bool removeAddIn = PathIs(read(addIn), AddInPath(installFolder));
        const bool removeTrusted = PathIs(read(trusted), TrustedLocationPath(installFolder));
        if (!removeAddIn && !removeTrusted) continue;
        removedAny = true;
        if (removeAddIn) changes.push_back({RegistryChange::Kind::DeleteKey, addIn});
        if (removeTrusted) changes.push_back({RegistryChange::Kind::DeleteKey, trusted});
        // The keys above, deepest first: made for the registration when this Office version was
        // never installed, and left in place by the registry when they hold anything else.
        const std::u16string powerPoint = PowerPointKey(version);
        for (std::u16string key : {powerPoint + u"\\AddIns", TrustedLocationsKey(version), powerPoint + u"\\Security",
                                   powerPoint, u"Software\\Microsoft\\Office\\" + std::u16string(version)})
            changes.push_back({RegistryChange::Kind::DeleteKeyIfEmpty, std::move(key)});
    }
    if (removedAny) changes.push_back({RegistryChange::Kind::DeleteKeyIfEmpty, u"Software\\Microsoft\\Office"});
    return changes;
}

}  // namespace vx::setup

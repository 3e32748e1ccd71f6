// The self-check a user or a help desk runs: is Vistaplex installed, of one version, registered and
// trusted for this user, is PowerPoint 64-bit, and has the running PowerPoint loaded the add-in.
// Shows its findings, each with what to do, in one box; exit code 0 only when all hold, 1 otherwise.
#include "common/Raii.h"
#include "common/Utf8.h"
#include "common/Version.h"
#include "common/WinText.h"
#include "hostcontrol/AddInMacros.h"
#include "hostcontrol/HostCommand.h"
#include "l10n/Catalogues.h"
#include "l10n/UserMessages.h"
#include "setup/SelfCheck.h"
#include "setup/WinRegistry.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace {

using namespace vx::setup;

// The add-in core's version export: the text with its NUL into the buffer, the length in UTF-16
// units, 0 (the buffer untouched) when it does not fit.
using AddInVersionExport = std::int32_t (*)(wchar_t* buffer, std::int32_t capacity);


std::u16string InFolder(const std::u16string& folder, std::u16string_view file) {
    return TrustedLocationPath(folder) + std::u16string(file);
}

// The FileVersion text of the version resource, as the build wrote it (the project's version).
std::optional<std::u16string> ResourceVersion(const std::u16string& file) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(vx::AsWide(file), &ignored);
    if (size == 0) return std::nullopt;
    std::vector<std::byte> data(size);
    if (!::GetFileVersionInfoW(vx::AsWide(file), 0, size, data.data())) return std::nullopt;
    void* value = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(data.data(), L"\\StringFileInfo\\040904B0\\FileVersion", &value, &length) || length == 0)
        return std::nullopt;
    return vx::FromWide(static_cast<const wchar_t*>(value));
}

LibraryObservation ObserveEngine(const std::u16string& folder) {
    LibraryObservation library{InFolder(folder, u"Vistaplx.dll"), false, std::nullopt};
    vx::UniqueModule module(::LoadLibraryExW(vx::AsWide(library.file), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    library.loaded = static_cast<bool>(module);
    if (library.loaded) library.version = ResourceVersion(library.file);
    return library;
}

LibraryObservation ObserveAddInCore(const std::u16string& folder) {
    LibraryObservation library{InFolder(folder, u"VistaplexAddIn.dll"), false, std::nullopt};
    // The altered search path finds Vistaplx.dll beside it, as PowerPoint's loader does.
    vx::UniqueModule module(::LoadLibraryExW(vx::AsWide(library.file), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    library.loaded = static_cast<bool>(module);
    if (!library.loaded) return library;
    const auto versionOf =
        reinterpret_cast<AddInVersionExport>(reinterpret_cast<void*>(::GetProcAddress(module.get(), "VistaplexAddInVersion")));
    if (!versionOf) return library;
    wchar_t text[64];
    const std::int32_t length = versionOf(text, static_cast<std::int32_t>(std::size(text)));
    if (length > 0 && length < static_cast<std::int32_t>(std::size(text)))
        library.version = std::u16string(reinterpret_cast<const char16_t*>(text), static_cast<std::size_t>(length));
    return library;
}

std::u16string Expanded(const std::u16string& text) {
    wchar_t out[MAX_PATH * 2];
    const DWORD length = ::ExpandEnvironmentStringsW(vx::AsWide(text), out, static_cast<DWORD>(std::size(out)));
    return length == 0 || length > std::size(out) ? text : vx::FromWide(out);
}

// The locations below one Trusted Locations key (the user's or the policy's).
void AddLocations(const std::u16string& key, std::vector<TrustedLocation>& locations) {
    for (const std::u16string& name : SubkeyNames(HKEY_CURRENT_USER, key)) {
        const KeyValues values = ReadKeyValues(HKEY_CURRENT_USER, key + u"\\" + name);
        const std::u16string* path = TextValue(values, u"Path");
        const std::uint32_t* subfolders = NumberValue(values, u"AllowSubfolders");
        if (path) locations.push_back({Expanded(*path), subfolders && *subfolders != 0});
    }
}

OfficeObservation ObserveOffice(std::u16string_view version) {
    OfficeObservation office;
    office.addIn = ReadKeyValues(HKEY_CURRENT_USER, AddInKey(version));
    AddLocations(TrustedLocationsKey(version), office.locations);
    const std::u16string policy = u"Software\\Policies\\Microsoft\\Office\\" + std::u16string(version) +
                                  u"\\PowerPoint\\Security\\Trusted Locations";
    AddLocations(policy, office.locations);
    vx::UniqueHkey key;
    DWORD disabled = 0, size = sizeof disabled;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, vx::AsWide(policy), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, key.put()) ==
            ERROR_SUCCESS &&
        ::RegGetValueW(key.get(), nullptr, L"AllLocationsDisabled", RRF_RT_REG_DWORD, nullptr, &disabled, &size) ==
            ERROR_SUCCESS)
        office.locationsDisabledByPolicy = disabled != 0;
    return office;
}

// PowerPoint's program as Windows registers it for starting by name (App Paths), and whether it
// is a 64-bit program (GetBinaryType).
void ObserveHostProgram(Observations& seen) {
    const std::u16string appPath = u"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\powerpnt.exe";
    for (REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
        const auto program = ReadTextValue(HKEY_LOCAL_MACHINE, appPath, nullptr, view);
        if (!program || program->empty()) continue;
        seen.hostProgramFile = Expanded(*program);
        DWORD type = 0;
        if (!::GetBinaryTypeW(vx::AsWide(seen.hostProgramFile), &type)) continue;
        seen.hostProgram = type == SCS_64BIT_BINARY ? HostProgram::Bits64 : HostProgram::Bits32;
        return;
    }
}

// The running PowerPoint's version and whether AddIns("Vistaplex") is there and Loaded.
void ObserveRunningHost(Observations& seen) {
    using namespace vx::hostcontrol;
    auto host = AttachRunningHost();
    if (!host) return;
    try {
        seen.hostVersion = HostVersion(*host);
        vx::UniqueVariant addInsResult;
        host->Read(L"AddIns", addInsResult);
        AutomationObject addIns(ResultObject(*addInsResult.get(), L"AddIns"));
        seen.hostAddIn = HostAddIn::NotListed;
        if (!addIns.get()) return;
        vx::UniqueVariant item;
        addIns.Call(L"Item", vx::AutomationArguments().Text(vx::hostcontrol::kAddInName), item);
        AutomationObject addIn(ResultObject(*item.get(), L"Item"));
        if (!addIn.get()) return;
        seen.hostAddIn = HostAddIn::NotLoaded;
        vx::UniqueVariant loaded;
        addIn.Read(L"Loaded", loaded);
        vx::UniqueVariant asBool;
        if (SUCCEEDED(::VariantChangeType(asBool.put(), loaded.get(), 0, VT_BOOL)) && asBool.get()->boolVal != VARIANT_FALSE)
            seen.hostAddIn = HostAddIn::Loaded;
    } catch (const vx::hostcontrol::ProgramError&) {
        // A host that refuses a call is reported by what was seen before it (not listed or not loaded).
        if (seen.hostAddIn == HostAddIn::NotRunning) seen.hostAddIn = HostAddIn::NotListed;
    }
}

Observations Observe() {
    Observations seen;
    seen.installFolder = vx::l10n::ReadInstallPath();
    const DWORD attributes = seen.installFolder.empty() ? INVALID_FILE_ATTRIBUTES
                                                        : ::GetFileAttributesW(vx::AsWide(seen.installFolder));
    seen.installFolderExists = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (seen.installFolderExists) {
        seen.engine = ObserveEngine(seen.installFolder);
        seen.addInCore = ObserveAddInCore(seen.installFolder);
    }
    for (std::u16string_view version : kOfficeVersions) seen.office.push_back(ObserveOffice(version));
    ObserveHostProgram(seen);
    ObserveRunningHost(seen);
    return seen;
}

int Run() {
    vx::OleInitGuard ole;
    vx::l10n::LoadL10NResources(vx::l10n::MessagesFolder());
    const CheckReport report = Evaluate(Observe(), vx::Utf16FromUtf8(vx::ProductVersion()));
    std::u16string text = vx::l10n::UserText(report.header);
    for (const auto& finding : report.findings) text += u"\r\n\r\n" + vx::l10n::UserText(finding);
    vx::l10n::ShowMessageBox(text, std::u16string(kCheckTitle), report.allHold ? MB_ICONINFORMATION : MB_ICONWARNING);
    return report.allHold ? 0 : 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        return Run();
    } catch (...) {  // out of memory: no finding can be trusted
        return 1;
    }
}

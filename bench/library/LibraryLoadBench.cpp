// Loading and unloading the engine library with 50 catalogues of 1,000 entries each in its
// catalogue folder, side by side with
//  - a library that reads the same catalogue files at load into memory it keeps until it is
//    unloaded: the least that answering from the catalogues as they were at load takes;
//  - an empty library plus a plain read of the same files into one reused buffer (information);
// and then the engine library against the keeping library with the catalogues the release ships.
//
// The installation path is pointed at a temporary folder for the run and put back afterwards.
// The system libraries the engine imports stay loaded throughout, as they are in a host.
#include "bench/support/BenchReport.h"
#include "bench/support/CatalogueFiles.h"
#include "bench/support/SampleCatalogue.h"
#include "bench/support/WinClock.h"
#include "common/Raii.h"
#include "common/WinFile.h"
#include "support/VistaplxApi.h"
#include "tests/support/L10nFixtures.h"

#include <cstdio>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace {

using namespace vx;
using namespace vx::bench;

constexpr int kCatalogues = 50;
constexpr int kEntries = 1000;
constexpr int kFirstLocale = 0x0401;
constexpr int kRuns = 7;
constexpr int kSlicesPerRun = 3;
constexpr char kGoal[] = "<= 1.2";
constexpr char kFloorFigure[] = "library load: load + unload / library keeping the same catalogues";
constexpr char kPlainReadFigure[] = "library load: load + unload / empty library + plain read";
constexpr char kShippedFigure[] = "library load, shipped catalogues: load + unload / library keeping them";
constexpr wchar_t kEngine[] = L"Vistaplx.dll";
constexpr wchar_t kKeepingLibrary[] = L"VxCatalogueKeepingLibrary.dll";
// The catalogues the release ships: scripts/dist.sh copies translations/*.lcl into "Messages".
constexpr wchar_t kShippedCatalogues[] = L"Z:" VX_SOURCE_DIR_W L"/translations";

// Every catalogue file of the folder read whole into one buffer, as plainly as the system allows.
size_t ReadCataloguesPlainly(const std::wstring& folder) {
    size_t total = 0;
    std::string buffer;
    ForEachCatalogueFile(folder, [&](const std::wstring& name) {
        if (ReadWholeFile((folder + L"\\" + name).c_str(), FILE_SHARE_READ, buffer)) total += buffer.size();
    });
    return total;
}

// The bytes of the folder's catalogue files.
size_t CatalogueBytes(const std::wstring& folder) {
    size_t total = 0;
    ForEachCatalogueFile(folder, [&](const std::wstring& name) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (::GetFileAttributesExW((folder + L"\\" + name).c_str(), GetFileExInfoStandard, &data))
            total += data.nFileSizeLow;
    });
    return total;
}

// What the keeping library holds once loaded, in bytes; 0 when it did not load.
size_t KeptByKeepingLibrary() {
    const UniqueModule library(::LoadLibraryW(kKeepingLibrary));
    using Kept = size_t (*)();
    const auto kept = library ? reinterpret_cast<Kept>(::GetProcAddress(library.get(), "KeptCatalogueBytes")) : nullptr;
    return kept ? kept() : 0;
}

// The system libraries that `library` imports, loaded for the whole run. A presentation host
// always has them loaded; without this, every load would mostly time Wine mapping and
// initialising them again, since the last FreeLibrary of the engine unloads them.
std::vector<UniqueModule> LoadImportsOf(const wchar_t* library) {
    std::vector<UniqueModule> imports;
    // Mapped as an image without its imports and without running its start-up.
    const UniqueModule image(::LoadLibraryExW(library, nullptr, DONT_RESOLVE_DLL_REFERENCES));
    if (!image) return imports;
    const auto* base = reinterpret_cast<const BYTE*>(image.get());
    const auto* headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) return imports;
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress); entry->Name;
         ++entry)
        imports.emplace_back(::LoadLibraryA(reinterpret_cast<const char*>(base + entry->Name)));
    return imports;
}

// The first message lookup after a load, which parses the catalogue chosen for its locale, and
// a second lookup in the same catalogue; microseconds, the median of `times` loads.
std::pair<double, double> TimeFirstLookups(int times) {
    std::vector<double> first, second;
    for (int i = 0; i < times; ++i) {
        support::VistaplxApi api;
        wchar_t text[128] = {};
        const Stopwatch firstWatch;
        api.GetLocaleCaptionWS(kFirstLocale + i % kCatalogues, 998, L"default", text);
        first.push_back(firstWatch.Seconds() * 1e6);
        const Stopwatch secondWatch;
        api.GetLocaleCaptionWS(kFirstLocale + i % kCatalogues, 997, L"default", text);
        second.push_back(secondWatch.Seconds() * 1e6);
    }
    return {Median(first), Median(second)};
}

double TimeLoad(const wchar_t* library) {
    Stopwatch watch;
    UniqueModule module(::LoadLibraryW(library));
    if (!module) std::printf("%ls did not load\n", library);
    module.reset();
    return watch.Seconds();
}

Contender LoadContender(const char* name, const wchar_t* library) {
    return {name, [library] { return TimeLoad(library); }, {}};
}

// Copies the catalogues the release ships into the folder; how many were copied.
int CopyShippedCatalogues(const std::wstring& folder) {
    int copied = 0;
    ForEachCatalogueFile(kShippedCatalogues, [&](const std::wstring& name) {
        const std::wstring from = std::wstring(kShippedCatalogues) + L"\\" + name, to = folder + L"\\" + name;
        if (::CopyFileW(from.c_str(), to.c_str(), FALSE)) ++copied;
    });
    return copied;
}

}  // namespace

int main() {
    const test::TempFolder install;  // removed with its catalogues at the end
    const std::wstring folder = install / L"Messages";
    install.MakeFolder(L"Messages");
    for (int i = 0; i < kCatalogues; ++i) {
        wchar_t name[32];
        std::swprintf(name, 32, L"Messages\\%x.lcl", kFirstLocale + i);
        try {
            install.Write(name, SampleCatalogue(kEntries, std::to_string(kFirstLocale + i)));
        } catch (const std::exception&) {
            std::printf("catalogue %ls could not be written\n", name);
            return 1;
        }
    }
    const auto pendingAll = [](const char* reason) {
        PrintPending(kFloorFigure, kGoal, reason);
        PrintPending(kPlainReadFigure, "information", reason);
        PrintPending(kShippedFigure, "information", reason);
    };
    std::optional<test::InstallPathValue> installPath;
    try {
        installPath.emplace();
        installPath->SetText(install.path());
    } catch (const std::exception&) {
        pendingAll("the installation path could not be set");
        return 0;
    }

    {  // Both libraries must really find and read the catalogues, or the figures mean nothing.
        support::VistaplxApi api;
        wchar_t text[64] = {};
        api.GetLocaleCaptionWS(kFirstLocale + kCatalogues - 1, 1, L"default", text);
        const std::wstring expected = L"Message 1 of " + std::to_wstring(kFirstLocale + kCatalogues - 1);
        if (expected != text) {
            pendingAll("the library did not load the catalogues");
            return 0;
        }
    }
    if (KeptByKeepingLibrary() != CatalogueBytes(folder)) {
        pendingAll("the library keeping the catalogues did not read them all");
        return 0;
    }

    const std::vector<UniqueModule> systemLibraries = LoadImportsOf(kEngine);
    std::printf("library load: %zu system libraries the engine imports stay loaded, as in the host\n",
                systemLibraries.size());
    std::vector<Contender> contenders{
        LoadContender("Vistaplx.dll load + unload", kEngine),
        LoadContender("keeping library load + unload", kKeepingLibrary),
        {"empty library load + unload, plain read",
         [&] {
             Stopwatch watch;
             TimeLoad(L"VxEmptyLibrary.dll");
             if (ReadCataloguesPlainly(folder) == 0) std::printf("no catalogue was read\n");
             return watch.Seconds();
         },
         {}},
    };
    std::printf("library load: %d catalogues of %d entries, %d runs of %d loads, interleaved\n", kCatalogues, kEntries,
                kRuns, kSlicesPerRun);
    RunInterleaved(contenders, kRuns, kSlicesPerRun);
    PrintTimes(contenders, kSlicesPerRun * 1e6, "ms/load");
    PrintRatio(kFloorFigure, contenders[0].median() / contenders[1].median(), kGoal);
    PrintRatio(kPlainReadFigure, contenders[0].median() / contenders[2].median(), "information");

    const auto [first, later] = TimeFirstLookups(kRuns);
    std::printf("  first message lookup after a load (parses its catalogue): median %.1f us; a later one: %.1f us\n",
                first, later);
    PrintRatio("library: first lookup after load, 1,000-entry catalogue (microseconds)", first, "information");

    // The same with the catalogues the release ships.
    install.MakeFolder(L"Shipped");
    install.MakeFolder(L"Shipped\\Messages");
    const std::wstring shippedFolder = install / L"Shipped\\Messages";
    const int shipped = CopyShippedCatalogues(shippedFolder);
    installPath->SetText(install / L"Shipped");
    if (shipped == 0 || KeptByKeepingLibrary() != CatalogueBytes(shippedFolder)) {
        PrintPending(kShippedFigure, "information", "the shipped catalogues could not be installed");
        return 0;
    }
    std::vector<Contender> shippedContenders{
        LoadContender("Vistaplx.dll load + unload", kEngine),
        LoadContender("keeping library load + unload", kKeepingLibrary),
    };
    std::printf("library load with the shipped catalogues: %d catalogue(s), %zu bytes, %d runs of %d loads, interleaved\n",
                shipped, CatalogueBytes(shippedFolder), kRuns, kSlicesPerRun);
    RunInterleaved(shippedContenders, kRuns, kSlicesPerRun);
    PrintTimes(shippedContenders, kSlicesPerRun * 1e6, "ms/load");
    PrintRatio(kShippedFigure, shippedContenders[0].median() / shippedContenders[1].median(), "information");
    return 0;
}

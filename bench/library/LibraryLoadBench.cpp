// Loading and unloading the engine library with 50 catalogues of 1,000 entries each in its
// catalogue folder, against loading an empty library and reading the same files plainly.
//
// The installation path is pointed at a temporary folder for the run and put back afterwards.
// The system libraries the engine imports stay loaded throughout, as they are in a host.
#include "bench/support/BenchReport.h"
#include "bench/support/SampleCatalogue.h"
#include "bench/support/WinClock.h"
#include "common/Raii.h"
#include "common/WinFile.h"
#include "support/VistaplxApi.h"
#include "tests/windows/l10n/L10nTestSupport.h"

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

// Every *.lcl file of the folder read whole into one buffer, as plainly as the system allows.
size_t ReadCataloguesPlainly(const std::wstring& folder) {
    size_t total = 0;
    WIN32_FIND_DATAW entry{};
    UniqueFindHandle search(::FindFirstFileW((folder + L"\\*.lcl").c_str(), &entry));
    if (!search) return 0;
    std::string buffer;
    do {
        if (ReadWholeFile((folder + L"\\" + entry.cFileName).c_str(), FILE_SHARE_READ, buffer)) total += buffer.size();
    } while (::FindNextFileW(search.get(), &entry));
    return total;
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
    std::optional<test::InstallPathValue> installPath;
    try {
        installPath.emplace();
        installPath->SetText(install.path());
    } catch (const std::exception&) {
        PrintPending("library load: load + unload / empty library + plain read", kGoal,
                     "the installation path could not be set");
        return 0;
    }

    {  // The library must really find and read the catalogues, or the figure means nothing.
        support::VistaplxApi api;
        wchar_t text[64] = {};
        api.GetLocaleCaptionWS(kFirstLocale + kCatalogues - 1, 1, L"default", text);
        const std::wstring expected = L"Message 1 of " + std::to_wstring(kFirstLocale + kCatalogues - 1);
        if (expected != text) {
            PrintPending("library load: load + unload / empty library + plain read", kGoal,
                         "the library did not load the catalogues");
            return 0;
        }
    }

    const std::vector<UniqueModule> systemLibraries = LoadImportsOf(L"Vistaplx.dll");
    std::printf("library load: %zu system libraries the engine imports stay loaded, as in the host\n",
                systemLibraries.size());
    std::vector<Contender> contenders{
        {"Vistaplx.dll load + unload", [] { return TimeLoad(L"Vistaplx.dll"); }, {}},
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
    PrintRatio("library load: load + unload / empty library + plain read",
               contenders[0].median() / contenders[1].median(), kGoal);

    const auto [first, later] = TimeFirstLookups(kRuns);
    std::printf("  first message lookup after a load (parses its catalogue): median %.1f us; a later one: %.1f us\n",
                first, later);
    PrintRatio("library: first lookup after load, 1,000-entry catalogue (microseconds)", first, "information");
    return 0;
}

// Catalogue parsing throughput against a plain line split of the same bytes: a catalogue of
// 1,000 entries in UTF-8 with its byte-order mark, read into entries (decoding, lines, fields,
// delimiters, escapes) versus cut into lines at line feeds. Beside it, what the first lookup in
// such a catalogue costs when the catalogue was loaded but not parsed yet.
#include "bench/support/BenchReport.h"
#include "bench/support/SampleCatalogue.h"
#include "l10n/Localizer.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kEntries = 1000;

const std::string& Bytes() {
    static const std::string bytes = vx::bench::SampleCatalogue(kEntries, "fr");
    return bytes;
}

std::u16string NoAnsi(std::string_view) { return {}; }

void ParseCatalogue(benchmark::State& state) {
    const std::string& bytes = Bytes();
    const vx::l10n::AnsiDecoder ansi = NoAnsi;
    for (auto _ : state) {
        auto catalogue = vx::l10n::ReadL10NResource(bytes, ansi);
        benchmark::DoNotOptimize(catalogue);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

// The first lookup of a message near the end of a catalogue loaded as bytes: decoding, parsing
// and the scan. Making the catalogue (a copy of the bytes) and freeing it are not timed.
void FirstLookup(benchmark::State& state) {
    const vx::l10n::AnsiDecoder ansi = NoAnsi;
    for (auto _ : state) {
        state.PauseTiming();
        auto catalogue = vx::l10n::DeferL10NResource(Bytes(), ansi);
        std::u16string caption, hint;
        state.ResumeTiming();
        const bool found = catalogue->FindStringResource(u"<SP>", u"998", caption, hint);
        state.PauseTiming();
        if (!found) state.SkipWithError("message 998 not found");
        catalogue.reset();
        state.ResumeTiming();
    }
}

void SplitLinesPlainly(benchmark::State& state) {
    const std::string& bytes = Bytes();
    for (auto _ : state) {
        std::vector<std::string_view> lines;
        std::string_view rest = bytes;
        for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1))
            lines.push_back(rest.substr(0, end));
        lines.push_back(rest);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

BENCHMARK(ParseCatalogue)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(SplitLinesPlainly)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(FirstLookup)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Keeps the median time per iteration of each benchmark while the console shows everything.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
    // Repetitions of the two benchmarks run interleaved in random order.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double parse = reporter.medians["ParseCatalogue"], split = reporter.medians["SplitLinesPlainly"];
    const double firstLookup = reporter.medians["FirstLookup"];  // in the benchmark's unit, microseconds
    std::printf("catalogue of %d entries, %zu bytes\n", kEntries, Bytes().size());
    if (parse > 0 && split > 0)
        vx::bench::PrintRatio("catalogue: parsing / plain line split (throughput)", split / parse, "information");
    if (firstLookup > 0)
        vx::bench::PrintRatio("catalogue: first lookup, not parsed yet (microseconds)", firstLookup, "information");
    return 0;
}

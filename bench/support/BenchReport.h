#pragma once
// Side-by-side measurements: several contenders timed in interleaved runs, each reported as the
// median of its runs, and ratios printed in the form that bench.sh collects:
//   RATIO|<what>|<value>|<goal>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace vx::bench {

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// A timed piece of work; `slice` runs one slice of it and returns the elapsed seconds.
struct Contender {
    std::string name;
    std::function<double()> slice;
    std::vector<double> runs;  // seconds per run, a run being `slicesPerRun` slices
    double median() const { return Median(runs); }
};

// Times `runs` runs of every contender. The runs are interleaved slice by slice, in rotating
// order, so that a change in the machine's load (other processes on a shared machine) falls on
// every contender alike; one slice of each is run first as a warm-up.
inline void RunInterleaved(std::vector<Contender>& contenders, int runs, int slicesPerRun) {
    for (Contender& c : contenders) c.slice();
    size_t turn = 0;
    for (int run = 0; run < runs; ++run) {
        std::vector<double> seconds(contenders.size(), 0.0);
        for (int slice = 0; slice < slicesPerRun; ++slice, ++turn)
            for (size_t i = 0; i < contenders.size(); ++i) {
                const size_t which = (i + turn) % contenders.size();
                seconds[which] += contenders[which].slice();
            }
        for (size_t i = 0; i < contenders.size(); ++i) contenders[i].runs.push_back(seconds[i]);
    }
}

inline void PrintTimes(const std::vector<Contender>& contenders, double operationsPerRun, const char* unit) {
    for (const Contender& c : contenders) {
        const auto [lo, hi] = std::minmax_element(c.runs.begin(), c.runs.end());
        std::printf("  %-40s median %10.3f %s  (min %.3f, max %.3f, %zu runs)\n", c.name.c_str(),
                    c.median() / operationsPerRun * 1e9, unit, *lo / operationsPerRun * 1e9,
                    *hi / operationsPerRun * 1e9, c.runs.size());
    }
}

inline void PrintRatio(const std::string& what, double value, const std::string& goal) {
    std::printf("RATIO|%s|%.3f|%s\n", what.c_str(), value, goal.c_str());
    std::fflush(stdout);
}

// A figure that could not be measured in this run, with the reason.
inline void PrintPending(const std::string& what, const std::string& goal, const std::string& reason) {
    std::printf("RATIO|%s|pending: %s|%s\n", what.c_str(), reason.c_str(), goal.c_str());
    std::fflush(stdout);
}

}  // namespace vx::bench

#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

// The value below which a share `p` (0 to 1) of the values lie; 0 for none.
inline double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[at];
}

// Latencies (µs) measured against a floor measured in the same run: the p50 and p99 of
// each as `<name>_p50_us` and `<name>_p99_us`, and `p99_ratio`, the measured p99 over the
// floor's.
inline void ReportAgainstFloor(benchmark::State& state, const std::string& name,
                               const std::vector<double>& measured, const std::string& floorName,
                               const std::vector<double>& floor) {
    const double measuredP99 = Percentile(measured, 0.99);
    const double floorP99 = Percentile(floor, 0.99);
    state.counters[name + "_p50_us"] = Percentile(measured, 0.50);
    state.counters[name + "_p99_us"] = measuredP99;
    state.counters[floorName + "_p50_us"] = Percentile(floor, 0.50);
    state.counters[floorName + "_p99_us"] = floorP99;
    state.counters["p99_ratio"] = floorP99 > 0 ? measuredP99 / floorP99 : 0;
}

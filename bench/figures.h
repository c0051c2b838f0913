// The samples of a benchmark as data, one JSON object a line on standard
// output: a figure's unit and samples and, where it stands against a floor,
// the floor's samples, taken in turns with its own, pair by pair:
//
//   {"name": N, "unit": U, "samples": [...], "floor_samples": [...]}
//
// bench/figures.py computes every median, spread and ratio from them.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace Bench {

// Microseconds a run of Body, over Count runs.
template <typename Body> double Micros(int Count, const Body& Run)
{
    const auto Start = std::chrono::steady_clock::now();
    for (int K = 0; K < Count; ++K)
        Run();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start).count() / Count;
}

inline std::string List(const std::vector<double>& Values)
{
    std::string Text = "[";
    for (const double V : Values) {
        char Number[32];
        std::snprintf(Number, sizeof Number, "%s%.9g", Text.size() > 1 ? ", " : "", V);
        Text += Number;
    }
    return Text + "]";
}

inline void PrintFigure(const std::string& Name, const char* Unit, const std::vector<double>& Samples,
                        const std::vector<double>& Floor = {})
{
    std::printf("{\"name\": \"%s\", \"unit\": \"%s\", \"samples\": %s", Name.c_str(), Unit, List(Samples).c_str());
    if (!Floor.empty()) std::printf(", \"floor_samples\": %s", List(Floor).c_str());
    std::printf("}\n");
}

} // namespace Bench

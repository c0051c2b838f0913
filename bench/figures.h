// The figures of a benchmark as data: one JSON object a line on standard
// output, each a figure with its unit, its median and spread (min and max),
// and, where it stands against a floor, the floor's and the ratio's:
//
//   {"name": N, "unit": U, "median": M, "spread": [MIN, MAX],
//    "floor": {"median": M, "spread": [MIN, MAX]}, "ratio": {"median": R, "spread": [MIN, MAX]}}
//
// bench/performance_doc.sh reads them; the targets are in bench/targets.sh.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace Bench {

struct Spread {
    double Median, Min, Max;
};

// The median, min and max of Values, which must not be empty.
inline Spread SpreadOf(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    const std::size_t N = Values.size();
    return {N % 2 == 1 ? Values[N / 2] : (Values[N / 2 - 1] + Values[N / 2]) / 2, Values.front(), Values.back()};
}

// The ratio of the medians, with the spread of the ratio of each pair.
inline Spread PairedRatio(const std::vector<double>& Program, const std::vector<double>& Floor)
{
    std::vector<double> Pairs;
    for (std::size_t K = 0; K < Program.size() && K < Floor.size(); ++K)
        Pairs.push_back(Program[K] / Floor[K]);
    const Spread P = SpreadOf(Pairs);
    return {SpreadOf(Program).Median / SpreadOf(Floor).Median, P.Min, P.Max};
}

namespace Detail {
inline std::string Json(const Spread& S, int Digits)
{
    char Text[160];
    std::snprintf(Text, sizeof Text, "\"median\": %.*f, \"spread\": [%.*f, %.*f]", Digits, S.Median, Digits, S.Min,
                  Digits, S.Max);
    return Text;
}
} // namespace Detail

// One figure of its own, its numbers to Digits places.
inline void PrintFigure(const std::string& Name, const char* Unit, const Spread& Figure, int Digits)
{
    std::printf("{\"name\": \"%s\", \"unit\": \"%s\", %s}\n", Name.c_str(), Unit, Detail::Json(Figure, Digits).c_str());
}

// One figure against its floor, the ratio to three places.
inline void PrintFigure(const std::string& Name, const char* Unit, const Spread& Figure, const Spread& Floor,
                        const Spread& Ratio, int Digits)
{
    std::printf("{\"name\": \"%s\", \"unit\": \"%s\", %s, \"floor\": {%s}, \"ratio\": {%s}}\n", Name.c_str(), Unit,
                Detail::Json(Figure, Digits).c_str(), Detail::Json(Floor, Digits).c_str(),
                Detail::Json(Ratio, 3).c_str());
}

} // namespace Bench

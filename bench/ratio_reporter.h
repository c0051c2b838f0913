// Runs the benchmarks, keeps Google Benchmark's console table, and prints the
// median, min and max of two of them and the ratio of their medians.
#pragma once

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace Bench {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& Reports) override
    {
        ConsoleReporter::ReportRuns(Reports);
        for (const Run& R : Reports)
            if (R.run_type == Run::RT_Iteration) Times[R.run_name.function_name].push_back(R.GetAdjustedRealTime());
    }

    struct Figures {
        double Median, Min, Max;
    };
    Figures Of(const std::string& Name)
    {
        std::vector<double>& T = Times[Name];
        if (T.empty()) return {0, 0, 0};
        std::sort(T.begin(), T.end());
        const std::size_t N = T.size();
        const double Median = N % 2 == 1 ? T[N / 2] : (T[N / 2 - 1] + T[N / 2]) / 2;
        return {Median, T.front(), T.back()};
    }

  private:
    std::map<std::string, std::vector<double>> Times;
};

inline int RunWithRatio(const char* Measured, const char* Floor)
{
    RatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    const auto M = Reporter.Of(Measured), F = Reporter.Of(Floor);
    std::printf("%s: median %.1f ns (min %.1f, max %.1f)\n", Measured, M.Median, M.Min, M.Max);
    std::printf("%s: median %.1f ns (min %.1f, max %.1f)\n", Floor, F.Median, F.Min, F.Max);
    std::printf("ratio %.2f\n", M.Median / F.Median);
    benchmark::Shutdown();
    return 0;
}

} // namespace Bench

// Runs the benchmarks and prints, once all of them have run without an
// error, one figure (bench/figures.h): the median, min and max of one of
// them against another as its floor, the ratio of their medians, and the
// widest the ratio can be within the run (the least time of one over the
// most of the other, and the other way round): the repetitions of the two
// are not paired.
#pragma once

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "figures.h"

namespace Bench {

// Whether a run failed, with its message: Benchmark 1.8 names a run that
// stopped itself "skipped", with its "skip_message"; before, it was
// "error_occurred", with its "error_message". Every run of ours that stops
// itself is a failure.
template <typename Report> auto Failed(const Report& R, std::string& Message, int) -> decltype(R.skip_message, bool())
{
    Message = R.skip_message;
    return static_cast<int>(R.skipped) != 0;
}
template <typename Report> bool Failed(const Report& R, std::string& Message, long)
{
    Message = R.error_message;
    return R.error_occurred;
}

class RatioReporter : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& Reports) override
    {
        for (const Run& R : Reports) {
            std::string Message;
            if (Failed(R, Message, 0))
                Errors.push_back(R.run_name.function_name + ": " + Message);
            else if (R.run_type == Run::RT_Iteration)
                Times[R.run_name.function_name].push_back(R.GetAdjustedRealTime());
        }
    }

    struct Figures {
        double Median, Min, Max;
    };
    // False when Name has no time.
    bool Of(const std::string& Name, Figures& Out)
    {
        std::vector<double>& T = Times[Name];
        if (T.empty()) return false;
        std::sort(T.begin(), T.end());
        const std::size_t N = T.size();
        Out = {N % 2 == 1 ? T[N / 2] : (T[N / 2 - 1] + T[N / 2]) / 2, T.front(), T.back()};
        return Out.Min > 0;
    }

    std::vector<std::string> Errors;

  private:
    std::map<std::string, std::vector<double>> Times;
};

// Name is the figure's, in nanoseconds.
inline int RunWithRatio(const char* Measured, const char* Floor, const char* Name)
{
    RatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    RatioReporter::Figures M{}, F{};
    for (const std::string& E : Reporter.Errors)
        std::fprintf(stderr, "benchmark failed: %s\n", E.c_str());
    if (!Reporter.Errors.empty()) return 1;
    if (!Reporter.Of(Measured, M) || !Reporter.Of(Floor, F)) {
        std::fprintf(stderr, "benchmark: no time for %s or %s\n", Measured, Floor);
        return 1;
    }
    PrintFigure(Name, "ns", {M.Median, M.Min, M.Max}, {F.Median, F.Min, F.Max},
                {M.Median / F.Median, M.Min / F.Max, M.Max / F.Min}, 1);
    return 0;
}

} // namespace Bench

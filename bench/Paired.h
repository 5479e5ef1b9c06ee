// Paired rounds: each round times one pass of the doskit side and one pass of
// the reference side, in alternating order, so that both meet the same state
// of a shared machine. Reported: the median time of each side and the median
// of the rounds' ratios (doskit / reference).
#ifndef DOSKIT_BENCH_PAIRED_H
#define DOSKIT_BENCH_PAIRED_H

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace paired {

template <class Pass> double Seconds(Pass &pass)
{
    const auto start = std::chrono::steady_clock::now();
    pass();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Does nothing: the default preparation of a pass.
struct Unprepared {
    void operator()() const {}
};

// One round per benchmark iteration; run with ->Iterations(rounds).
// `unit` scales the reported times (1e3 for ms, 1e9 for ns per pass).
// `excluded`, when given, is seconds the doskit pass adds up for work inside it
// that is not its own (a host process's changes it is timed beside); the
// counters doskit_own and ratio_own leave that work out. `prepare` runs,
// untimed, before each pass of either side, so that both meet the same state.
template <class Doskit, class Reference, class Prepare = Unprepared>
void Run(benchmark::State &state, Doskit doskit, Reference reference, double unit, double *excluded = nullptr,
         Prepare prepare = Prepare())
{
    std::vector<double> mine, own, theirs, ratios, ownRatios;
    bool doskitFirst = true;
    for (auto _ : state) {
        if (excluded != nullptr)
            *excluded = 0;
        double a, b;
        if (doskitFirst) {
            prepare();
            a = Seconds(doskit);
            prepare();
            b = Seconds(reference);
        } else {
            prepare();
            b = Seconds(reference);
            prepare();
            a = Seconds(doskit);
        }
        doskitFirst = !doskitFirst;
        mine.push_back(a * unit);
        theirs.push_back(b * unit);
        ratios.push_back(a / b);
        if (excluded != nullptr) {
            own.push_back((a - *excluded) * unit);
            ownRatios.push_back((a - *excluded) / b);
        }
    }
    state.counters["doskit"] = Median(mine);
    state.counters["reference"] = Median(theirs);
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_max"] = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
    if (excluded != nullptr) {
        state.counters["doskit_own"] = Median(own);
        state.counters["ratio_own"] = Median(ownRatios);
    }
}

} // namespace paired

#endif

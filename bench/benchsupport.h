#pragma once

// What the benchmarks share: a program folder, answers to every dialog, the lightest process
// start there is, and the memory a process holds.
#include "dialogseam.h"
#include "programfolder.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <string>
#include <sys/types.h>
#include <vector>

class SilentDialogs : public DialogSeam {
  public:
    std::optional<QString> askFile(QWidget *, FileDialogSetup &) override { return {}; }
    void message(QWidget *, MessageIcon, const QString &, const QString &) override {}
    std::optional<QString> askText(QWidget *, const QString &, const QString &) override {
        return {};
    }
    bool askPrinter(QWidget *, QPrinter &, int) override { return false; }
    bool confirm(QWidget *, const QString &, const QString &, const QString &,
                 const QString &) override {
        return false;
    }
    std::optional<int> askChoice(QWidget *, const QString &, const QString &,
                                 const QStringList &) override {
        return {};
    }
};

// A program folder with the real encoder and the report template, as the build lays it out.
struct BenchFolder {
    BenchFolder();
    ProgramFolder folder() const { return ProgramFolder(dir.path()); }
    QTemporaryDir dir;
};

// Starts a program the lightest way there is (posix_spawn) in `cwd`, its output discarded; the
// process id, or 0 when it could not be started.
pid_t spawn(const std::string &program, std::vector<std::string> args, const std::string &cwd);

// Starts a program as `spawn` does and waits for it.
void spawnAndWait(const std::string &program, std::vector<std::string> args,
                  const std::string &cwd);

// This process's resident memory now, and the most it has held, in MiB.
double residentMiB();
double peakResidentMiB();

// The middle value (the mean of the two middle ones for an even count).
inline double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Two pieces of work timed in turns, the order alternating, so that both meet the same machine:
// on a shared machine the load drifts between one benchmark and the next by more than the
// differences measured. Each iteration does `before` (not timed), then one of each; the counters
// are the medians of each in ms, named `aName` and `bName`, and "ratio", the first's ÷ the
// second's.
template <typename A, typename B, typename Before>
void inTurns(benchmark::State &state, const char *aName, A &&a, const char *bName, B &&b,
             Before &&before) {
    const auto timed = [](auto &work) {
        const auto begin = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
            .count();
    };
    std::vector<double> as, bs;
    bool aFirst = true;
    for (auto _ : state) {
        before();
        double ta = 0, tb = 0;
        if (aFirst) {
            ta = timed(a);
            tb = timed(b);
        } else {
            tb = timed(b);
            ta = timed(a);
        }
        aFirst = !aFirst;
        as.push_back(ta);
        bs.push_back(tb);
        state.SetIterationTime((ta + tb) / 1000.0);
    }
    const double ma = medianOf(as), mb = medianOf(bs);
    state.counters[aName] = ma;
    state.counters[bName] = mb;
    state.counters["ratio"] = mb > 0 ? ma / mb : 0;
}

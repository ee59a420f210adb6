#pragma once

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

// The middle one of `values` (taken by copy, as they are sorted).
inline double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median of `runs` timings of `step`, in milliseconds. `prepare` runs before each timing,
// outside it.
template <class Prepare, class Step> double medianMs(int runs, Prepare prepare, Step step) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return medianOf(std::move(times));
}

template <class Step> double medianMs(int runs, Step step) {
    return medianMs(
        runs, [] {}, step);
}

// Peak resident memory of this process so far, in bytes (VmHWM).
qint64 peakResidentBytes();

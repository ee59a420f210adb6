#pragma once

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <vector>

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
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

template <class Step> double medianMs(int runs, Step step) {
    return medianMs(
        runs, [] {}, step);
}

// Peak resident memory of this process so far, in bytes (VmHWM).
qint64 peakResidentBytes();

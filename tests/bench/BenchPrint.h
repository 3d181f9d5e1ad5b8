#pragma once

#include <QList>

#include <algorithm>
#include <cstdio>

// The bench's output: lines on standard output as they come, and medians.

inline void print(const char *format, auto... values)
{
    std::printf(format, values...);
    std::fflush(stdout);
}

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0.0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0);
}

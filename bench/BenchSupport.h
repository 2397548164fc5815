#pragma once
// What the timing programs share: stopping with a reason, timing one step in
// milliseconds, the median of the runs, and the database sizes asked for.

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace bench {

[[noreturn]] inline void fail(const char* program, const QString& what)
{
    std::fprintf(stderr, "%s: %s\n", program, qPrintable(what));
    std::exit(1);
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double timed(const std::function<void()>& step)
{
    QElapsedTimer t;
    t.start();
    step();
    return double(t.nsecsElapsed()) / 1e6;
}

// The sizes named on the command line (the program's own name first), or 1,000 and 100,000.
inline std::vector<int> sizesFrom(const QStringList& arguments, const char* program, const char* unit)
{
    std::vector<int> sizes;
    for (const QString& a : arguments.mid(1)) {
        bool ok = false;
        const int n = a.toInt(&ok);
        if (!ok || n < 1)
            fail(program, QStringLiteral("usage: %1 [%2...]").arg(QLatin1String(program), QLatin1String(unit)));
        sizes.push_back(n);
    }
    if (sizes.empty())
        sizes = {1000, 100000};
    return sizes;
}

} // namespace bench

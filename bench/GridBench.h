#pragma once
// What the two grid timings (taxpayers, receipts) share: the program's start
// and the line of medians printed for each search.

#include "BenchSupport.h"
#include "core/SharedState.h"

#include <QApplication>
#include <QTextStream>

namespace bench {

struct GridTimes {
    std::vector<double> search, forward, reread, place, page;
};

inline void printGridLine(QTextStream& out, const char* name, const GridTimes& t)
{
    out << QStringLiteral("  %1 %2 %3 %4 %5 %6\n")
               .arg(QLatin1String(name), -12)
               .arg(median(t.search), 9, 'f', 2)
               .arg(median(t.forward), 9, 'f', 2)
               .arg(median(t.reread), 9, 'f', 2)
               .arg(median(t.place), 9, 'f', 2)
               .arg(median(t.page), 9, 'f', 2);
    out.flush();
}

// Runs runSize for each size named on the command line, on Qt's offscreen
// platform unless another is set.
inline int runGridBench(int argc, char* argv[], const char* program, const char* unit, void (*runSize)(int, QTextStream&))
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const std::vector<int> sizes = sizesFrom(app.arguments(), program, unit);
    resetSharedState();
    for (int n : sizes)
        runSize(n, out);
    return 0;
}

} // namespace bench

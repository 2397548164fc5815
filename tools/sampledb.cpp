// sampledb OUT.db [BILLS]: writes a new SQLite tax database for a fictional
// county and municipality (Quarne County, Millbrook Township) for the current
// calendar year, with BILLS real-estate bills and as many per capita bills.
// It never overwrites: an existing OUT is refused.

#include "core/Clock.h"
#include "db/Db.h"
#include "db/SampleDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

constexpr int kDefaultBills = 300;
constexpr int kMostBills = 500000; // bill numbers are six characters

// Returns the exit status for wrong arguments, 2, so main can return the call itself; failures
// with the file or the database exit with 1.
int usage(QTextStream& err)
{
    err << "usage: sampledb OUT.db [BILLS]\n"
        << "  writes a new sample tax database with BILLS real-estate and as many per capita bills"
        << " (default " << kDefaultBills << ", at most " << kMostBills << ")\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments().mid(1);
    // A first argument with a leading dash is taken for an option, so "--help" shows the usage
    // instead of creating a file of that name.
    if (args.isEmpty() || args.size() > 2 || args.first().startsWith('-'))
        return usage(err);

    int bills = kDefaultBills;
    if (args.size() == 2) {
        bool ok = false;
        bills = args.at(1).toInt(&ok);
        // "12x" or a number too large for int clears ok; "0" and "500001" convert but fall outside
        // the range.
        if (!ok || bills < 1 || bills > kMostBills)
            return usage(err);
    }

    const QString file = QFileInfo(args.first()).absoluteFilePath();
    if (QFileInfo::exists(file)) {
        err << "sampledb: " << file << " already exists; remove it first.\n";
        return 1;
    }
    {
        // NewOnly fails if the file has appeared since the check above. The block closes f before
        // SQLite opens the still empty file, and from here on the file is this run's own, so the
        // failure paths below may delete it.
        QFile f(file);
        if (!f.open(QIODevice::NewOnly | QIODevice::WriteOnly)) {
            err << "sampledb: cannot create " << file << ": " << f.errorString() << "\n";
            return 1;
        }
    }

    QString error;
    if (!db::openSqliteFile(file, &error)) {
        err << "sampledb: cannot open " << file << ": " << error << "\n";
        QFile::remove(file);
        return 1;
    }
    // Read once, so the bills and the summary printed at the end rest on the same day even if
    // midnight passes during the run.
    const QDate today = Clock::today();
    QElapsedTimer timer;
    timer.start();
    try {
        db::writeSampleDatabase(bills, today);
    } catch (const db::Error& e) {
        // Closed before the removal, since Windows does not delete a file that is still open.
        db::close();
        QFile::remove(file);
        err << "sampledb: " << e.message() << "\n";
        return 1;
    }
    db::close();

    const db::SampleCalendar cal = db::sampleCalendar(today);
    out << "Wrote " << file << " in " << timer.elapsed() << " ms\n"
        << "  Quarne County, Millbrook Township (district " << db::kSampleDistrict << ", ward " << db::kSampleWard
        << "), tax year " << cal.taxYear << "\n"
        << "  " << bills << " real-estate bills and " << bills << " per capita bills\n"
        << "  " << cal.describeToday() << "\n";
    return 0;
}

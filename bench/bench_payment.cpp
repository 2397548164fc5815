// bench_payment [BILLS ...]: how long a real-estate payment takes on sample
// databases of the given sizes (default 1,000 and 100,000 bills): the look-up
// of a bill by its number, and the accept of a payment in full and of a first
// school installment (planning the amounts and writing flags, counters and
// receipt).
// Each figure should stay at a few milliseconds whatever the size.

#include "core/Clock.h"
#include "db/Db.h"
#include "db/SampleDatabase.h"
#include "taxbill/AmountsDue.h"
#include "taxbill/BillLookup.h"
#include "taxbill/PaymentAcceptance.h"
#include "PaymentEntries.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <numeric>

namespace {

// Also sets the stride of the loop in run, which aims to look at ten bills for each payment
// wanted.
constexpr int kPaymentsEach = 100;   // payments timed of each kind

struct Timings {
    std::vector<double> ms;
    // Nanoseconds over a million keep the fraction of a millisecond, which elapsed() would cut to
    // whole milliseconds.
    void add(const QElapsedTimer& t) { ms.push_back(double(t.nsecsElapsed()) / 1e6); }
    QString line(const char* what) const
    {
        // Without runs the mean would divide by zero and back() would read an empty vector.
        if (ms.empty())
            return QStringLiteral("  %1: none found\n").arg(QLatin1String(what), -24);
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / double(sorted.size());
        // With 100 runs the median is sorted[50], the upper of the two middle values.
        return QStringLiteral("  %1 median %2 ms, mean %3 ms, slowest %4 ms (%5 runs)\n")
            .arg(QLatin1String(what), -24)
            .arg(sorted[sorted.size() / 2], 0, 'f', 3)
            .arg(mean, 0, 'f', 3)
            .arg(sorted.back(), 0, 'f', 3)
            .arg(sorted.size());
    }
};

// Times one size on a database file of its own. False means a message went to err, and main then
// stops with 1.
bool run(int bills, QTextStream& out, QTextStream& err)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    {
        // The inner braces close the file before SQLite opens it; SQLite takes an empty file as a
        // new database.
        QFile f(file);
        if (!dir.isValid() || !f.open(QIODevice::WriteOnly)) {
            err << "bench_payment: cannot create " << file << "\n";
            return false;
        }
    }
    if (!db::openSqliteFile(file)) {
        err << "bench_payment: cannot open " << file << "\n";
        return false;
    }
    const QDate today = Clock::today();
    QElapsedTimer written;
    written.start();
    db::writeSampleDatabase(bills, today);
    out << bills << " bills (sample written in " << written.elapsed() << " ms)\n";

    const auto in = taxbill::Installation::load();
    if (!in) {
        err << "bench_payment: the sample has no installation\n";
        return false;
    }
    Timings lookup, plain, installment;
    // Bills spread over the whole duplicate, the last numbers included.
    const int step = std::max(1, bills / (10 * kPaymentsEach));
    // Goes down from the last number until both kinds are full or the numbers run out. For 100,000
    // bills the step is 100, so at most 1,000 are looked up; below 1,000 bills the division gives
    // 0 and max makes it 1, or n would never move.
    for (int n = bills; n >= 1 && (plain.ms.size() < kPaymentsEach || installment.ms.size() < kPaymentsEach); n -= step) {
        // The number is padded to six places with leading blanks, so 42 is looked up as four
        // blanks and 42.
        const QString billNo = QString::number(n).rightJustified(6, u' ');
        QElapsedTimer t;
        t.start();
        const taxbill::FoundBill bill = taxbill::findBill(billNo, false);
        lookup.add(t);
        if (bill.outcome != taxbill::FoundBill::Outcome::Found || taxbill::paidInFull(*in, bill.master))
            continue;
        const bool byInstallments = bill.version.money("LatePayment1") > Money();
        Timings& kind = byInstallments ? installment : plain;
        if (kind.ms.size() >= kPaymentsEach)
            continue;
        // Built before the timer restarts, so neither this nor the look-up counts towards the
        // accept.
        const taxbill::PaymentEntry entry = bench::entryFor(*in, bill, today, byInstallments);
        t.restart();
        const auto planned = taxbill::planPayment(*in, entry);
        if (const auto* plan = std::get_if<taxbill::PaymentPlan>(&planned)) {
            // The loop meets each number once, so a bill paid here does not come up again.
            taxbill::storePayment(entry, *plan, bench::headerFor(bill, today), Money(), Money(), today);
            kind.add(t);
        }
    }
    out << lookup.line("look-up by bill number") << plain.line("accept, bodies in full")
        << installment.line("accept, school inst. 1");
    // The file has to be released before dir removes its folder and before the next size opens
    // another.
    db::close();
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QList<int> sizes;
    for (const QString& a : app.arguments().mid(1)) {
        // Every argument is checked before the first run, so a wrong last one does not cost the
        // runs before it.
        bool ok = false;
        const int n = a.toInt(&ok);
        if (!ok || n < 1 || n > 500000) {
            err << "usage: bench_payment [BILLS ...]  (each 1 to 500000; default 1000 100000)\n";
            return 2;
        }
        sizes << n;
    }
    if (sizes.isEmpty())
        sizes = {1000, 100000};
    try {
        for (int n : sizes) {
            if (!run(n, out, err))
                return 1;
            out.flush();
        }
    } catch (const std::exception& e) {
        err << "bench_payment: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

// bench_receipt_search [RECEIPTS...]: times the receipt query window's Search,
// its page Forward and its re-read after a void, for every search type, and
// apart from the window the reads of the listing behind them (placing and a
// page forward), on generated databases (default 1,000 and 100,000 receipts). Each database is
// a sample municipality (at most 10,000 bills) with the receipts added in one
// transaction, so a large run is built in seconds.
//
// Run by hand from the build folder: ./bench_receipt_search

#include "GridBench.h"
#include "core/Clock.h"
#include "core/SharedState.h"
#include "db/Db.h"
#include "db/SampleDatabase.h"
#include "db/PagedListing.h"
#include "taxbill/QueryReceipts.h"
#include "realestate/frmREQueryReceipts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kMostBills = 10000;
constexpr int kRuns = 15;

void fail(const QString& what) { bench::fail("bench_receipt_search", what); }

// Receipts spread over the year's working days, a few hundred a day, each
// paying one of the sample's bills (in turn) its county, municipal and school face.
void addReceipts(int count)
{
    const std::vector<db::Row> bills = db::select(QStringLiteral("SELECT Control, BillNo, SCBillNo, Name, Map FROM TCMaster ORDER BY Control"));
    if (bills.empty())
        fail(QStringLiteral("the sample has no bills"));
    QSqlQuery q(db::connection());
    if (!q.prepare(QStringLiteral("INSERT INTO TCReceipt (Control, BillNo, SCBillNo, AdjNo, Recnum, Name, Map, RDate, County, Twp, "
                                  "School, DCounty, CPayFlag, TPayFlag, SPayFlag, Payor, Checknum, RecnumCombined) "
                                  "VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, 'D', 'F', 'D', ?, ?, ?)")))
        fail(q.lastError().text());
    const int perDay = std::max(1, count / 250);
    const QDate first(QDate::currentDate().year(), 1, 2);
    db::Transaction tx;
    for (int i = 0; i < count; ++i) {
        const db::Row& bill = bills[size_t(i) % bills.size()];
        const QDate day = first.addDays(i / perDay);
        const QString recnum = day.toString(QStringLiteral("yyyyMMdd")) + QString::number(i % perDay + 1).rightJustified(4, u'0');
        const int cents = (100 + i % 900) * 100 + i % 100;
        const Money face = Money::fromCents(cents), twp = Money::fromCents(cents / 4), school = Money::fromCents(cents * 2),
                    discount = Money::fromCents(-(cents / 50));
        for (const QVariant& v : {bill.value("Control"), bill.value("BillNo"), bill.value("SCBillNo"), QVariant(recnum),
                                  bill.value("Name"), bill.value("Map"), db::dateParam(day), face.toVariant(),
                                  twp.toVariant(), school.toVariant(), discount.toVariant(),
                                  QVariant(bill.text("Name")), QVariant(QString::number(1000 + i % 9000)),
                                  QVariant(recnum.left(8) + QString::number(i + 1).rightJustified(8, u'0'))})
            q.addBindValue(v);
        if (!q.exec())
            fail(q.lastError().text());
    }
    tx.commit();
}

struct SearchCase {
    const char* name;
    taxbill::ReceiptSearch search;
    QString stored;   // the value as the listing compares it
    QRadioButton* frmREQueryReceipts::*option;
    QLineEdit* frmREQueryReceipts::*box;
    QString value;
};

void runSize(int receipts, QTextStream& out)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    {
        QFile f(file);
        if (!f.open(QIODevice::NewOnly | QIODevice::WriteOnly))
            fail(f.errorString());
    }
    QString error;
    if (!db::openSqliteFile(file, &error))
        fail(error);
    QElapsedTimer built;
    built.start();
    db::writeSampleDatabase(std::min(receipts, kMostBills), Clock::today());
    addReceipts(receipts);
    out << "\n" << receipts << " receipts (built in " << built.elapsed() << " ms)\n";

    // Values from the middle of each order, so a search lands inside the listing.
    auto middle = [receipts](const char* column, const char* order) {
        return db::scalar(QStringLiteral("SELECT %1 FROM TCReceipt ORDER BY %2 LIMIT 1 OFFSET ?").arg(QLatin1String(column), QLatin1String(order)),
                          {receipts / 2})
            .toString();
    };
    const QString recnum = middle("Recnum", "Recnum"), date = middle("RDate", "RDate"), name = middle("Name", "Name"),
                  control = middle("Control", "Control"), map = middle("Map", "Map"), bill = middle("BillNo", "BillNo");
    const SearchCase cases[] = {
        {"receipt #", taxbill::ReceiptSearch::RecNum, recnum, &frmREQueryReceipts::optRecNum, &frmREQueryReceipts::txtRecNum, recnum},
        {"date", taxbill::ReceiptSearch::Date, date, &frmREQueryReceipts::optDate, &frmREQueryReceipts::txtDate,
         db::toDate(date).toString(QStringLiteral("MM/dd/yyyy"))},
        {"name", taxbill::ReceiptSearch::Name, name, &frmREQueryReceipts::optName, &frmREQueryReceipts::txtName, name},
        {"control #", taxbill::ReceiptSearch::Control, control, &frmREQueryReceipts::optControl, &frmREQueryReceipts::txtControl, control},
        {"map #", taxbill::ReceiptSearch::Map, map, &frmREQueryReceipts::optMap, &frmREQueryReceipts::txtMap, map},
        {"bill #", taxbill::ReceiptSearch::CTBill, bill, &frmREQueryReceipts::optBill, &frmREQueryReceipts::txtBillno, bill},
    };

    frmREQueryReceipts w;
    w.show();
    QApplication::processEvents();
    out << QStringLiteral("  %1 %2 %3 %4 %5 %6  (median of %7 runs, ms)\n")
               .arg(QStringLiteral("search type"), -12)
               .arg(QStringLiteral("Search"), 9)
               .arg(QStringLiteral("Forward"), 9)
               .arg(QStringLiteral("re-read"), 9)
               .arg(QStringLiteral("place"), 9)
               .arg(QStringLiteral("page fwd"), 9)
               .arg(kRuns);
    db::PagedListing listing(22);
    for (const SearchCase& c : cases) {
        bench::GridTimes t;
        for (int run = 0; run < kRuns; ++run) {
            t.place.push_back(bench::timed([&] { listing.place(taxbill::receiptListing(c.search), c.stored); }));
            t.page.push_back(bench::timed([&] { listing.move(22); }));
            w.cmdClearScreen_Click();
            (w.*c.option)->setChecked(true);
            (w.*c.box)->setText(c.value);
            t.search.push_back(bench::timed([&] { w.cmdSearch_Click(); }));
            t.forward.push_back(bench::timed([&] { w.cmdForward_Click(); }));
            t.reread.push_back(bench::timed([&] { w.Query_ReQuery(); }));
        }
        bench::printGridLine(out, c.name, t);
    }
    w.close();
    db::close();
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runGridBench(argc, argv, "bench_receipt_search", "RECEIPTS", runSize);
}

// bench_query_grid [BILLS...]: times the master query grid's Search, its page
// Forward and its refresh after a payment (Query_ReQuery), for every search
// type, and apart from the window the reads of the listing behind them
// (placing and a page forward), on sample databases (default 1,000 and
// 100,000 bills; the sample renames some bills, so the grid lists them twice).
//
// Run by hand from the build folder: ./bench_query_grid

#include "GridBench.h"
#include "core/Clock.h"
#include "core/SharedState.h"
#include "db/Db.h"
#include "db/PagedListing.h"
#include "db/SampleDatabase.h"
#include "db/Schema.h"
#include "realestate/QueryMasterList.h"
#include "realestate/frmREQueryTC.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRuns = 15;

// The code after a failed check goes on to use the value, as with *middle in runSize, so it relies
// on bench::fail not returning.
void fail(const QString& what) { bench::fail("bench_query_grid", what); }

// One row of the result: its label, the kind of search and the criteria typed for it. Criteria a
// case does not name stay at their defaults.
struct SearchCase {
    const char* name;
    re::MasterSearch search;
    re::MasterCriteria typed;
};

void runSize(int bills, QTextStream& out)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    {
        QFile f(file);
        // NewOnly refuses a file that is already there; the braces close the new empty one before
        // SQLite opens it.
        if (!f.open(QIODevice::NewOnly | QIODevice::WriteOnly))
            fail(f.errorString());
    }
    QString error;
    if (!db::openSqliteFile(file, &error))
        fail(error);
    QElapsedTimer built;
    built.start();
    db::writeSampleDatabase(bills, Clock::today());
    db::measureTables();
    const int renamed = db::scalar(QStringLiteral("SELECT count(*) FROM TCAddress")).toInt();
    out << "\n" << bills << " bills, " << renamed << " address changes (built in " << built.elapsed() << " ms)\n";

    // A bill from the middle of the duplicate, so a search lands inside the listing.
    const auto middle = db::selectOne(QStringLiteral("SELECT * FROM TCMaster ORDER BY Control LIMIT 1 OFFSET ?"), {bills / 2});
    if (!middle)
        fail(QStringLiteral("the sample has no bills"));
    // With 1,000 bills 500 are skipped, so this is the 501st by Control. The reference holds as
    // long as middle does.
    const db::Row& m = *middle;
    // The situs case fills two boxes: section(' ', 1) drops the first word, so 12 OAK LANE would
    // leave OAK LANE for the street. The street case pairs a street with the number 99999 instead
    // of the bill's own. Bill numbers lose the blanks around them.
    const SearchCase cases[] = {
        {"name", re::MasterSearch::Name, {.name = m.text("Name")}},
        {"situs", re::MasterSearch::Situs, {.streetNumber = m.text("SitusStreetNumber"), .street = m.text("SitusDesc1").section(' ', 1)}},
        {"street", re::MasterSearch::Situs, {.streetNumber = "99999", .street = m.text("SitusStreet")}},
        {"map #", re::MasterSearch::Map, {.map = m.text("Map")}},
        {"control #", re::MasterSearch::Control, {.control = m.text("Control")}},
        {"CT bill #", re::MasterSearch::CTBill, {.ctBill = m.text("BillNo").trimmed()}},
        {"SC bill #", re::MasterSearch::SCBill, {.scBill = m.text("SCBillNo").trimmed()}},
    };

    // Shown, with its events handled, before any timing, so the first Search does not carry the
    // cost of opening.
    frmREQueryTC w;
    w.show();
    QApplication::processEvents();
    out << QStringLiteral("  %1 %2 %3 %4 %5 %6  (median of %7 runs, ms)\n")
               .arg(QStringLiteral("search type"), -12)
               .arg(QStringLiteral("Search"), 9)
               .arg(QStringLiteral("Forward"), 9)
               .arg(QStringLiteral("refresh"), 9)
               .arg(QStringLiteral("place"), 9)
               .arg(QStringLiteral("page fwd"), 9)
               .arg(kRuns);
    // Driven directly, to time the reads without the window's own work.
    db::PagedListing listing(22);
    for (const SearchCase& c : cases) {
        // Both bill searches use optBill and differ just in which bill box is filled.
        QRadioButton* option = c.search == re::MasterSearch::Name    ? w.optName
                             : c.search == re::MasterSearch::Situs   ? w.optSitus
                             : c.search == re::MasterSearch::Map     ? w.optMap
                             : c.search == re::MasterSearch::Control ? w.optControl
                                                                     : w.optBill;
        // Worked out once for each search type, outside the timed calls.
        const re::MasterFind find = re::masterFind(c.search, c.typed);
        bench::GridTimes t;
        for (int run = 0; run < kRuns; ++run) {
            // Placing anew in each run brings the listing back to the same spot; without it every
            // page forward would start further down.
            t.place.push_back(bench::timed([&] { re::placeMasterListing(listing, find); }));
            t.page.push_back(bench::timed([&] { listing.move(22); }));
            // Clearing and typing stay outside the timings. The clear comes before the boxes are
            // filled, so that each run starts from the same screen.
            w.cmdClearScreen_Click();
            option->setChecked(true);
            w.txtName->setText(c.typed.name);
            w.txtSitusStreetNumber->setText(c.typed.streetNumber);
            w.txtSitus->setText(c.typed.street);
            w.txtBillNo->setText(c.typed.ctBill);
            w.txtSCBillNo->setText(c.typed.scBill);
            w.txtMap->setText(c.typed.map);
            w.txtControl->setText(c.typed.control);
            t.search.push_back(bench::timed([&] { w.cmdSearch_Click(); }));
            t.forward.push_back(bench::timed([&] { w.cmdForward_Click(); }));
            // Runs after Forward, so it refreshes the page that Forward left.
            t.reread.push_back(bench::timed([&] { w.Query_ReQuery(); }));
        }
        bench::printGridLine(out, c.name, t);
    }
    // The window closes while its database is still open.
    w.close();
    db::close();
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runGridBench(argc, argv, "bench_query_grid", "BILLS", runSize);
}

// bench_operations DB [RUNS]: times the collector's daily and yearly work as
// the program's own code paths, without windows, on a copy of a sample
// database (scripts/sampledb), and beside each figure the time plain SQL
// takes to read the same rows. scripts/bench runs it on databases of 1,000,
// 10,000 and 100,000 bills of each kind and prints the table.
//
// Output: one tab-separated line per operation:
//   operation, bills, runs, min, median, max (ms), plain median (ms), statements per run
// Reports are drawn on the built-in PDF printer, as a collector without a
// printer gets them; files are written whole into a temporary folder.

#include "BenchSupport.h"
#include "PaymentEntries.h"
#include "core/Clock.h"
#include "core/FixedText.h"
#include "core/SharedState.h"
#include "core/Settings.h"
#include "db/CurrentValues.h"
#include "db/Db.h"
#include "db/PagedListing.h"
#include "db/TaxDatabase.h"
#include "distribution/Distribution.h"
#include "distribution/Run.h"
#include "files/ReturnsFile.h"
#include "files/TaxExport.h"
#include "percapita/PCAmountsDue.h"
#include "percapita/PCPaymentAcceptance.h"
#include "platform/Printers.h"
#include "platform/PrinterSurface.h"
#include "platform/SafeFile.h"
#include "taxbill/AdjustRecord.h"
#include "taxbill/AmountsDue.h"
#include "taxbill/BillLookup.h"
#include "taxbill/PaymentAcceptance.h"
#include "realestate/QueryMasterList.h"
#include "taxbill/TaxNames.h"
#include "taxbill/VoidReceipt.h"
#include "refunds/UnfinishedRefunds.h"
#include "reports/DepositPages.h"
#include "reports/DepositReport.h"
#include "reports/LeftForCollection.h"
#include "reports/LeftForCollectionPages.h"
#include "reports/PCLeftForCollection.h"
#include "reports/act169/Act169Report.h"
#include "reports/PCSummary.h"
#include "reports/RESummary.h"
#include "reports/ReturnsProof.h"
#include "reports/ReturnsProofPages.h"
#include "reports/SummaryPage.h"
#include "shell/ShellState.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <tuple>

namespace {

// Puts a copied tax database through look-ups, searches, payments, voids, adjustments, reports,
// distributions and exports, and prints one line of timings for each. main prepares a private
// folder, settings and database copy, then calls the groups in a fixed order on one connection.
// Each group times its work, measures plain SQL beside it and hands both to report. The groups
// share the run, bill and statement counters below and also the data: the payments stored early
// are what the voids, the deposit report and the distribution work on. The year-end group adds a
// great many rows, so it comes after the groups that read the day's figures.
const char* const kProgram = "bench_operations";
// Serves as the number of bills spreadBills is asked for per kind and as the number of per capita
// payments to store. A smaller table gives fewer look-ups, and report prints the real run count.
constexpr int kLookups = 200;        // bills looked up of each kind and key
// This is an upper limit. main asks for the smaller of this and half the real-estate bills, so
// 1,000 bills give 500 receipts and 10,000 give 2,000.
constexpr int kDayReceipts = 2000;   // receipts the day's deposit report and the distribution pass carry
// benchVoids indexes this many numbers from the end of the receipt list without checking its
// length, so the payments before it have to store at least as many.
constexpr int kVoids = 100;
constexpr int kAdjustments = 100;

// Ends the process with exit code 1 through bench::fail, so callers go on to use a result directly
// after checking it, with no return of their own.
void fail(const QString& what) { bench::fail(kProgram, what); }

// Counts the real-estate bills, set once in main. It is printed as the bill count on per capita
// lines too, and its half picks the middle bill for the grid and caps the payments.
int g_bills = 0;
// main keeps this at 1 or more. bench::median reads an element of the list it is given, so every
// figure needs at least one run.
int g_runs = 3;
// The watcher installed in main raises this for each statement it is told of. timeRuns and the two
// payment timings set it to zero, and report divides it by the number of runs.
int g_statements = 0;
int g_dayReceipts = 0;    // receipts the payments stored today
int g_passReceipts = 0;   // receipts and voids the distribution pass carried

// Times `step` `runs` times and counts the statements it runs through the one executor.
std::vector<double> timeRuns(int runs, const std::function<void(int)>& step)
{
    std::vector<double> ms;
    // Starting from zero here means the count belongs to the latest timeRuns call. A caller must
    // therefore report one series before it times the next, or the first count is lost.
    g_statements = 0;
    for (int i = 0; i < runs; ++i)
        ms.push_back(bench::timed([&] { step(i); }));
    return ms;
}

void report(const QString& operation, const std::vector<double>& ms, double plain)
{
    // An operation that found nothing to time still prints eight fields, with dashes for the
    // figures, so the table keeps its columns. It also keeps the median and the division below
    // away from an empty list.
    if (ms.empty()) {
        std::printf("%s\t%d\t0\t-\t-\t-\t-\t-\n", qPrintable(operation), g_bills);
        return;
    }
    // Sorting a copy puts the minimum first and the maximum last and leaves the caller's list in
    // run order. For an even count bench::median takes the upper of the two middle values: 1, 2,
    // 5, 9 gives 5.
    std::vector<double> s = ms;
    std::sort(s.begin(), s.end());
    std::printf("%s\t%d\t%zu\t%.3f\t%.3f\t%.3f\t%.3f\t%.1f\n", qPrintable(operation), g_bills, s.size(), s.front(),
                bench::median(s), s.back(), plain, double(g_statements) / double(s.size()));
    // Flushing after each operation lets a script reading through a pipe see the line at once, and
    // keeps finished results if a later group stops the program.
    std::fflush(stdout);
}

// Plain SQL on the same connection, outside the program's helpers: every row
// of every statement read to its last column.
double plainRead(const QStringList& statements, const std::vector<db::Params>& params = {})
{
    // The whole series is one measurement: preparing, binding, running and reading every statement
    // are added together. Since the queries are made directly on the connection, they do not pass
    // through the db helpers.
    return bench::timed([&] {
        for (qsizetype i = 0; i < statements.size(); ++i) {
            QSqlQuery q(db::connection());
            // Forward-only mode tells Qt that rows will not be revisited, so it need not cache
            // them, which would add memory and time to the plain figure.
            q.setForwardOnly(true);
            if (!q.prepare(statements[i]))
                fail(q.lastError().text());
            // Parameters are matched to statements by position. The list may be shorter than the
            // statements, or empty, and the statements past its end run without bound values.
            if (size_t(i) < params.size())
                for (const QVariant& v : params[size_t(i)])
                    q.addBindValue(v);
            if (!q.exec())
                fail(q.lastError().text() + QStringLiteral(": ") + statements[i]);
            // The column count is read once: a record made per row would
            // charge the plain figure with work the program does not do.
            const int n = q.record().count();
            while (q.next())
                for (int c = 0; c < n; ++c)
                    (void)q.value(c);
        }
    });
}

// Unlike timeRuns, the callback returns its own milliseconds, so work it does outside its
// measurement is not counted. runs has to be at least 1 for the median to exist.
double plainMedian(int runs, const std::function<double(int)>& one)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i)
        ms.push_back(one(i));
    return bench::median(ms);
}

// Bills spread over the whole duplicate, the last ones included.
std::vector<db::Row> spreadBills(const QString& table, int count)
{
    // The whole list of keys is read and thinned in memory. A table name cannot be bound as a
    // parameter, so it is put into the text; the callers pass fixed names or those from
    // db::masterTable.
    const std::vector<db::Row> all = db::select(QStringLiteral("SELECT BillNo, SCBillNo, Control FROM %1 ORDER BY BillNo").arg(table));
    std::vector<db::Row> picked;
    if (all.empty())
        return picked;
    // The distance between picks is rounded down and is at least 1, so a count larger than the
    // table picks every bill. The empty table has already returned, which also keeps a count of 0
    // from benchREPayments on an empty database out of this division.
    const size_t step = std::max<size_t>(1, all.size() / size_t(count));
    // Walks from the last bill to the first, so the end of the duplicate is always included. With
    // 1,000 bills and a count of 200 the step is 5 and the indexes are 999, 994 and so on down to
    // 4. With 1,050 the step is still 5, and the walk stops at 200 picks, at index 54. Testing i--
    // > 0 lets the unsigned index end at zero without wrapping into the loop.
    for (size_t i = all.size(); i-- > 0 && picked.size() < size_t(count);)
        if ((all.size() - 1 - i) % step == 0)
            picked.push_back(all[i]);
    return picked;
}

// ------------------------------------------------------------- look-ups

enum class Key { Bill, School, Control };

// The look-up a payment window makes, with the amounts it shows.
void lookUpWithAmounts(const taxbill::Installation& in, TaxKind kind, Key key, const db::Row& bill, const QDate& today)
{
    taxbill::FoundBill found;
    if (key == Key::Control) {
        // A scanned or typed control number hands the bill to the payment window.
        std::optional<db::Row> master;
        // The same control number may be stored in more than one text form, so each form is tried
        // in turn and the first that has a bill wins. Each miss costs one more statement, which
        // counts in the timing.
        for (const QString& tried : ControlNumberTexts(bill.text("Control").trimmed())) {
            master = db::selectOne(QStringLiteral("SELECT * FROM %1 WHERE Control = ?").arg(db::masterTable(kind)), {tried});
            if (master)
                break;
        }
        if (!master)
            fail(QStringLiteral("control %1 not found").arg(bill.text("Control")));
        // The row found by control number supplies both the bill number and the control, so the
        // second look-up is tied to that very bill and not to the bill number alone.
        found = taxbill::findBill(master->text("BillNo"), false, master->text("Control"), kind);
    } else {
        found = taxbill::findBill(bill.text(key == Key::School ? "SCBillNo" : "BillNo"), key == Key::School, std::nullopt, kind);
    }
    // A missing bill ends the bench instead of being skipped, because a failed look-up does less
    // work and would make the median look better than it is.
    if (found.outcome != taxbill::FoundBill::Outcome::Found)
        fail(QStringLiteral("bill %1 not found").arg(bill.text("BillNo")));
    const auto dates = taxbill::datesInForce(in, found.version);
    // The array is indexed by bodyIndex, as are the dates. Each body's period is worked out
    // separately, so one may be in discount while another is in penalty on the same day.
    std::array<taxbill::Period, 3> periods{};
    for (Body b : kBodies)
        periods[taxbill::bodyIndex(b)] = taxbill::periodFor(today, dates[taxbill::bodyIndex(b)]);
    // Per capita amounts come from a single call. The column loop and the installment panels below
    // belong to real-estate bills, so this branch must leave first.
    if (kind == TaxKind::PerCapita) {
        (void)pc::amountsDue(found.version, periods);
        return;
    }
    // The amounts are computed for their cost and thrown away. Each of the 11 columns takes the
    // period of the body it belongs to, so columns of one body share a period.
    for (int c = 0; c < 11; ++c)
        (void)taxbill::fieldAmount(found.version, c, periods[taxbill::bodyIndex(taxbill::kTaxColumns[c].body)]);
    for (TimeFrame f : {TimeFrame::Early, TimeFrame::Late})
        (void)taxbill::installmentPanel(in, f, found.version, found.master, today);
}

void benchLookups(const taxbill::Installation& in, const QDate& today)
{
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita}) {
        const QString master = db::masterTable(kind);
        const std::vector<db::Row> bills = spreadBills(master, kLookups);
        const QString prefix = kind == TaxKind::RealEstate ? QStringLiteral("RE") : QStringLiteral("PC");
        for (Key key : {Key::Bill, Key::School, Key::Control}) {
            const QString column = key == Key::Bill ? "BillNo" : key == Key::School ? "SCBillNo" : "Control";
            // Run i looks up bill i, so each run has a different bill and a repeated key does not
            // flatter the result. The plain reading below goes through the same bills in the same
            // order.
            const auto ms = timeRuns(int(bills.size()), [&](int i) { lookUpWithAmounts(in, kind, key, bills[size_t(i)], today); });
            // Plain: the bill row and its latest version and address rows by the same key.
            const double plain = plainMedian(int(bills.size()), [&](int i) {
                const db::Row& b = bills[size_t(i)];
                // The first statement searches by the key being timed, and the other two use the
                // control and bill number already held in the picked row. Taking the highest AdjNo
                // and AddrID with LIMIT 1 gives the latest version and address.
                return plainRead({QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(master, column),
                                  QStringLiteral("SELECT * FROM %1 WHERE Control = ? AND BillNo = ? ORDER BY AdjNo DESC LIMIT 1")
                                      .arg(db::adjustTable(kind)),
                                  QStringLiteral("SELECT * FROM %1 WHERE Control = ? AND BillNo = ? ORDER BY AddrID DESC LIMIT 1")
                                      .arg(db::addressTable(kind))},
                                 {{b.value(column)}, {b.value("Control"), b.value("BillNo")}, {b.value("Control"), b.value("BillNo")}});
            });
            report(QStringLiteral("%1 look-up by %2, amounts due")
                       .arg(prefix, key == Key::Bill ? "bill #" : key == Key::School ? "school bill #" : "control #"),
                   ms, plain);
        }
    }
}

// ------------------------------------------------------------- payments

// Plain for a write: the bill row and the receipt row read, and the bill's
// flag rewritten in a committed transaction.
double plainWrite(const QString& master, const QString& receipts, const QString& billNo, const QString& recnum,
                  const QString& rowKey = QStringLiteral("Recnum"))
{
    return bench::timed([&] {
        db::Transaction tx;
        // The time plainRead returns is ignored here, because the enclosing measurement already
        // covers it together with the update and the commit.
        plainRead({QStringLiteral("SELECT * FROM %1 WHERE BillNo = ?").arg(master), QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(receipts, rowKey)},
                  {{billNo}, {rowKey == QLatin1String("Recnum") ? recnum : billNo}});
        // Setting the flag to itself leaves the data as it was but still makes the database carry
        // out a write. That gives the plain figure a real commit to set beside the program's own
        // store.
        QSqlQuery q(db::connection());
        q.prepare(QStringLiteral("UPDATE %1 SET CPayFlag = CPayFlag WHERE BillNo = ?").arg(master));
        q.addBindValue(billNo);
        if (!q.exec())
            fail(q.lastError().text());
        tx.commit();
    });
}

// Takes payments in full on today's date on the unpaid real-estate bills
// until `count` receipts are stored; returns their numbers.
QStringList benchREPayments(const taxbill::Installation& in, const QDate& today, int count)
{
    QStringList recnums;
    std::vector<double> ms, plain;
    g_statements = 0;
    // Asking for as many bills as there are makes the step 1, so every bill is a candidate, from
    // the last one backwards, until enough receipts are stored.
    const std::vector<db::Row> bills = spreadBills(QStringLiteral("TCMaster"), g_bills);
    for (const db::Row& b : bills) {
        if (recnums.size() >= count)
            break;
        // Finding the bill and building its entry stay outside the measurement below, which covers
        // planning the payment, making the receipt header and storing.
        const taxbill::FoundBill bill = taxbill::findBill(b.text("BillNo"), false);
        if (bill.outcome != taxbill::FoundBill::Outcome::Found || taxbill::paidInFull(in, bill.master))
            continue;
        if (bill.version.money("LatePayment1") > Money() || bill.version.money("Payment1") > Money())
            continue;   // paid by installments; the whole-bill payments are timed here
        const taxbill::PaymentEntry entry = bench::entryFor(in, bill, today);
        taxbill::ReceiptNumbers numbers;
        const double t = bench::timed([&] {
            const auto planned = taxbill::planPayment(in, entry);
            if (const auto* plan = std::get_if<taxbill::PaymentPlan>(&planned))
                numbers = taxbill::storePayment(entry, *plan, bench::headerFor(bill, today), Money(), Money(), today);
        });
        // numbers stays empty when planning gives something other than a PaymentPlan. Such a bill
        // is passed over before its time is recorded, so refused payments do not pull the median
        // down.
        if (numbers.recnum.isEmpty())
            continue;
        ms.push_back(t);
        recnums << numbers.recnum;
        // The first 200 payments are enough for a steady plain median, so a run of 2,000 receipts
        // does not do 2,000 extra writes.
        if (plain.size() < 200)
            plain.push_back(plainWrite(QStringLiteral("TCMaster"), QStringLiteral("TCReceipt"), b.text("BillNo"), numbers.recnum));
    }
    // The later groups rely on these receipts, so a shortfall stops the program instead of letting
    // them time a smaller day than was asked for.
    if (recnums.size() < count)
        fail(QStringLiteral("only %1 real-estate bills could take a payment").arg(recnums.size()));
    report(QStringLiteral("RE payment accept (store)"), ms, bench::median(plain));
    return recnums;
}

void benchPCPayments(const taxbill::Installation& in, const QDate& today)
{
    const pc::Levied levied = pc::leviedColumns(in);
    std::vector<double> ms, plain;
    g_statements = 0;
    // Looks at up to 800 bills to find 200 that can be paid, which leaves room for those already
    // paid or with nothing payable. Coming up short is accepted here, and the line then shows
    // fewer runs.
    for (const db::Row& b : spreadBills(QStringLiteral("PCMaster"), 4 * kLookups)) {
        if (ms.size() >= size_t(kLookups))
            break;
        const taxbill::FoundBill bill = taxbill::findBill(b.text("BillNo"), false, std::nullopt, TaxKind::PerCapita);
        if (bill.outcome != taxbill::FoundBill::Outcome::Found || pc::paidInFull(levied, bill.master))
            continue;
        // The last two members, the ticks and the periods, start cleared and are filled below for
        // each body under the same bodyIndex.
        pc::PCPaymentEntry entry{bill.master, bill.version, {}, {}};
        const auto dates = taxbill::datesInForce(in, bill.version);
        for (Body body : kBodies) {
            const int i = taxbill::bodyIndex(body);
            entry.ticked[i] = pc::bodyPayable(levied, bill.master, bill.version, body);
            entry.periods[i] = taxbill::periodFor(today, dates[i]);
        }
        // With no body ticked there is nothing to pay, so the bill is skipped before any receipt
        // is stored for it.
        if (entry.ticked == std::array<bool, 3>{})
            continue;
        taxbill::ReceiptNumbers numbers;
        ms.push_back(bench::timed([&] { numbers = pc::storePCPayment(entry, bench::headerFor(bill, today), Money(), Money(), today); }));
        plain.push_back(plainWrite(QStringLiteral("PCMaster"), QStringLiteral("PCReceipt"), b.text("BillNo"), numbers.recnum));
    }
    // If no bill could be paid both lists are empty. The guard keeps median away from the empty
    // list, and report then prints its line of dashes.
    report(QStringLiteral("PC payment accept (store)"), ms, plain.empty() ? 0 : bench::median(plain));
}

void benchVoids(const QStringList& recnums, const QDate& today)
{
    const QString taxYear = shared().gTaxYear.text();
    std::vector<double> plain;
    const auto ms = timeRuns(kVoids, [&](int i) {
        // Voids from the newest receipt backwards, a different one each run, since a receipt is
        // not to be voided twice. Of 2,000 receipts the last 100 are voided and 1,900 stay for the
        // deposit report and the distribution.
        const QString& recnum = recnums[recnums.size() - 1 - i];
        const taxbill::VoidLookup shown = taxbill::lookUpReceiptForVoid(recnum, taxYear);
        if (shown.outcome != taxbill::VoidLookup::Outcome::Found)
            fail(QStringLiteral("receipt %1 cannot be voided").arg(recnum));
        taxbill::voidReceipt(recnum, QStringLiteral("BENCH"), today, taxYear);
    });
    // The plain writes have a loop of their own because timeRuns measures its whole step, and
    // putting them inside would charge them to the void. The bill number is read back from
    // TCReceipt, so the receipt row is expected to be there still after the void.
    for (int i = 0; i < kVoids; ++i) {
        const QString& recnum = recnums[recnums.size() - 1 - i];
        const auto receipt = db::selectOne(QStringLiteral("SELECT BillNo FROM TCReceipt WHERE Recnum = ?"), {recnum});
        plain.push_back(plainWrite(QStringLiteral("TCMaster"), QStringLiteral("TCReceipt"), receipt->text("BillNo"), recnum));
    }
    report(QStringLiteral("RE void (look-up and store)"), ms, bench::median(plain));
}

// The adjustment window's screen for a bill version, as its look-up leaves it.
taxbill::AdjustEntry adjustEntryFor(const db::Row& version, const taxbill::AdjustRates& r)
{
    taxbill::AdjustEntry e;
    e.billNo = version.text("BillNo");
    e.control = version.text("Control");
    e.map = version.text("Map").trimmed();
    e.name = version.text("Name").trimmed();
    e.addr1 = version.text("Addr1").trimmed();
    e.city = version.text("City").trimmed();
    e.state = version.text("State").trimmed();
    e.zipCode = version.text("ZipCode").trimmed();
    e.landUse = version.text("LandUse").trimmed();
    e.acreage = version.text("Acreage").trimmed();
    e.reason = QStringLiteral("ASSESSMENT APPEAL");
    // The sheet holds text, as typed into a window, so numbers and money are turned into strings
    // here and read again by the recalculation. s refers to e.sheet, so filling it fills the entry
    // that is returned.
    taxbill::AdjustSheet& s = e.sheet;
    s.assLand = QString::number(version.integer("AssLand"));
    s.assImpr = QString::number(version.integer("AssImpr"));
    // The exclusions are given an explicit zero, not left blank, so the calculation starts from
    // stated amounts and the bill's face amounts alone make the difference.
    s.hsExclusion = s.fsExclusion = s.lateHSExclusion = s.lateFSExclusion = QStringLiteral("0");
    s.excFace = s.lateExcFace = QStringLiteral("0");
    for (int f = 0; f < taxbill::kFaceCount; ++f)
        s.face[f] = taxbill::moneyText(version.money(QLatin1String(taxbill::faceColumn(f))));
    // Columns are numbered from 1 and the arrays from 0, so payment[0] comes from Payment1 and
    // latePayment[2] from LatePayment3.
    for (int i = 0; i < 3; ++i) {
        s.payment[i] = taxbill::moneyText(version.money(QStringLiteral("Payment%1").arg(i + 1)));
        s.latePayment[i] = taxbill::moneyText(version.money(QStringLiteral("LatePayment%1").arg(i + 1)));
    }
    // Fills e.computed from the face amounts set above. Whoever changes a face amount afterwards
    // has to run this again, as benchAdjustments does, or the computed part still describes the
    // old bill.
    taxbill::RecalculateFromFaceAmounts(s, e.computed, r);
    return e;
}

void benchAdjustments(const QDate& today)
{
    const auto rates = taxbill::AdjustRates::load();
    if (!rates)
        fail(QStringLiteral("the sample has no adjustment rates"));
    const std::vector<db::Row> bills = spreadBills(QStringLiteral("TCMaster"), kAdjustments);
    std::vector<double> plain;
    // The timing takes in the look-up, filling the screen, both recalculations and the store, so
    // it stands for the whole adjustment and not for the write alone.
    const auto ms = timeRuns(int(bills.size()), [&](int i) {
        const taxbill::FoundBill bill = taxbill::findBill(bills[size_t(i)].text("BillNo"), false);
        taxbill::AdjustEntry e = adjustEntryFor(bill.version, *rates);
        // Takes one dollar, 100 cents, off the county face amount, so that each adjustment records
        // a real change: 250.00 becomes 249.00. The text is replaced before the recalculation,
        // which works from it.
        e.sheet.face[taxbill::FCounty] = taxbill::moneyText(bill.version.money("County") - Money::fromCents(100));
        taxbill::RecalculateFromFaceAmounts(e.sheet, e.computed, *rates);
        taxbill::recordAdjustment(bill.master, bill.version, e, taxbill::prepareAccept(e, *rates), today);
    });
    for (const db::Row& b : bills)
        plain.push_back(plainWrite(QStringLiteral("TCMaster"), QStringLiteral("TCAdjust"), b.text("BillNo"), QString(), QStringLiteral("BillNo")));
    report(QStringLiteral("RE adjustment store"), ms, bench::median(plain));
}

// ------------------------------------------------------------- query grid

void benchQueryGrid()
{
    // Starting at the middle bill in control order leaves about half the table on either side:
    // with 1,000 bills the offset is 500. The row is used unchecked below, so the database must
    // hold at least one bill.
    const auto middle = db::selectOne(QStringLiteral("SELECT * FROM TCMaster ORDER BY Control LIMIT 1 OFFSET ?"), {g_bills / 2});
    const db::Row& m = *middle;
    struct Case {
        const char* name;
        re::MasterSearch search;
        re::MasterCriteria typed;
        QString column;
    };
    // Each case pairs the program's search with the column the plain SQL compares and sorts by.
    // The two must name the same field, or the figures on the line describe different searches.
    const Case cases[] = {
        {"name", re::MasterSearch::Name, {.name = m.text("Name")}, "Name"},
        {"map #", re::MasterSearch::Map, {.map = m.text("Map")}, "Map"},
        {"control #", re::MasterSearch::Control, {.control = m.text("Control")}, "Control"},
    };
    // One listing of 22 rows serves all the cases, and each run places it afresh, so a run does
    // not depend on where the one before left it.
    db::PagedListing listing(22);
    for (const Case& c : cases) {
        const re::MasterFind find = re::masterFind(c.search, c.typed);
        const auto search = timeRuns(15, [&](int) {
            re::placeMasterListing(listing, find);
            listing.move(22);
        });
        const double plain = plainMedian(15, [&](int) {
            // The limit of 44 is the 22 rows first shown plus the 22 moved forward. The refresh
            // below does not move, so its plain query stops at 22.
            return plainRead({QStringLiteral("SELECT * FROM TCMaster WHERE %1 >= ? ORDER BY %1 LIMIT 44").arg(c.column)},
                             {{m.value(c.column)}});
        });
        // The search is reported before the refresh is timed, because the next timeRuns call
        // clears the statement count this line prints.
        report(QStringLiteral("query grid search by %1, page forward").arg(QLatin1String(c.name)), search, plain);
        const auto refresh = timeRuns(15, [&](int) { re::placeMasterListing(listing, find); });
        report(QStringLiteral("query grid refresh by %1").arg(QLatin1String(c.name)), refresh,
               plainMedian(15, [&](int) {
                   return plainRead({QStringLiteral("SELECT * FROM TCMaster WHERE %1 >= ? ORDER BY %1 LIMIT 22").arg(c.column)},
                                    {{m.value(c.column)}});
               }));
    }
}

// ------------------------------------------------------------- reports and files

void benchDeposit(const QDate& today)
{
    const auto municipality = taxbill::readMunicipality();
    reports::deposit::Entries e;
    e.by = reports::deposit::PrintBy::DateEntered;
    // The same day at both ends makes a range of one day, which picks up the receipts
    // benchREPayments stored with today's date.
    e.startEntered = e.endEntered = today.toString(QStringLiteral("MM/dd/yyyy"));
    // The entries pass the report's own check first, and a refusal ends the bench with its
    // message. Options are made from entries that were accepted.
    if (const auto refused = reports::deposit::checkEntries(e))
        fail(refused->text);
    const reports::deposit::Options options = reports::deposit::optionsFor(TaxKind::RealEstate, e);
    reports::deposit::Heading heading;
    heading.municipalityName = municipality->twpboro.text("Twpboro");
    heading.municipalityKind = taxbill::municipalityKind(municipality->twpboro.text("BTFlag"));
    heading.rangeStart = heading.rangeEnd = e.startEntered;
    const auto ms = timeRuns(g_runs, [&](int) {
        auto surface = printing::openCurrentPrinter(QStringLiteral("Real Estate Receipts For Deposit"));
        reports::deposit::Pages pages(*surface, heading);
        // run hands over one item at a time and each is drawn at once, so reading and drawing are
        // timed together. endDoc is inside the step too, which counts finishing the document.
        reports::deposit::run(options, [&](const reports::deposit::Item& item) { pages.draw(item); });
        surface->endDoc();
    });
    const double plain = plainMedian(g_runs, [&](int) {
        return plainRead({QStringLiteral("SELECT * FROM TCReceipt WHERE Recnum BETWEEN ? AND ? ORDER BY Recnum"),
                          QStringLiteral("SELECT * FROM TCVoidReceipt WHERE Recnum BETWEEN ? AND ? ORDER BY Recnum")},
                         {{options.startKey, options.endKey}, {options.startKey, options.endKey}});
    });
    report(QStringLiteral("RE deposit report, a day of %1 receipts (PDF)").arg(g_dayReceipts), ms, plain);
}

void benchDistribution(const QDate& today)
{
    QString missing;
    const auto installation = distribution::loadInstallation(&missing);
    if (!installation)
        fail(QStringLiteral("no installation: ") + missing);
    // mkpath creates missing parent folders as well and also succeeds when the folder is already
    // there.
    QDir().mkpath(distribution::distributionFolder());
    const auto ms = timeRuns(g_runs, [&](int) {
        const auto last = distribution::lastDistribution(TaxKind::RealEstate, Body::County);
        // Numbers follow on from the last distribution, or start at 1. As each run is reversed
        // before the next, the runs work out the same number again.
        const int number = last ? last->number + 1 : 1;
        const auto r = distribution::runPass(*installation,
                                             {TaxKind::RealEstate, Body::County, today, number,
                                              last ? std::optional<int>(last->number) : std::nullopt},
                                             {});
        if (r.outcome != distribution::PassResult::Outcome::Distributed)
            fail(QStringLiteral("the distribution pass did not run: ") + r.detail);
        // A pass without receipts may succeed, but its time would say nothing about the work, so
        // it counts as a failure here.
        if (r.receipts == 0)
            fail(QStringLiteral("the pass carried no receipts"));
        g_passReceipts = r.receipts + r.voids;
        // Undone outside the timing of the next run, so each run carries the same receipts.
        const auto back = distribution::reverseLastDistribution(*installation, TaxKind::RealEstate, Body::County, number);
        if (back.outcome != distribution::ReversalResult::Outcome::Reversed)
            fail(QStringLiteral("the distribution could not be reversed: ") + back.detail);
    });
    // The reversal is in each run; time it alone to take it out.
    std::vector<double> reversal;
    // Each turn stores a distribution without timing it, then times undoing it. That leaves the
    // data as the first series left it and gives a median for the reversal alone.
    for (int i = 0; i < g_runs; ++i) {
        const auto last = distribution::lastDistribution(TaxKind::RealEstate, Body::County);
        const int number = last ? last->number + 1 : 1;
        distribution::runPass(*installation, {TaxKind::RealEstate, Body::County, today, number, last ? std::optional<int>(last->number) : std::nullopt}, {});
        reversal.push_back(bench::timed([&] {
            distribution::reverseLastDistribution(*installation, TaxKind::RealEstate, Body::County, number);
        }));
    }
    std::vector<double> pass = ms;
    const double rev = bench::median(reversal);
    // Takes the median reversal from every run: 120 ms with a reversal of 30 ms becomes 90 ms. The
    // reversal varies from run to run, so a fast run could come out below zero, and the floor
    // prevents that.
    for (double& v : pass)
        v = std::max(0.0, v - rev);
    const double plain = plainMedian(g_runs, [&](int) {
        return plainRead({QStringLiteral("SELECT * FROM TCReceipt WHERE Recnum <= ? AND CDisbNum IS NULL"),
                          QStringLiteral("SELECT * FROM TCVoidReceipt WHERE Recnum <= ?")},
                         {{distribution::receiptNumberBound(today)}, {distribution::receiptNumberBound(today)}});
    });
    report(QStringLiteral("RE county distribution pass, %1 receipts, with file").arg(g_passReceipts), pass, plain);
    report(QStringLiteral("RE county distribution reversal"), reversal, plain);
}

// Reads the bill, version and address tables in full, g_runs times on each call. It is the common
// yardstick for work that goes through the whole duplicate: returns, left-for-collection,
// summaries and exports.
double plainWholeDuplicate(TaxKind kind)
{
    return plainMedian(g_runs, [&](int) {
        return plainRead({QStringLiteral("SELECT * FROM %1").arg(db::masterTable(kind)), QStringLiteral("SELECT * FROM %1").arg(db::adjustTable(kind)),
                          QStringLiteral("SELECT * FROM %1").arg(db::addressTable(kind))});
    });
}

void benchReturns(const QString& folder)
{
    const auto municipality = taxbill::readMunicipality();
    // Takes the first entry offered for this kind of municipality. value(0) gives an empty string
    // for an empty list where plain indexing would not be allowed, and the check of the built file
    // then decides.
    const QString entry = files::returnsEntries(municipality->twpboro.text("BTFlag")).value(0);
    const auto file = timeRuns(g_runs, [&](int) {
        const files::ReturnsFile f = files::buildReturnsFile(entry, files::ReturnsAccounts::All);
        if (!f.ok())
            fail(QStringLiteral("returns file: ") + f.problem);
        // The write is part of the timed step, and each run that builds the same file name writes
        // over the one before.
        if (!platform::writeFileSafely(folder + QLatin1Char('/') + f.fileName, f.bytes))
            fail(QStringLiteral("the returns file could not be written"));
    });
    const double plain = plainWholeDuplicate(TaxKind::RealEstate);
    report(QStringLiteral("RE left-for-collection returns file (%1)").arg(entry), file, plain);

    const auto reProof = timeRuns(g_runs, [&](int) {
        // Building the proof and drawing it are timed as one. The real-estate proof is set against
        // the plain figure already taken for the returns file, as both cover the same duplicate.
        const auto proof = reports::proof::buildREProof();
        auto surface = printing::openCurrentPrinter(QStringLiteral("Returns Proof"));
        reports::proof::drawREProof(*surface, proof, Clock::today());
        surface->endDoc();
    });
    report(QStringLiteral("RE returns proof (PDF)"), reProof, plain);
    const auto pcProof = timeRuns(g_runs, [&](int) {
        const auto proof = reports::proof::buildPCProof();
        auto surface = printing::openCurrentPrinter(QStringLiteral("Returns Proof"));
        reports::proof::drawPCProof(*surface, proof, Clock::today());
        surface->endDoc();
    });
    report(QStringLiteral("PC returns proof (PDF)"), pcProof, plainWholeDuplicate(TaxKind::PerCapita));
}

void benchLeftForCollection()
{
    QString missing;
    // The settings are read once, ahead of both reports, so their cost is in neither timing.
    const auto settings = reports::readLfcSettings(&missing);
    if (!settings)
        fail(QStringLiteral("left-for-collection settings: ") + missing);
    reports::LfcChoice c;
    c.reportType = reports::kSchoolReportType;
    c.kind = reports::AccountSelection::All;
    c.order = QStringLiteral("BILL");
    const auto re = timeRuns(g_runs, [&](int) {
        const auto run = reports::leftForCollection(c, *settings);
        // The report comes back as either a stop with a reason or the finished report. The stop is
        // dealt with first, so the std::get further down finds the report.
        if (const auto* stop = std::get_if<reports::LfcStop>(&run))
            fail(QStringLiteral("left-for-collection report: ") + stop->text);
        auto surface = printing::openCurrentPrinter(QStringLiteral("Left For Collection Report"));
        reports::drawLeftForCollection(*surface, reports::lfcHeading(c, *settings, Clock::today()), reports::lfcTotalsLayout(c, *settings),
                                       std::get<reports::LfcReport>(run));
        surface->endDoc();
    });
    report(QStringLiteral("RE left-for-collection report, school (PDF)"), re, plainWholeDuplicate(TaxKind::RealEstate));

    reports::PCLfcInput input;
    // Both bodies are asked for, so the per capita report does its larger share of work in one
    // run.
    input.printCounty = input.printSchool = true;
    input.order = QStringLiteral("BILL");
    const auto pc = timeRuns(g_runs, [&](int) {
        const auto run = reports::pcLeftForCollection(input, *settings);
        if (const auto* stop = std::get_if<reports::LfcStop>(&run))
            fail(QStringLiteral("per capita left-for-collection report: ") + stop->text);
        auto surface = printing::openCurrentPrinter(QStringLiteral("Left For Collection Report"));
        reports::drawPCLeftForCollection(*surface, reports::pcLfcPages(input, *settings, Clock::today()), std::get<reports::PCLfcReport>(run));
        surface->endDoc();
    });
    report(QStringLiteral("PC left-for-collection report (PDF)"), pc, plainWholeDuplicate(TaxKind::PerCapita));
}

void benchAct169(const QDate& today)
{
    // toInt gives 0 for text that is not a number, so the shared tax year has to be set before
    // this group runs. main does that at the start.
    const int taxYear = shared().gTaxYear.text().trimmed().toInt();
    for (act169::ReportKind kind : {act169::ReportKind::CountyRE, act169::ReportKind::TwpPC}) {
        act169::ReportChoice choice;
        choice.kind = kind;
        // The window joins the current month to the tax year, not to the calendar year. With a tax
        // year of 2024, a run in March 2025 asks for March of tax year 2024.
        choice.month = act169::monthWindow(today.month(), taxYear);
        choice.monthName = QLocale::c().monthName(today.month());
        const auto ms = timeRuns(g_runs, [&](int) {
            const act169::Totals totals = act169::computeTotals({choice.month, kind, choice.accounts, QString::number(taxYear)});
            auto surface = printing::openCurrentPrinter(QStringLiteral("Act 169 Report"));
            surface->setOrientation(printing::Orientation::Landscape);
            surface->setPaperSize(printing::PaperSize::Letter);
            surface->setPlainFont();
            act169::drawReport(*surface, choice, act169::Names{}, totals, act169::kPaperWidths, surface->scaleHeight());
            surface->endDoc();
        });
        const bool re = kind == act169::ReportKind::CountyRE;
        report(QStringLiteral("%1 Act 169 report, the month (PDF)").arg(re ? "RE county" : "PC municipal"), ms,
               plainMedian(g_runs, [&](int) {
                   // The plain reading takes both tables whole, with no limit to the month, so it
                   // does not shrink early in the year as the report may.
                   return plainRead({QStringLiteral("SELECT * FROM %1").arg(re ? "TCDistribution" : "PCDistribution"),
                                     QStringLiteral("SELECT * FROM %1").arg(re ? "TCAdjust" : "PCAdjust")});
               }));
    }
}

// Runs twice in a full bench: once on the day's data and once from benchYearEndSummaries, which
// passes a suffix that tells the two sets of lines apart.
void benchSummaries(const QString& when = QString())
{
    const auto in = taxbill::Installation::load();
    const auto municipality = taxbill::readMunicipality();
    summary::SummaryHeading heading;
    heading.district = municipality->district.text("District");
    heading.municipality = municipality->twpboro.text("Twpboro");
    heading.today = Clock::today();
    // Shared by both kinds, so their page set-up and drawing are the same and the difference
    // between the lines comes from gathering. The pages are gathered in the call's argument,
    // inside the timed step.
    const auto draw = [&](const std::vector<summary::PageModel>& pages) {
        auto surface = printing::openCurrentPrinter(QStringLiteral("Balance Summary"));
        summary::setUpSummaryPage(*surface);
        summary::drawSummaryPages(*surface, heading, pages);
        surface->endDoc();
    };
    const auto re = timeRuns(g_runs, [&](int) { draw(summary::gatherRealEstate(*in)); });
    const QStringList receipts{QStringLiteral("SELECT * FROM TCReceipt"), QStringLiteral("SELECT * FROM TCVoidReceipt"),
                               QStringLiteral("SELECT * FROM TCDistribution")};
    // The plain figure is a median for the duplicate plus one single reading of the receipt
    // tables, so the second part varies more from run to run.
    report(QStringLiteral("RE balance summary%1 (PDF)").arg(when), re, plainWholeDuplicate(TaxKind::RealEstate) + plainRead(receipts));
    const QString kind = summary::municipalKind(municipality->twpboro.text("BTFlag"));
    const auto pc = timeRuns(g_runs, [&](int) { draw(summary::gatherPerCapita(kind)); });
    report(QStringLiteral("PC balance summary%1 (PDF)").arg(when), pc,
           plainWholeDuplicate(TaxKind::PerCapita) + plainRead({QStringLiteral("SELECT * FROM PCReceipt"), QStringLiteral("SELECT * FROM PCVoidReceipt")}));
}

// The summaries again at a year's end: nearly every bill paid and reported as
// distributed, the pay flags of each body in turn full, discount, penalty and
// (county, municipality) installments. Runs last: the rows it adds would
// change what the month's reports and the exports read.
void benchYearEndSummaries(const QDate& today)
{
    // The list is used both as the insert's columns and as the select's columns, which keeps the
    // two in the same order. Each name must therefore exist in the bill, receipt and distribution
    // tables alike.
    const QString re = QStringLiteral(
        "Control, BillNo, SCBillNo, Name, County, DCounty, PCounty, C1Face, DC1Face, PC1Face, C2Face, DC2Face, PC2Face, Twp, DTwp, PTwp, "
        "S1Face, DS1Face, PS1Face, S2Face, DS2Face, PS2Face, S3Face, DS3Face, PS3Face, S4Face, DS4Face, PS4Face, S5Face, DS5Face, PS5Face, "
        "School, DSchool, PSchool, Sch1Face, DSch1Face, PSch1Face");
    const QString pc = QStringLiteral(
        "Control, BillNo, SCBillNo, Name, CPerCapita, DCPerCapita, PCPerCapita, COccupation, DCOccupation, PCOccupation, TPerCapita, "
        "DTPerCapita, PTPerCapita, TPerCapita2, DTPerCapita2, PTPerCapita2, TOccupation, DTOccupation, PTOccupation, SPerCapita, "
        "DSPerCapita, PSPerCapita, SOccupation, DSOccupation, PSOccupation");
    // Each value picks one letter by row number, in the order county, municipality, school, and
    // substr counts from 1. Row 6 gives 6 % 4 + 1 = 3, so P; then (6 / 4) % 4 + 1 = 2, so D; then
    // 6 % 3 + 1 = 1, so F. Dividing first makes the second flag change more slowly, so the pairs
    // vary. The school flag has no I.
    const QString flags = QStringLiteral("substr('FDPI', rowid % 4 + 1, 1), substr('FDPI', (rowid / 4) % 4 + 1, 1), substr('FDP', rowid % 3 + 1, 1)");
    // Per capita flags leave out the installment letter, so the cycles are three long. Row 6 gives
    // F, then (6 / 3) % 3 + 1 = 3, so P, then F again, as the third flag follows the same rule as
    // the first.
    const QString pcFlags = QStringLiteral("substr('FDP', rowid % 3 + 1, 1), substr('FDP', (rowid / 3) % 3 + 1, 1), substr('FDP', rowid % 3 + 1, 1)");
    // One bill in twenty is left unpaid; receipt numbers stay clear of the day's.
    const QString paid = QStringLiteral(" FROM %1 WHERE rowid % 20 <> 0");
    // Makes Y and eleven digits padded with zeros, so row 42 becomes Y00000000042. Row numbers are
    // unique within a table, and so are these receipt numbers.
    const QString recnum = QStringLiteral("printf('Y%011d', rowid)");
    // One transaction covers the inserts for both kinds. A commit per table would add cost, and an
    // error on the way leaves none of the rows behind.
    db::Transaction t;
    for (const auto& [kind, columns, flagValues] : {std::tuple{QStringLiteral("TC"), re, flags}, std::tuple{QStringLiteral("PC"), pc, pcFlags}}) {
        const QString master = kind + QStringLiteral("Master");
        // paid has a %1 of its own that stands for the bill table, so it is filled separately and
        // joined on afterwards. Joined before the first arg call, its %1 would become TC and not
        // TCMaster.
        db::exec(QStringLiteral("INSERT INTO %1Receipt (%2, AdjNo, Recnum, RDate, CPayFlag, TPayFlag, SPayFlag) SELECT %2, 0, %3, ?, %4")
                     .arg(kind, columns, recnum, flagValues) + paid.arg(master),
                 {today});
        db::exec(QStringLiteral("INSERT INTO %1Distribution (%2, AdjNo, Recnum, CPayFlag, TPayFlag, SPayFlag) SELECT %2, 0, %3, %4")
                     .arg(kind, columns, recnum, flagValues) + paid.arg(master));
    }
    t.commit();
    // Counts every row in TCReceipt, the day's payments as well as those just added, so the label
    // states what the summary really reads.
    const int receipts = db::scalar(QStringLiteral("SELECT count(*) FROM TCReceipt")).toInt();
    benchSummaries(QStringLiteral(", year's end: %1 paid").arg(receipts));
}

// What every start reads to find refunds a stopped program left short: the
// receipts with a refund and the refund rows. Run after the year's end, on
// the most receipts the bench makes, with one receipt in a hundred refunding
// to its payee in full.
void benchStartUpRefundCheck()
{
    db::Transaction t;
    for (const QString& kind : {QStringLiteral("TC"), QStringLiteral("PC")}) {
        // Sets the refunds first, because the insert that follows picks its rows by Refund > 0 and
        // copies the amount. Each refund row thus equals its receipt's refund.
        db::exec(QStringLiteral("UPDATE %1Receipt SET Refund = 5 WHERE rowid % 100 = 0").arg(kind));
        db::exec(QStringLiteral("INSERT INTO %1Refund (Control, BillNo, SCBillNo, AdjNo, RecNum, RecNumID, Name, Desc1, Refund, DisbNum, RDate) "
                                "SELECT Control, BillNo, SCBillNo, AdjNo, Recnum, 1, Payor, 'Overpaid', Refund, '000000', RDate "
                                "FROM %1Receipt WHERE Refund > 0").arg(kind));
    }
    t.commit();
    const int receipts = db::scalar(QStringLiteral("SELECT count(*) FROM TCReceipt")).toInt();
    const auto ms = timeRuns(g_runs, [&](int) {
        // One run checks both kinds, so the figure is the whole of the check and not an average
        // per kind. The plain query beside it also reads both receipt tables.
        for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita})
            (void)refunds::unfinishedRefunds(kind);
    });
    const double plain = plainMedian(g_runs, [&](int) {
        return plainRead({QStringLiteral("SELECT Recnum, Refund FROM TCReceipt WHERE Refund > 0"),
                          QStringLiteral("SELECT Recnum, Refund FROM PCReceipt WHERE Refund > 0")});
    });
    report(QStringLiteral("start-up check of refunds, %1 RE receipts").arg(receipts), ms, plain);
}

void benchExports(const QString& folder)
{
    using namespace files::exportdata;
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita}) {
        // The test accepts every field, which gives the widest export. The selection is made once
        // per kind and used for both formats.
        const Selection all = select(kind, [](const Field&) { return true; });
        const QString prefix = kind == TaxKind::RealEstate ? QStringLiteral("RE") : QStringLiteral("PC");
        for (Format format : {Format::Csv, Format::Workbook}) {
            // Both kinds use the same two paths, so each run replaces the file before it and the
            // folder holds no more than one of each format.
            const QString path = folder + (format == Format::Csv ? QStringLiteral("/export.csv") : QStringLiteral("/export.xlsx"));
            const auto ms = timeRuns(g_runs, [&](int) {
                const Outcome o = runExport(kind, format, path, all);
                if (o.kind != Outcome::Kind::Written)
                    fail(QStringLiteral("export: ") + o.problem);
            });
            report(QStringLiteral("%1 export, every field, %2").arg(prefix, format == Format::Csv ? "CSV" : "xlsx"), ms,
                   plainWholeDuplicate(kind));
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Has to be set before QApplication is constructed, as that is when Qt loads its platform
    // plugin. A value already in the environment is left alone.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir work;
    if (!work.isValid())
        fail(QStringLiteral("no temporary folder"));
    // Settings, PDF folder and the distribution folder of this run only.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.filePath(QStringLiteral("config"))));
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3)
        fail(QStringLiteral("usage: bench_operations SAMPLE.db [RUNS]"));
    // Text that is not a number gives 0, and max turns that and negative numbers into 1, so the
    // medians have at least one run.
    if (args.size() == 3)
        g_runs = std::max(1, args[2].toInt());

    const QString folder = work.filePath(QStringLiteral("files"));
    QDir().mkpath(folder);
    {
        // The block matters: QSettings writes its changes out when it is destroyed, so the file is
        // complete before anything below reads the settings.
        QSettings s(work.filePath(QStringLiteral("config/Quarne/TaxCollector.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Folders/ProgramFolder"), work.filePath(QStringLiteral("program")));
        s.setValue(QStringLiteral("Folders/PdfFolder"), work.filePath(QStringLiteral("pdf")));
        s.setValue(QStringLiteral("Folders/Desktop"), folder);
    }
    QDir().mkpath(work.filePath(QStringLiteral("pdf")));
    const QString file = work.filePath(QStringLiteral("bench.db"));
    // The payments, voids and year-end rows go into this copy, and the sample stays as it was for
    // the next run. QFile::copy does not overwrite, which is no hindrance in a new folder.
    if (!QFile::copy(args[1], file))
        fail(QStringLiteral("cannot copy ") + args[1]);
    QString error;
    if (!db::openSqliteFile(file, &error))
        fail(error);
    resetSharedState();
    QString problem;
    const auto facts = db::readCountyFacts(&problem);
    if (!facts)
        fail(problem);
    shell::setTaxYear(facts->taxYear);
    // Every openCurrentPrinter call in the groups uses this choice, so it has to be made before
    // the first report.
    printing::setCurrentPrinter(printing::kBuiltInPdfPrinter);
    // Installed after the database is opened and the county facts are read, so those statements
    // are not counted. The lambda captures nothing and works on the global counter.
    db::setStatementWatcher([](const QString&, const db::Params&) { ++g_statements; });

    g_bills = db::scalar(QStringLiteral("SELECT count(*) FROM TCMaster")).toInt();
    const auto in = taxbill::Installation::load();
    if (!in)
        fail(QStringLiteral("the sample has no installation"));
    const QDate today = Clock::today();
    // TAX_BENCH_ONLY=returns,exports runs those groups only (payments always run: the later groups need their receipts).
    const QStringList only = qEnvironmentVariable("TAX_BENCH_ONLY").split(u',', Qt::SkipEmptyParts);
    // An empty list means every group. Names must match exactly and are not trimmed, so a space
    // after a comma makes that name match nothing.
    const auto wanted = [&](const char* group) { return only.isEmpty() || only.contains(QLatin1String(group)); };
    try {
        if (wanted("lookups"))
            benchLookups(*in, today);
        if (wanted("grid"))
            benchQueryGrid();
        // The look-ups and the grid come before this line and so see the database as it was
        // copied. The payments follow whatever groups were chosen.
        const QStringList recnums = benchREPayments(*in, today, std::min(kDayReceipts, g_bills / 2));
        g_dayReceipts = int(recnums.size());
        // These three stay together and in this order: the voids need the receipt numbers just
        // returned, and the adjustments then work on bills some of which have been paid.
        if (wanted("payments")) {
            benchPCPayments(*in, today);
            benchVoids(recnums, today);
            benchAdjustments(today);
        }
        if (wanted("deposit"))
            benchDeposit(today);
        if (wanted("distribution"))
            benchDistribution(today);
        if (wanted("returns"))
            benchReturns(folder);
        if (wanted("lfc"))
            benchLeftForCollection();
        if (wanted("summaries"))
            benchSummaries();
        if (wanted("act169"))
            benchAct169(today);
        if (wanted("exports"))
            benchExports(folder);
        // Comes after the exports because its added receipts and distributions would enlarge what
        // the earlier groups read. The start-up check follows so that it meets those extra
        // receipts; chosen without the year-end group, it runs on the day's receipts.
        if (wanted("yearend"))
            benchYearEndSummaries(today);
        if (wanted("startup"))
            benchStartUpRefundCheck();
    } catch (const db::Error& e) {
        // An error thrown by any group ends the run here with exit code 1. The groups after it do
        // not run, but lines already printed stand.
        fail(e.message() + QStringLiteral(" ") + e.detail());
    } catch (const std::exception& e) {
        fail(QString::fromLocal8Bit(e.what()));
    }
    db::close();
    return 0;
}

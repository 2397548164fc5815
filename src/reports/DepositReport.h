#pragma once
// The receipts-for-deposit report of both tax kinds, the collector's list for
// the bank deposit: the receipts entered or credited on a range of days, or
// of a range of receipt numbers, each receipt voided within the range printed
// with its void and counting no money; then the other voids of the range,
// which lower the totals; then a summary page of the run.
//
// This is the plain logic: the checks of the window's entries, the two
// selections, the add rule over a kind's tax columns and the run, which turns
// the rows into page items in the order they print. reports/DepositPages
// draws the items on a surface; the two windows gather the options.

#include "core/Bodies.h"
#include "core/Money.h"
#include "db/Db.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace reports::deposit {

inline const QString kTitle = QStringLiteral("Print Receipt Report");
inline const QString kNoReceipts = QStringLiteral("***  NO RECEIPTS FOUND  ***");
inline const QString kNoVoids = QStringLiteral("***  NO VOIDED RECEIPTS FOUND  ***");
inline const QString kPrintingComplete = QStringLiteral("Printing Complete.");

enum class PrintBy { DateEntered, DateCredited, ReceiptNumber };

// ---------------------------------------------------------------- the checks

// The range boxes of the window.
enum class Box { None, StartDateEntered, EndDateEntered, StartDateCredited, EndDateCredited, StartRecNum, EndRecNum };

// What the window's Print reads before it prints.
struct Entries {
    PrintBy by = PrintBy::DateEntered;
    QString startEntered, endEntered, startCredited, endCredited, startRecNum, endRecNum;
    bool county = true, school = true;
};

struct Refusal {
    QString text, title;
    Box focus = Box::None;   // None: the focus stays where it is
};

// The checks of the chosen range, start before end, then the two boxes. A
// valid date is rewritten mm/dd/yyyy in the entries at once, so it stays
// rewritten when a later check refuses. A receipt number is twelve digits
// once the blanks around it are removed. Nothing compares start and end.
std::optional<Refusal> checkEntries(Entries& entries);

// The receipt-number bounds of a range of entry dates: a receipt number
// starts with the day it was entered (yyyymmdd) and a four-digit counter.
QString startKey(const QDate& day);   // "yyyymmdd" and four blanks
QString endKey(const QDate& day);     // "yyyymmdd9999"

// ---------------------------------------------------------------- the options

struct Options {
    TaxKind kind = TaxKind::RealEstate;
    PrintBy by = PrintBy::DateEntered;
    QDate start, end;                // the days of a date range
    QString startKey, endKey;        // the receipt-number bounds (Date Entered and Receipt #)
    QString checknum;                // real estate: only the rows of this check number, when not blank
    bool leaveOutMortgage = false;   // real estate: "Do Not Print Mortgage Co. Receipts"
    bool county = true, school = true;
    bool noEmptyVoidPage = true;     // "Do NOT print the "No Voided Receipts Found" page."
    QString order;                   // gReportOrder as it stands when printing
};

// The options of checked entries (range, keys and boxes); the window adds
// the check number, the mortgage and void-page boxes and the order.
Options optionsFor(TaxKind kind, const Entries& checked);

// ---------------------------------------------------------------- selections

// The receipts of the range in the order asked, and the voids of the range,
// each through the row filter: with a check number only the rows of that
// number (compared as the old database compared text, whatever its case);
// otherwise with one box ticked only the rows that paid its bodies (flags
// compared trimmed: an unpaid body's flag is one blank).
void forEachReceipt(const Options& o, const std::function<void(const db::Row&)>& each);
void forEachVoid(const Options& o, const std::function<void(const db::Row&)>& each);
std::vector<db::Row> selectReceipts(const Options& o);
std::vector<db::Row> selectVoids(const Options& o);
// The void of a listed receipt made within the range (by its void date, its
// system date or its receipt number, as the range is chosen).
std::optional<db::Row> voidWithinRange(const Options& o, const QString& recnum);
// The receipt a void voids, found by its receipt number alone.
std::optional<db::Row> receiptOfVoid(const Options& o, const QString& recnum);

// ---------------------------------------------------------------- add rule

// A kind's tax columns in record order; each face column has its D and P twins.
struct TaxColumnRef {
    QString face;
    Body body;
};
const std::vector<TaxColumnRef>& taxColumns(TaxKind kind);

// Amounts over a kind's tax columns.
struct Amounts {
    std::vector<Money> face, discount, penalty;
    Money overage, refund;

    explicit Amounts(TaxKind kind = TaxKind::RealEstate);
    Money discounts() const;
    Money penalties() const;
    // Face, discount and penalty of every column.
    Money totalDue() const;
    Money totalReceived() const { return totalDue() + overage + refund; }
};

// What one row prints and adds: the columns of the sides printed (the
// county and municipal side with "Print County Amounts", the school side with
// "Print School Amounts"; 0 for a side not printed), and its overage and
// refund only when they belong to a printed side: to the county and municipal
// side when the receipt paid the county or the municipality, else to the
// school side.
struct Figures : Amounts {
    using Amounts::Amounts;
    bool cash = false;   // trimmed, upper-cased Checknum "CASH"; anything else, blank or Null a check
};
// row: the receipt or void row; receipt: the receipt whose pay flags decide
// where the overage belongs (the row itself for a receipt).
Figures figures(TaxKind kind, const db::Row& row, const db::Row& receipt, bool county, bool school);

// The running totals of a section or of the run.
struct Totals : Amounts {
    using Amounts::Amounts;
    int count = 0;       // lines printed
    Money cash, checks;
    void add(const Figures& f);
};

// ---------------------------------------------------------------- the run

struct Line {
    bool isVoid = false;
    // As printed: the bill numbers only where the row's pay flags show the body
    // paid (the county bill for the county or municipality, the school bill for
    // the school), all three trimmed.
    QString billNo, scBillNo, control;
    QString name, map, recnum, checknum;
    Figures figures;
};

struct Item {
    enum class Kind {
        Heading,         // a new page with the heading of its section (the first keeps page 1)
        Row,             // a receipt with the void printed under it, or one void
        NotFound,        // the "NOT FOUND" line of an empty section
        SectionTotals,   // the block closing a section
        Summary,         // the summary of the run
    };
    Kind kind = Kind::Heading;
    QChar section = u'R';     // 'R' receipts and summary, 'V' voids
    std::vector<Line> lines;  // Row
    QString text;             // NotFound
    Totals totals;            // SectionTotals, Summary
};

struct RunTotals {
    Totals section, report;
};

// The run: hands each page item to the sink in the order it prints (the
// sink may draw it at once) and returns the two totals records as they end.
// Throws db::Error when a selection or a look-up fails.
RunTotals run(const Options& o, const std::function<void(const Item&)>& sink);
// The same, the items collected.
std::vector<Item> runItems(const Options& o, RunTotals* totals = nullptr);

} // namespace reports::deposit

#pragma once
// The distribution reports, apart from their windows: for one numbered
// distribution of one taxing body and tax kind, every receipt and void it
// took, section totals and a summary by pay period. Six reports (real estate
// and per capita; county, Twp/Boro/City and school) differ only in what one
// table row states: their tables, key column, pay flag, tax columns, order
// and titles. Selection, pairing, totals and the texts of the fixed-pitch
// blocks live here; the pages are in DistributionReportPages.h.

#include "core/Bodies.h"
#include "core/Money.h"
#include "db/Db.h"
#include "reports/AccountSelection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace reports::distrep {

enum class Report { RECounty, RETwp, RESchool, PCCounty, PCTwp, PCSchool };
inline constexpr std::array<Report, 6> kReports{Report::RECounty, Report::RETwp,    Report::RESchool,
                                                 Report::PCCounty, Report::PCTwp, Report::PCSchool};

// One tax column of a report: its face column (the D and P twins follow by name).
struct TaxColumn {
    QString face;
    QString disc() const { return QLatin1Char('D') + face; }
    QString pen() const { return QLatin1Char('P') + face; }
};

struct ReportSpec {
    Report report;
    TaxKind kind;
    Body body;
    QString formName;      // frmREPrintDistributionCounty ...
    QString menuItem;      // mnuREDistributionPrintCounty ...
    QString caption;       // the window's caption
    QString receipts, voids;   // TCDistribution / PCDistribution and their void twins
    QString keyColumn;     // CDisbNum, TDisbNum, SDisbNum
    QString payFlag;       // CPayFlag, TPayFlag, SPayFlag
    QString billColumn;    // BillNo, or SCBillNo for the school
    bool byName;           // per capita: rows by Name first
    bool accountChoice;    // RE Twp and RE School: All, Regular or Interim accounts
    QString masterBill, masterIntDate;   // the TCMaster columns the account choice tests
    std::vector<TaxColumn> taxes;        // in the printed column order
    bool courier;          // RE School: fixed-pitch pages of its own
    bool refuseNullDevice; // RE County and Twp refuse a Letter row without a device
    bool batchCompletion;  // RE County and Twp still say "Printing Complete." in a batch run
    QString titleStart;    // "Tax Collector Real Estate " / "Tax Collector Per Capita/Occupation "
};
const ReportSpec& spec(Report report);

// --- The number and its period ---------------------------------------------------

struct NumberCheck {
    bool numeric = false;    // the typed text is a number
    bool ok = false;
    int number = 0;          // rounded, half to even
    QString twoDigits;       // the box's text afterwards: the number under "00"
    QString message;         // the refusal, with its title "Enter Distribution Number"
};
inline const QString kNumberTitle = QStringLiteral("Enter Distribution Number");
// Real estate: numeric, then registered ("Distribution #07 has not yet been
// created."). Per capita: numeric, then 1 to the last number in the register
// as it stands now.
NumberCheck checkNumber(const ReportSpec& spec, const QString& typed);

struct Period {
    QString from, to;   // mm/dd/yyyy
};
// From the previous number's date (03/01/ and the tax year for none) to the
// number's own date; nullopt when the number is not registered.
std::optional<Period> readPeriod(const ReportSpec& spec, int number, const QString& taxYear);

// The body's last distribution as the window shows it when it opens.
struct LastDistribution {
    int number = 0;
    QDate date;
};
std::optional<LastDistribution> lastDistribution(const ReportSpec& spec);

// --- The installation's rows --------------------------------------------------------

struct Installation {
    QString district, ward;
    bool interim = false;   // IntNo not 0; a Null counts as not 0, with nothing after "#"
    QString intNo;
    QString taxYear;
    QString municipalityName;   // 30 characters
    QString municipalityKind;   // "Township", "Borough" or "City", 8 characters
    std::array<QString, 6> specialHeading{};   // column captions: [1..5] municipal (RE Twp), [1..2] county (RE County)
    std::array<QString, 6> specialLabel{};     // summary labels, right-aligned in 10; blank for no tax
    QString schoolHeading, schoolLabel;        // RE School: S1TaxName centred / right-aligned in 10
    bool schoolSpecialLevied = false;          // S1MR not 0
};
// The rows the report needs, read now; nullopt with `missing` naming what is missing.
std::optional<Installation> readInstallation(const ReportSpec& spec, QString* missing);
// The school special tax's name centred in 10 characters: (10 - length) / 2,
// rounded half to even, blanks before it.
QString centredInTen(const QString& name);

// --- Sections ---------------------------------------------------------------------

struct Section {
    bool queryHadRows = false;     // the section's statement returned rows, paired ones included
    std::vector<db::Row> rows;     // the rows printed, in report order
};
// A receipt and a void of the body with the same Recnum and key leave both
// sections. The account choice tests TCMaster for an interim bill with the
// row's bill number; a row without a master row is regular.
Section selectSection(const ReportSpec& spec, const QString& key, AccountSelection accounts, bool voids);

// --- Totals -----------------------------------------------------------------------

struct Totals {
    explicit Totals(const ReportSpec& spec);
    int sectionCount = 0, reportCount = 0;
    std::vector<Money> section, report;       // face, D, P of each tax in order
    std::array<int, 3> periodCount{};         // F, D, P
    std::array<std::vector<Money>, 3> periodFace;   // face of each tax by pay flag
    // RE School: the late-billing installments paid.
    int instFaceCount = 0, instPenCount = 0;
    Money instFaceSum, instPenFaceSum, instPenSum;
    std::array<int, 3> instCount{};
    std::array<Money, 3> instFace{}, instPen{};

    void add(const db::Row& row);
    void clearSection();
    void clearReport();

    // Sums by index: tax t's face, D, P and their totals.
    static Money face(const std::vector<Money>& v, size_t t) { return v[3 * t]; }
    static Money disc(const std::vector<Money>& v, size_t t) { return v[3 * t + 1]; }
    static Money pen(const std::vector<Money>& v, size_t t) { return v[3 * t + 2]; }
    static Money all(const std::vector<Money>& v);

private:
    const ReportSpec& m_spec;
};
// The row's total: every amount of the body's tax columns.
Money rowTotal(const ReportSpec& spec, const db::Row& row);

// --- Texts --------------------------------------------------------------------------

// "#,###,###.00" without padding: 0 ".00", 1234.5 "1,234.50", -1.2 "-1.20".
QString amountText(Money value);
// A summary amount: right-aligned in 12 (wider values whole).
QString summaryAmount(Money value);
// The bill column: the bill number as stored, "-" and the adjustment number
// in two digits when there is one; never cut (an AdjNo over 99 shows whole).
QString billText(const QString& billNo, long long adjNo);
// The title: "Tax Collector ... [Voided ]Distribution Report - <body>[ Interim #n]".
QString title(const ReportSpec& spec, const Installation& in, bool voids, bool grandTotals = false);
// "Distribution #03 from 04/30/2018 To 05/31/2018".
QString distributionLine(const QString& twoDigits, const Period& period);
// "Page:    1".
QString pageText(int page);

// The summary block of the Arial reports, in blocks that are never split
// over pages; an empty string is an empty line.
std::vector<QStringList> summaryBlocks(const ReportSpec& spec, const Installation& in, const Totals& totals);

// RE School fixed-pitch lines.
QStringList schoolHeadingLines(const Installation& in, const QString& title, const QDate& today, int page, const QString& twoDigits,
                               const Period& period);
QString schoolLine(const db::Row& row);
QStringList schoolSectionTotals(const Totals& totals);
QStringList schoolGrandTotals(const Totals& totals);
// The two columns under the grand totals: rows from the column top; the
// rule's rows; the closing dash line's row.
struct SchoolColumns {
    std::vector<QString> left;    // one text a row ("" for an empty row)
    std::vector<QString> right;   // the same; printed from 8900 twips
    std::vector<bool> rule;       // "-" at 7800 twips on that row
    int closingRow = 0;           // the 149-dash line
};
SchoolColumns schoolColumns(const Installation& in, const Totals& totals);

} // namespace reports::distrep

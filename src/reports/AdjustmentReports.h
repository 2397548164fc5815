#pragma once
// The adjustment reports: for a range of dates, the bills added to the
// duplicate, the adjustments of bills (and, for real estate, the exonerations
// that came with the billing data), each against the version of the bill it
// replaced, with section totals. The taxing bodies reconcile their duplicates
// against these pages, so a section's sums take every row of its range, also
// one that prints no block (a per capita adjustment that changes no tax, a bill
// whose address rows are missing); the transaction count counts the blocks
// that print. No block or totals run past the foot of the page.
//
// Selections and sums are plain functions (rows in, sections out); one layout
// per report draws the pages on any surface, the printer's and the preview's.

#include "core/Money.h"
#include "db/Db.h"
#include "platform/PageSurface.h"
#include "taxbill/PCTaxColumns.h"
#include "taxbill/TaxColumns.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace reports {

inline const QString kAdjustmentReportTitle = QStringLiteral("Print Adjustment Report");

// The row being worked on, for the progress boxes.
using RowProgress = std::function<void(const db::Row&)>;

// ---------------------------------------------------------------- real estate

enum class REAdjOrder { Control, Map, Name, Bill };
QString reAdjOrderTitle(REAdjOrder order);

// Assessments and the eleven tax columns of one version of a bill.
struct REVersion {
    long long land = 0, impr = 0;
    std::array<Money, taxbill::kTaxColumnCount> tax{};
    Money total() const;
    static REVersion of(const db::Row& row);
    REVersion& operator+=(const REVersion& o);
};

struct RETransaction {
    db::Row row;        // the TCAdjust row, or the added bill's TCMaster row
    db::Row bill;       // its TCMaster row; the row itself when the master is missing
    bool hasMaster = false;
    int adjNo = 0;      // 0 for an added bill
    QString reason;     // 30 characters
    QString dateText;
    REVersion prev, adj;
};

enum class RESectionKind { Added, Adjusted, Exonerated };
QString reSectionTitle(RESectionKind kind);

struct RESection {
    RESectionKind kind = RESectionKind::Added;
    std::vector<RETransaction> rows;
};
// Rows dated from start to end, both included.
RESection selectRESection(RESectionKind kind, const QDate& start, const QDate& end, REAdjOrder order);

struct RESums {
    REVersion prev, adj;
    int count = 0;
};
RESums reSums(const RESection& section);

// Names the report reads once per run.
struct REInstallation {
    QString municipality;               // Twpboro
    QString municipalKind;              // "Borough", "City" or "Township"
    std::optional<int> intNo;           // Null prints "Interim #" alone
    QString countySpecialName;          // C1Face: the county row's S1TaxName, cut to 10
    std::array<QString, 6> specialNames; // C2Face (county Spectax), S1Face..S5Face (district Spectax), cut to 10
    QString schoolSpecialName;          // Sch1Face: the district row's S1TaxName, in full
};
// Empty, with the missing row named, when a row the report needs is missing.
std::optional<REInstallation> readREInstallation(QString* missing);
// The labels of the eleven tax lines, colon included.
std::array<QString, taxbill::kTaxColumnCount> reColumnLabels(const REInstallation& in);
// The three pay notes of a bill row: county, municipal, school.
std::array<QString, kBodyCount> rePayNotes(const db::Row& bill, bool hasMaster);
// The two bill labels of a block ("CT-1234-0", "SC-200001-0").
std::pair<QString, QString> reBillLabels(const RETransaction& t);

struct REHeading {
    QDate printedOn;
    QString startText, endText;
    REAdjOrder order = REAdjOrder::Control;
};
// Landscape; each section with rows on a new page. The caller ends the document.
void drawREAdjustmentReport(printing::PageSurface& s, const REHeading& heading, const REInstallation& in,
                            const std::vector<RESection>& sections, const RowProgress& progress = {});

// ---------------------------------------------------------------- per capita

enum class PCAdjOrder { Control, Name, Bill };
QString pcAdjOrderTitle(PCAdjOrder order);

struct PCTransaction {
    db::Row row;            // the PCAdjust row, or the added bill's PCMaster row
    db::Row bill;           // its PCMaster row; the row itself when the master is missing
    bool hasMaster = false;
    db::Row address;        // the current name and address
    bool addressError = false; // the address flag is set without address rows
    QString currentName;    // the name the Name order sorts by
    int adjNo = 0;
    QString reason, dateText;
    std::array<Money, taxbill::percapita::kTaxColumnCount> prev{}, adj{}; // a part whose bill number is blank stays 0 on both sides
    bool changed = true;    // an adjustment that changes no tax is not printed
    // Only a transaction whose block prints is counted; every one is summed.
    bool prints() const { return changed && !addressError; }
    Money prevTotal() const;
    Money adjTotal() const;
};

enum class PCSectionKind { Added, Adjusted, Exonerated };
QString pcSectionTitle(PCSectionKind kind);

struct PCSection {
    PCSectionKind kind = PCSectionKind::Added;
    std::vector<PCTransaction> rows;
};
PCSection selectPCAdded(const QDate& start, const QDate& end, PCAdjOrder order);
// With lateBilling, the adjustments whose county per capita and occupation add
// up to 0, whatever their flag, in every order.
PCSection selectPCAdjusted(const QDate& start, const QDate& end, PCAdjOrder order, bool lateBilling);
// Selected but printed by no run.
PCSection selectPCExonerated(const QDate& start, const QDate& end, PCAdjOrder order);

struct PCSums {
    std::array<Money, taxbill::percapita::kTaxColumnCount> prev{}, adj{};
    Money prevTotal, adjTotal;
    int count = 0;
};
PCSums pcSums(const PCSection& section);

struct PCHeading {
    QDate printedOn;
    QString district;
    QString municipality;   // "City Of " + the name for a city
    QString kind;           // "CITY", "BOROUGH", "TOWNSHIP" or blank
    QString startText, endText;
    PCAdjOrder order = PCAdjOrder::Name;
};
// The district's tbl_Twpboro row named by tbl_District; empty with the missing row named.
std::optional<PCHeading> readPCHeading(QString* missing);

// The 146-column Courier lines.
QStringList pcPageHeading(const PCHeading& h, int page);
QStringList pcColumnHeadings(const QString& sectionTitle);
QStringList pcTransactionLines(const PCTransaction& t, const QString& kind);
QStringList pcTotalsLines(const PCSums& sums, const QString& kind);
QString pcNothingFoundLine();

// Draws the sections given (the empty report when none has rows). A block
// whose address rows are missing is told to integrityError and left out.
// printableHeight, when given, is the printable height to break at (the
// preview passes the printer's so its pages break where the paper's do).
void drawPCAdjustmentReport(printing::PageSurface& s, const PCHeading& heading, const std::vector<PCSection>& sections,
                            const RowProgress& progress = {}, const std::function<void(const PCTransaction&)>& integrityError = {},
                            std::optional<double> printableHeight = std::nullopt);

} // namespace reports

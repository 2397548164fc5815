#pragma once
// The real-estate left-for-collection report: the bills on which one taxing
// body is still owed money, wholly or in open installments, each with what
// it owes per tax line, and the district totals the body reconciles against
// its duplicate (billed less collected less exonerated).
//
// Everything here is worked out before a page is drawn: the selection, the
// current version and address of each bill, what each body is still owed and
// the totals. A bill that stops the run (an interrupted address change or
// adjustment, an open installment without its split) therefore stops it
// before anything is printed. The pages are in LeftForCollectionPages.

#include "core/Bodies.h"
#include "core/Money.h"
#include "db/Db.h"
#include "reports/AccountSelection.h"
#include "reports/AdjustmentReports.h"
#include "reports/BillColumns.h"
#include "taxbill/TaxColumns.h"

#include <QDate>
#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace reports {

inline const QString kLeftForCollectionTitle = QStringLiteral("Print Left For Collection Report");
inline const QString kSelectPrintTypeText = QStringLiteral("All, Regular or Interim must be selected");
inline const QString kSelectPrintTypeTitle = QStringLiteral("Select Print Type");
inline const QString kSchoolReportType = QStringLiteral("School RE");
inline const QString kTownshipReportType = QStringLiteral("Township RE");

// The taxing body a report is for: the "Report For:" entry; None while no
// entry is chosen (the municipal selection, every selected bill listed).
enum class LfcBody { None, County, Municipal, School };
enum class StreetLights { All, TwpOnly, StreetLightsOnly };

struct LfcChoice {
    QString reportType;                     // the list's text
    AccountSelection kind = AccountSelection::None;
    StreetLights streetLights = StreetLights::All;   // as chosen in the street-light frame
    QString order;                          // the report order code: "BILL", "NAME", ...

    LfcBody body() const;
    bool schoolReport() const { return reportType == kSchoolReportType; }
    bool nameOrder() const { return order == QStringLiteral("NAME"); }
    // The street-light choice is shown, and counts, on the "Township RE" report only.
    StreetLights effectiveStreetLights() const { return reportType == kTownshipReportType ? streetLights : StreetLights::All; }
};

// The label of the municipality's tax line by its BTFlag.
QString municipalTaxLabel(const QString& btFlag);   // "City R/E", "Boro R/E", "Twp R/E"

// The rows a run reads once.
struct LfcSettings {
    db::Row district, twpboro, county, millfile;
    std::array<TimeFrame, kBodyCount> frames{TimeFrame::Early, TimeFrame::Early, TimeFrame::Early};
    std::array<QString, 5> specialNames;    // the district's special taxes, proper case, ten characters each
};
// Empty, with the missing row named, when one of them is missing.
std::optional<LfcSettings> readLfcSettings(QString* missing);
// The message a missing settings row gives: nothing is printed.
QString missingRowText(const QString& missing);

// What a bill still owes each body, per tax column (kTaxColumns order): the
// face and the penalty add-on (the penalty-period amount less the face). A
// body with a blank pay flag owes its current version's columns when they add
// up to more than zero; a body paying by installments ('I') owes the split
// parts of the unpaid installments of its own billing time frame.
struct BillDue {
    std::array<Money, taxbill::kTaxColumnCount> face{}, addOn{};
    std::array<bool, kBodyCount> unpaid{};         // the shared unpaid test, each body in its own frame
    std::array<bool, kBodyCount> installments{};   // unpaid by open installments
};
// An open installment whose split row is missing.
struct MissingSplit {
    QString billNo;
    int installment = 0;
};
std::variant<BillDue, MissingSplit> billDue(const db::Row& master, const db::Row& version,
                                            const std::array<TimeFrame, kBodyCount>& frames);

struct LfcLine {
    QString label;
    Money face, addOn;
    Money total() const { return face + addOn; }
};

struct LfcEntry {
    QString billNo;                      // the TCMaster's BillNo as stored
    QString billText;                    // "CT - 1234  " / "SC - 200001"
    QString districtControl, map, name;
    std::array<QString, 4> address;      // filled from the first slot up
    printing::CityLine city;             // the last address line in its parts, for cutting
    int citySlot = -1;                   // its slot; -1 when every line is a plain text
    std::array<QString, 3> description;
    QString assessed;                    // AssLand + AssImpr as a plain number
    std::vector<LfcLine> lines;          // tax lines with a face above zero, at most nine
    // Rows the entry prints, its closing empty row included (5 to 10).
    int rows() const;
};

// The totals of the listed bills: every body of each, whatever the report is for.
struct LfcTotals {
    int bills = 0;
    std::array<Money, taxbill::kTaxColumnCount> face{}, addOn{};
    std::array<int, kBodyCount> unpaidBills{};        // per body: bills owing by a blank pay flag
    std::array<int, kBodyCount> installmentBills{};   // per body: bills owing open installments
    void add(const BillDue& due);
    Money bodyFace(Body b) const;
    Money bodyAddOn(Body b) const;
    int returns(Body b) const { return unpaidBills[bodyIndex(b)] + installmentBills[bodyIndex(b)]; }
    static int bodyIndex(Body b) { return b == Body::County ? 0 : b == Body::Twp ? 1 : 2; }
};

struct LfcReport {
    std::vector<LfcEntry> entries;
    LfcTotals totals;
};
// Stops the run before anything is printed.
using LfcStop = BillStop;

// A bill's current address and current bill version, the address looked up
// first; an interrupted address change or adjustment stops the run.
struct CurrentRows {
    db::Row address, version;
};
std::variant<CurrentRows, LfcStop> currentRows(TaxKind kind, const db::Row& master);

// The whole run: selection, order, zero-amount test, look-ups, entries and totals.
std::variant<LfcReport, LfcStop> leftForCollection(const LfcChoice& choice, const LfcSettings& settings,
                                                    const BillProgress& progress = {});

// The entry of one bill (exposed for the entry's own tests).
LfcEntry lfcEntry(const LfcChoice& choice, const LfcSettings& settings, const db::Row& master, const db::Row& version,
                  const db::Row& address, const BillDue& due);

} // namespace reports

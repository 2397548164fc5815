#pragma once
// The per capita left-for-collection report: for one side of the duplicate
// (the county and municipal bodies, or the school), the bills still owing a
// per capita or occupation tax, each with its unpaid lines, and the district
// totals per tax.
//
// One due test per body decides everything: the body's pay flag is blank,
// its per capita plus occupation in the bill's current version is above
// zero, and the bill's last adjustment did not exonerate that body. It
// decides whether a bill is listed, its "CT - " and "SC - " texts, its lines
// and the sums. Selection, look-ups and sums run before the first page.

#include "core/Bodies.h"
#include "core/Money.h"
#include "db/Db.h"
#include "platform/PageSurface.h"
#include "reports/AdjustmentReports.h"
#include "reports/LeftForCollection.h"

#include <QDate>
#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace reports {

// What the window holds when Print is pressed.
struct PCLfcInput {
    bool printCounty = false, printSchool = false;
    QString ctIntDate, ctTaxYear, scIntDate, scTaxYear;
    QString order;   // the report order code
};
// The refusals of the window's choices (nothing printed, the window stays).
// A date that passes is rewritten as MM/dd/yyyy in the input.
std::optional<LfcStop> validatePCLfc(PCLfcInput& input);

// The rows a run reads once: the same as the real-estate report's.
using PCLfcSettings = LfcSettings;
inline std::optional<PCLfcSettings> readPCLfcSettings(QString* missing) { return readLfcSettings(missing); }

// The due test of one body of a bill against its current version.
bool pcBodyDue(const db::Row& master, const db::Row& version, Body b);

// The six tax columns of the report (TPerCapita2 takes no part).
inline constexpr std::array<const char*, 6> kPCLfcColumns{"CPerCapita", "COccupation", "TPerCapita",
                                                          "TOccupation", "SPerCapita", "SOccupation"};

struct PCLfcEntry {
    QString billText, districtControl, name;
    std::array<QString, 3> address;    // filled from the first slot up
    printing::CityLine city;           // the last address line in its parts, for cutting
    int citySlot = -1;                 // its slot; -1 when every line is a plain text
    QString occupationValue;           // "###,###,###"; zero prints nothing
    std::vector<LfcLine> lines;        // at most six
    int rows() const;                  // the closing empty row included
};

struct PCLfcTotals {
    int bills = 0;
    std::array<Money, 6> face{}, addOn{};
    Money bodyFace(Body b) const;
    Money bodyAddOn(Body b) const;
};

struct PCLfcReport {
    std::vector<PCLfcEntry> entries;
    PCLfcTotals totals;
};

// The bills of the ticked side in the report's order, with their entries and sums.
std::variant<PCLfcReport, LfcStop> pcLeftForCollection(const PCLfcInput& input, const PCLfcSettings& settings,
                                                        const BillProgress& progress = {});
// The entry of one bill; both sides may be asked for.
PCLfcEntry pcLfcEntry(bool printCounty, bool printSchool, const QString& btFlag, const db::Row& master,
                      const db::Row& version, const db::Row& address);

// ---------------------------------------------------------------- pages

struct PCLfcPages {
    QString district, twpboro, line1, county, taxYear, btFlag, order;
    QDate today;
    bool printCounty = false, printSchool = false;
    // Where the paper breaks its pages: a surface that is not the paper (the
    // preview) breaks where the paper would.
    std::optional<double> sheetHeight, printableHeight;
};
PCLfcPages pcLfcPages(const PCLfcInput& input, const PCLfcSettings& settings, const QDate& today);

// The whole report: the first heading, the entries (a new page before an
// entry that would start past the sheet height less 3000 or end below the
// printable height), then a page of its own with the district totals.
void drawPCLeftForCollection(printing::PageSurface& s, const PCLfcPages& pages, const PCLfcReport& report);
void printPCLfcHeading(printing::PageSurface& s, const PCLfcPages& pages);
void printPCLfcEntry(printing::PageSurface& s, const PCLfcEntry& entry);
void printPCLfcDistrictTotals(printing::PageSurface& s, const PCLfcPages& pages, const PCLfcTotals& totals);
// At the foot of the page: one line per body of a ticked side.
void printPCLfcPageTotals(printing::PageSurface& s, const PCLfcPages& pages, const PCLfcTotals& totals);

} // namespace reports

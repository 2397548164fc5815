#pragma once
// The change-of-address reports: the real-estate (TCAddress) and the per
// capita (PCAddress) name-and-address changes of a date range, each printed
// as a block with the bill as billed on the left ("before", never an earlier
// version) and the change on the right ("after"). The selections and the
// texts of each block are plain functions; one layout per report draws them
// on any page surface.

#include "db/Db.h"
#include "platform/PageRoom.h"
#include "platform/PageSurface.h"

#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace reports {

inline const QString kAddressReportTitle = QStringLiteral("Print Change Of Address Report");
inline const QString kNoAddressChanges = QStringLiteral("There are no address changes made in this date range.");

// The city line of an address row: "City, ST.  12345" and "-6789" when the
// extension is not blank; empty when the row has no city, state or zip code.
printing::CityLine addressCityLine(const db::Row& row);

// ---------------------------------------------------------------- real estate

enum class REChangeOrder { Control, Map, Name, Bill };
QString reOrderTitle(REChangeOrder order);

struct REChange {
    db::Row change;                  // the TCAddress row
    std::optional<db::Row> master;   // its bill as billed: the TCMaster row of its Control and BillNo
};
// The changes dated from start to end (both included), in the order chosen
// and by AddrID within it; with reportableOnly, those marked reportable.
std::vector<REChange> selectREChanges(const QDate& start, const QDate& end, REChangeOrder order, bool reportableOnly);

// One change as printed: six lines, each with a left and a right text.
// The city lines (line 4) also in their parts, so a long city is cut and
// not the ZIP.
struct ChangeBlock {
    std::array<QString, 6> left, right;
    printing::CityLine leftCity, rightCity;
};
// The before column shows the bill as billed above the first of consecutive
// changes of one control number, and is blank (but for the change date) above
// the others; a change without its bill shows it blank.
std::vector<ChangeBlock> reChangeBlocks(const std::vector<REChange>& changes);

struct REReportHeading {
    QDate printedOn;
    QString municipality;    // Twpboro
    QString btFlag;          // 'B' a borough; anything else a township
    int intNo = 0;           // the interim number, 0 for none
    bool reportableOnly = false;
    QString startText, endText;
    REChangeOrder order = REChangeOrder::Control;
};
// Portrait, a heading on each page, one block per change (progress is told
// each change before its block). The caller ends the document.
void drawREChangeReport(printing::PageSurface& surface, const REReportHeading& heading, const std::vector<REChange>& changes,
                        const std::function<void(const db::Row&)>& progress = {});

// ---------------------------------------------------------------- per capita

enum class PCChangeOrder { Control, Name, Bill };
QString pcOrderTitle(PCChangeOrder order);

struct PCChange {
    db::Row change;                  // the PCAddress row
    std::optional<db::Row> master;   // its bill as billed: the first PCMaster row of its Control
    bool addedBill = false;          // the bill was added after billing (a PCAdds row)
};
std::vector<PCChange> selectPCChanges(const QDate& start, const QDate& end, PCChangeOrder order, bool reportableOnly);

// The nine lines of each change, fixed-pitch: "before" from column 5, "after"
// from column 57. The first change of an added bill shows only its control on
// the left.
std::vector<QStringList> pcChangeBlocks(const std::vector<PCChange>& changes);

struct PCReportHeading {
    QDate printedOn;
    QString district, municipality;
    QString startText, endText;
    PCChangeOrder order = PCChangeOrder::Name;
};
// The six heading lines of a page.
QStringList pcPageHeading(const PCReportHeading& heading, int page);
// Landscape, fixed-pitch; the caller ends the document.
void drawPCChangeReport(printing::PageSurface& surface, const PCReportHeading& heading, const std::vector<PCChange>& changes,
                        const std::function<void(const db::Row&)>& progress = {});

} // namespace reports

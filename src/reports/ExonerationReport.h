#pragma once
// The per capita exoneration report apart from its window: the exonerated
// bills of a range of adjustment dates (one entry per bill, printed from its
// last exoneration row in the range), the bill-number text and the marks of
// an entry, and the three page parts (heading, entry, totals) drawn on any
// surface through the shared page rule.

#include "core/Bodies.h"
#include "db/Db.h"
#include "platform/PageSurface.h"

#include <QDate>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace reports {

enum class ExonOrder { Control, Name, Bill };

// "Control Nummber Order", "Name Order", "Bill Nummber Order".
QString exonerationOrderCaption(ExonOrder order);

// The exoneration rows (ExonFlag 'E') dated start to end, both included: for
// each Control and BillNo its row with the highest AdjNo in the range, in
// report order by the columns of that row. A start after the end selects
// nothing.
std::vector<db::Row> selectExonerations(const QDate& start, const QDate& end, ExonOrder order);

// "CT - " + bill + two blanks when the county or municipal flag is set and
// their five amounts add up to more than 0; then "SC - " + school bill when
// the school flag is set and its two amounts are not 0. A Null amount fails
// its test.
QString exonerationBillText(const db::Row& row);

// The bodies an entry marks: its CFlag, TFlag and SFlag being 'A', each where
// the body levies something on the bill (levied, kBodies order; the entry
// reads it with taxbill::percapita::leviedBodies).
struct ExonerationMarks {
    bool county = false, municipal = false, school = false;
};
ExonerationMarks exonerationMarks(const db::Row& row, const std::array<bool, kBodyCount>& levied);

struct ExonerationCounts {
    int county = 0, municipal = 0, school = 0;
};

struct ExonerationHeading {
    QDate printedOn;
    QString municipality;      // Twpboro, as stored
    QString word;              // "Township", "Borough" or "City"
    QString startText, endText;
    ExonOrder order = ExonOrder::Name;
};

// Heading, entry and totals, each from the current position.
void printExonerationHeading(printing::PageSurface& s, const ExonerationHeading& h);
void printExonerationLine(printing::PageSurface& s, const ExonerationHeading& h, const db::Row& row, ExonerationCounts& counts);
void printExonerationTotals(printing::PageSurface& s, const ExonerationHeading& h, const ExonerationCounts& counts);

// The whole report on a set-up surface: heading, the entries (each whole on
// one page), the totals (never split); calls beforeEntry with each row.
ExonerationCounts drawExonerationReport(printing::PageSurface& s, const ExonerationHeading& h, const std::vector<db::Row>& rows,
                                        const std::function<void(const db::Row&)>& beforeEntry = {});

} // namespace reports

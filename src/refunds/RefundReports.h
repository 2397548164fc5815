#pragma once
// The refund reports, apart from their windows: the distributed-refunds
// report (the overpayment refunds of one refund distribution, either tax
// kind) and the reports of refunds of paid bills (a range of refund dates;
// per capita also by the credit-disallowed flag). The selections are plain
// functions; each layout draws its pages on any surface, calling back before
// each refund block so a window can show which refund is printing.

#include "core/Bodies.h"
#include "core/Money.h"
#include "db/Db.h"
#include "platform/PageSurface.h"

#include <QDate>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace refunds {

// --- Selections ---------------------------------------------------------------

// The distribution number as the report reads it: the typed text under the
// mask "00" when it is a number (7 and 07 both give "07"), else as typed.
QString typedDistributionNumber(const QString& typed);
// The refunds of one refund distribution key, by receipt and payee.
std::vector<db::Row> distributedRefunds(TaxKind kind, const QString& key);

// Which refunds of paid bills the per capita report prints.
enum class PaidSelection { All, RefundsOnly, CDAsOnly };
// The refunds of paid bills recorded from start to end (both included), in
// bill-number order. RefundsOnly: CDA not 'Y' (no flag included); CDAsOnly: CDA 'Y'.
std::vector<db::Row> paidRefunds(TaxKind kind, const QDate& start, const QDate& end, PaidSelection selection = PaidSelection::All);

// --- What the pages show besides the rows ---------------------------------------

// "Borough" for 'B', "Township" for any other flag (a city's included).
QString municipalLabel(const QString& btFlag);
// The bill number right-aligned in six characters, then "-" and the
// adjustment number when there is one.
QString refundBillText(const db::Row& refund);

struct ReportHeading {
    QDate today;
    QString district;
    int intNo = 0;             // the interim collector's number; 0 for the collector
    QString municipality;      // Twpboro
    QString label;             // municipalLabel of its BTFlag
};
// From tbl_District and its tbl_Twpboro row; nullopt with what is missing named.
std::optional<ReportHeading> readReportHeading(const QDate& today, QString* missing);

// The captions of the real-estate special taxes: the county's special tax
// (C1Face), the county's second tax and the municipality's five specials
// (C2Face, S1Face to S5Face, from Spectax of the district row's tax year),
// each brought to proper case and cut to 10 characters, and the school's
// special tax whole.
struct SpecialTitles {
    QString countySpecial;
    std::array<QString, 6> special{};   // [0] C2Face, [1..5] S1Face..S5Face
    QString schoolSpecial;
};
std::optional<SpecialTitles> readSpecialTitles(QString* missing);

// --- Layouts --------------------------------------------------------------------

struct ReportTotals {
    int count = 0;
    Money total;
};
using BeforeBlock = std::function<void(const db::Row&)>;

// The distributed-refunds report: real estate on portrait paper, per capita
// in fixed-width lines on landscape paper.
ReportTotals printDistributedRefunds(printing::PageSurface& surface, TaxKind kind, const ReportHeading& heading,
                                     const QString& typedNumber, const std::vector<db::Row>& rows, const BeforeBlock& beforeBlock = {});

// The paid refunds reports; the dates as the window shows them.
ReportTotals printPaidRefundsRE(printing::PageSurface& surface, const ReportHeading& heading, const SpecialTitles& titles,
                                const QString& startText, const QString& endText, const std::vector<db::Row>& rows,
                                const BeforeBlock& beforeBlock = {});
ReportTotals printPaidRefundsPC(printing::PageSurface& surface, const ReportHeading& heading, const QString& startText,
                                const QString& endText, const std::vector<db::Row>& rows, const BeforeBlock& beforeBlock = {});

} // namespace refunds

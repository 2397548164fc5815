#pragma once
// The two Act 1 lists of the school's installment privilege and homestead
// exclusion. Both read the bill's early-billing columns, whatever the school's
// billing time frame: the installment flags (Pay1Flag to Pay3Flag, of the bill
// and its receipts), the installment amounts (Payment1 to Payment3) and the
// homestead columns (HFFlag, ExcFace, AssLand, AssImpr). Only the installment
// due dates follow the school's frame.
//
// The ineligible list names the bills paying the school tax by installments
// of which at least two installments are late: unpaid on the bill, or paid at
// penalty on a live receipt credited after the due date plus 10 days. The
// zero-amount list names the homestead bills whose school tax was billed at
// zero, with the tax the exclusion removed.
//
// Selections, look-ups and counts run before the first page, so an integrity
// stop prints nothing.

#include "core/Bodies.h"
#include "core/Money.h"
#include "db/Db.h"
#include "platform/PageSurface.h"
#include "reports/AdjustmentReports.h"
#include "reports/LeftForCollection.h"

#include <QDate>
#include <array>
#include <variant>
#include <vector>

namespace reports {

inline const QString kIneligibleAct1Title = QStringLiteral("Print Ineligible Act 1 List");
inline const QString kAct1ZeroAmountsTitle = QStringLiteral("Print Act 1 Zero Amounts");

struct Act1Settings {
    db::Row twpboro, millfile;
    TimeFrame schoolFrame = TimeFrame::Late;
    // The due date of installment n (1 to 3) in the school's frame.
    QString dueDateColumn(int n) const;
};
// Empty, with the missing row named, when one is missing.
std::optional<Act1Settings> readAct1Settings(QString* missing);

// ---------------------------------------------------------------- ineligible list

// The last day on which each installment is paid on time: its due date plus 10 days.
std::array<QDate, 3> lateLimits(const Act1Settings& settings);
// Which installments of a bill are late, from the bill's flags and its live school receipts.
std::array<bool, 3> lateMarks(const Act1Settings& settings, const db::Row& master, const std::vector<db::Row>& receipts);

struct LatePayer {
    QString billNo, control, name;
};
struct LatePayerList {
    std::vector<LatePayer> lines;
    int eligible = 0;   // homestead and farmstead bills as billed
    int payers = 0;     // bills paying the school tax by installments
};
std::variant<LatePayerList, LfcStop> ineligibleAct1(const Act1Settings& settings, const RowProgress& progress = {});
void drawIneligibleAct1(printing::PageSurface& s, const Act1Settings& settings, const LatePayerList& list);
// "12.50%": a ratio with two decimals; 0.00% when the denominator is 0.
QString act1Percentage(long long numerator, long long denominator);

// ---------------------------------------------------------------- zero-amount list

struct ZeroAmountLine {
    QString billNo, control, name;
    long long assessment = 0;
    Money prevTax;
};
struct ZeroAmountList {
    std::vector<ZeroAmountLine> lines;
    long long assessment = 0;
    Money prevTax;
};
std::variant<ZeroAmountList, LfcStop> act1ZeroAmounts(const RowProgress& progress = {});
void drawAct1ZeroAmounts(printing::PageSurface& s, const Act1Settings& settings, const ZeroAmountList& list);

} // namespace reports

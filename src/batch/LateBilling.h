#pragma once
// The routines of the late billing run, apart from its window: the taxes of
// the late-billed bodies on added bills, the master's school amounts copied
// into the versions of adjusted real-estate bills, and the versions that
// exonerate the late-billed bodies of bills whose county amounts are already
// zero. Each routine writes in one transaction: a failure leaves nothing of
// that routine behind and reaches the caller as db::Error. Progress (the
// step's name and its count) goes to a callback the window repaints.

#include "core/Bodies.h"
#include "core/Money.h"
#include "db/Db.h"
#include "taxbill/AdjustTaxes.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace batch {

// What the run reads once when its window opens: the district, its Millfile
// row and special-tax slots (taxbill::AdjustRates, Nulls read as 0), and which
// bodies bill late.
struct LateBillingSettings {
    taxbill::AdjustRates rates;
    bool twpLate = false;      // BillTwp 'L'
    bool schoolLate = false;   // BillSchool 'L'
    // The per capita taxes and percentages of the district row.
    Money tmo, tpc, tpc2, smo, spc;
    double pctd = 0, pctp = 0, pcsd = 0, pcsp = 0;

    bool anyLate() const { return twpLate || schoolLate; }
    // nullopt with the missing row named.
    static std::optional<LateBillingSettings> load(QString* missing = nullptr);
};

// Amounts by the column they are written to, only of the late-billed bodies.
using LateAmounts = std::vector<std::pair<QString, Money>>;

// The late-billed taxes of an added real-estate bill (TCMaster row): from the
// assessment and the district's millages, the specials of slots 1 to 3; an
// exempt bill gets zeros.
LateAmounts ComputeRELateTaxes(const LateBillingSettings& s, const db::Row& bill);
// The late-billed taxes of an added per capita bill (PCMaster row): the flat
// amounts of the district row; an occupation code other than "TAX" or blank
// gets zeros.
LateAmounts ComputePCLateTaxes(const LateBillingSettings& s, const db::Row& bill);

using LateProgress = std::function<void(const QString& step, int count)>;

inline const QString kREAddsStep = QStringLiteral("REAL ESTATE ADDS");
inline const QString kPCAddsStep = QStringLiteral("PER CAPITA ADDS");
inline const QString kREExonerationsStep = QStringLiteral("REAL ESTATE EXONERATIONS");
inline const QString kPCExonerationsStep = QStringLiteral("PER CAPITA EXONERATIONS");
inline const QString kLateExonerationReason = QStringLiteral("UPDATED FROM LATE BILLING ROUTINE");

// Every added bill (bill number beginning "A"): its late-billed taxes into
// its master row and every version of the bill.
void CalculateREAddedBillTaxes(const LateBillingSettings& s, const LateProgress& progress = {});
void CalculatePCAddedBillTaxes(const LateBillingSettings& s, const LateProgress& progress = {});

// Every adjusted real-estate bill: the master's six school amounts into
// every version of that bill (matched by Control and bill numbers).
void CopyRESchoolAmountsToAdjustments(const LateProgress& progress = {});

// What the late exonerations read and write of a tax kind's versions.
struct LateExonerationColumns {
    QStringList county;                       // must add up to 0
    QStringList twpFaces, schoolFaces;        // the late total of each body
    QStringList twpColumns, schoolColumns;    // set to 0 in the new version
    QStringList leftToDefault;                // not copied into the new version
};
const LateExonerationColumns& lateExonerationColumns(TaxKind kind);

// Every adjusted bill whose current version has zero county amounts and a
// positive late total: a new version, a copy of the current one with the
// late-billed bodies' amounts 0, numbered one higher, dated today. Returns
// the number of versions added. A flag without versions stops the routine
// with the integrity message (as db::Error).
int RunLateExonerations(TaxKind kind, const LateBillingSettings& s, const LateProgress& progress = {});
inline int RunPCLateExonerations(const LateBillingSettings& s, const LateProgress& progress = {})
{
    return RunLateExonerations(TaxKind::PerCapita, s, progress);
}
// Held for real estate; no step of the run calls it.
inline int AddRELateExonerationAdjustments(const LateBillingSettings& s, const LateProgress& progress = {})
{
    return RunLateExonerations(TaxKind::RealEstate, s, progress);
}

} // namespace batch

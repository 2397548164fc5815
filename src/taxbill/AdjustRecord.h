#pragma once
// What ACCEPT of the adjustment window checks, prepares and writes: the
// checks of the screen in their order, the values both actions store, a new
// numbered version of an adjusted bill (TCAdjust, after the master's AdjFlag)
// and the rows of an added bill (TCMaster, then TCAdds). Each action's rows
// are written in one transaction.

#include "core/FixedText.h"
#include "platform/Messages.h"
#include "taxbill/AdjustTaxes.h"
#include "taxbill/PaidRefund.h"

#include <optional>
#include <vector>

namespace taxbill {

// The bill as the screen holds it when ACCEPT is pressed.
struct AdjustEntry {
    bool countyBill = true;   // "County Bill #" chosen
    QString billNo;           // txtBillNo
    QString control, map, name, coOwner, addr1, addr2, city, state, zipCode, zipCode2;
    QString desc1, desc2, desc3, situsDesc1, deedBook, deedPage, landUse, acreage, reason;
    bool aaFlag = false;      // "AA" ticked
    AdjustSheet sheet;        // assessment, exclusions, interim terms, amounts (sheet.adding: the add action)
    AdjustComputed computed;
};

// A check that stops ACCEPT: its message box, and the field that gets the
// focus afterwards (its objectName; empty when the focus stays).
struct Refusal {
    QString text, title;
    ui::Icon icon = ui::Icon::None;
    QString focus;
};

inline const QString kAdjustTitle = QStringLiteral("Adjust Tax Bill");
inline const QString kAddTitle = QStringLiteral("Add A Tax Bill");

// A numeric control number written with eight digits ("1234" gives
// "00001234"); anything else as it stands.
QString normalisedControl(const QString& typed);

// Assessments, tax amounts, installments and interim terms, in ACCEPT's
// order (before the discount and penalty amounts are worked out again). An
// amount ACCEPT would store that is blank (cleared when it could not be
// worked out) is refused in words, as is one that holds no number.
std::optional<Refusal> checkAmounts(const AdjustSheet& s);
inline const QString kExclusionAmountNotNumericText = QStringLiteral("Exclusion Amount must be numeric");
inline const QString kBlankAmountText = QStringLiteral(
    "An amount is blank: it could not be worked out from the boxes shown. Type an assessment whose taxes can be "
    "worked out, or the amount itself. Nothing was stored.");
// Installments against their body totals (after they are worked out again).
std::optional<Refusal> checkInstallmentTotals(const AdjustSheet& s);
std::optional<Refusal> checkReason(const QString& reason);
// The interim pairs of both frames (county/municipal, then school): a date
// or tax year given without the other, or a date that is none. Months are
// part of the pair where the tax kind has them.
struct InterimEntry {
    QString date, months, taxYear;
};
std::optional<Refusal> checkInterimPairs(const InterimEntry& countyMunicipal, const InterimEntry& school);
// The number of a bill being added, as it is stored (six characters,
// right-aligned): refused when blank, or when a bill of the kind already
// has it under the chosen option.
std::optional<Refusal> checkNewBillNumber(QString& billNo, bool countyBill, TaxKind kind);
// The control number of a bill being added, as it is stored: refused when a
// bill of the kind already has it, as stored or in a form the control number
// look-up tries for it. Look-ups, scans and servicer files find a
// bill by its control number, so a second bill with it would take the other's
// payments.
std::optional<Refusal> checkNewControlNumber(const QString& control, TaxKind kind);

// The values both actions store.
struct AcceptValues {
    FixedText<4> ctTaxYear, scTaxYear;
    FixedText<2> ctMonths, scMonths;
    QDate ctIntDate, scIntDate;     // invalid: not an interim bill
    FixedText<50> landUseDesc;
    QString hfFlag = " ", homesteadFlag = " ", farmsteadFlag = " ";
    QString lateHFFlag = " ", lateHomesteadFlag = " ", lateFarmsteadFlag = " ";
    QString aaFlag = " ";
};
AcceptValues prepareAccept(const AdjustEntry& e, const AdjustRates& r);
// Desc1 of the land-use code; empty when the code is not on file.
QString landUseDescription(const QString& code);

// The date an adjustment or addition counts from: the county/municipal
// interim date, else the school one, else today.
QDate adjustmentDate(const AcceptValues& v, const QDate& today);

// --- Adjusting ---------------------------------------------------------------------------

struct ChangeFlags {
    QString c = " ", t = " ", s = " ";
};
// 'A' for a body whose face amounts on the screen differ from the current
// bill version's; a Null stored amount never counts as a change.
ChangeFlags changeFlags(const db::Row& current, const AdjustSheet& s);
// The same rule over any tax kind's columns: each stored face column, its
// body and the amount the screen holds.
struct FaceOnScreen {
    QString column;
    Body body;
    Money amount;
};
ChangeFlags changeFlags(const db::Row& current, const std::vector<FaceOnScreen>& faces);

// Sets the master's AdjFlag and adds the next numbered version of the bill,
// in one transaction. The version carries the master's bill and control
// numbers, the screen's values and, for every column the screen does not
// show, the current version's value. A refund of the paid bill that the
// collector applied before ACCEPT wrote it goes in the same transaction.
// Returns the AdjNo written.
int recordAdjustment(const db::Row& master, const db::Row& current, const AdjustEntry& e, const AcceptValues& v,
                     const QDate& today, const RefundPaidRow* refund = nullptr);

// --- Adding ------------------------------------------------------------------------------

// The add action's own checks: a bill number that can be looked up and is
// free, a numeric control number that is free, an owner's name. The bill number comes back
// as it is stored (six characters, right-aligned).
std::optional<Refusal> checkAddition(AdjustEntry& e);
// Empty text fields become one blank and an empty acreage "0", as stored.
void tidyAddition(AdjustEntry& e);
// The zero-total question, and what a refusal says.
inline const QString kZeroTotalQuestion = QStringLiteral("Total Value is ZERO. Do you still want to add this bill with a ZERO value?.");
inline const QString kAdditionAborted = QStringLiteral("Adding tax bill has been aborted.");

// Writes the new TCMaster row and its TCAdds row in one transaction. copied:
// the parcel whose situs columns the new bill takes (copy by map number).
void recordAddition(const AdjustEntry& e, const AcceptValues& v, const AdjustRates& r,
                    const std::optional<db::Row>& copied, const QDate& today);

} // namespace taxbill

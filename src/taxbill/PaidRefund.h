#pragma once
// The refund of a paid bill that an adjustment lowered, for both tax kinds:
// what was paid per tax column and is now no longer due, worked out from the
// bill's receipts that were not voided; the hand-over to the refund window;
// and the TCRefundPaid or PCRefundPaid row that window writes.

#include "core/Bodies.h"
#include "core/FixedText.h"
#include "core/SharedState.h"
#include "db/Db.h"
#include "taxbill/TaxColumns.h"

#include <QDate>
#include <array>
#include <optional>

namespace taxbill {

// The adjusted amounts of the tax columns (face, discount and penalty
// amounts as the adjustment stores them), in bill order. Real estate:
// County, C1Face, C2Face, Twp, S1Face to S5Face, School, Sch1Face; per
// capita the first seven: CPerCapita, COccupation, TPerCapita, TPerCapita2,
// TOccupation, SPerCapita, SOccupation.
struct NewAmounts {
    std::array<Money, kTaxColumnCount> face{}, disc{}, pen{};
};

struct PaidRefund {
    TaxKind kind = TaxKind::RealEstate;
    bool hasReceipt = false;        // the bill has a receipt that was not voided
    RERefundAmounts amounts;        // real estate, per tax column: face, discount and penalty parts
    PCRefundAmounts pcAmounts;      // the same for a per capita bill
    Money total;                    // the sum of the parts
    // From the last receipt that was not voided.
    QString recnum;
    QString payFlag;                // its county pay flag
    QString payor, pAddr1, pAddr2, pCity, pState, pZipCode, pZipCode2;

    // Only a refund of more than nothing, on a bill that was paid by receipt, is offered.
    bool worthOffering() const { return hasReceipt && total > Money{}; }
};

// bodies: the County, Twp and School boxes of the adjustment, ticked or not.
// current: the bill version before the adjustment. The receipts are the
// bill's own: its BillNo, SCBillNo and Control.
PaidRefund computePaidRefund(const db::Row& master, const db::Row& current, const std::array<bool, kBodyCount>& bodies,
                             const NewAmounts& adjusted, TaxKind kind = TaxKind::RealEstate);

// Puts the refund into the shared hand-over values the refund window reads.
void handOverPaidRefund(const PaidRefund& refund);

// The bill the refund belongs to, as the adjustment window shows it: what the
// refund window shows and stores of it.
struct RefundPaidBill {
    TaxKind kind = TaxKind::RealEstate;
    QString control;                // the bill's key as the bill holds it
    QString map;
    FixedText<6> billNo;
    QString adjNo;                  // the adjustment number of the version that was paid; empty as billed
    bool countyBill = true;         // the bill number is the county/municipal one
    // The owner's name and address, for "Display Owner's Address".
    QString name, addr1, addr2, city, state, zipCode, zipCode2;

    // The tax columns as the adjustment window shows them. Real estate:
    // lblCounty, lblC1Face, lblC2Face, lblTwp, lblSpecFace1 to 5, lblSchool,
    // lblSch1Face, then the totals lblCTotal, lblTTotal, lblSTotal. Per
    // capita: the seven tax columns (lblCPerCapita ... lblSOccupation), the
    // headings lblCounty, lblTwp, lblSchool (labels only), one slot unused,
    // then the same three totals.
    struct Column {
        bool labelShown = true;
        QString caption;
        bool boxShown = true;
    };
    std::array<Column, 14> columns{};
};

// One TCRefundPaid or PCRefundPaid row (no map, the 21 per capita amounts
// and the credit-disallowed mark for per capita).
struct RefundPaidRow {
    TaxKind kind = TaxKind::RealEstate;
    QString control;
    QString billNo, scBillNo;       // six characters each
    int adjNo = 0;
    QString recnum;                 // twelve characters
    QString map, name, addr1, addr2, city, state, zipCode, zipCode2, reason;
    Money refund;
    RERefundAmounts amounts;
    PCRefundAmounts pcAmounts;
    QString disbNum;                // the tax year and "00": undistributed, for good
    QDate rdate;
    QString dfp;
    bool cda = false;               // per capita: "Check for Credit Disallowed"
};
// Writes the row; the adjustment that lowered the bill writes it inside its
// own transaction, so the two stand or fall together. Throws db::Error.
void insertRefundPaid(const RefundPaidRow& row);

} // namespace taxbill

/*
 * Works out what is owed back on a paid real-estate bill after its amounts are adjusted, and
 * stores the refund. computePaidRefund compares the current bill with the adjusted one for the
 * chosen bodies, handOver copies the result into the shared state, and insertRefundPaid writes a
 * finished row to TCRefundPaid.
 */
#include "refunds/PaidRefund.h"

namespace refunds {

namespace {

// The order is a contract: bodyOf splits it at 0-2, 3-8 and 9-10, and the adjusted amounts and the
// refund columns use the same index.
constexpr const char* kFaces[11] = {"County", "C1Face", "C2Face", "Twp", "S1Face", "S2Face",
                                    "S3Face", "S4Face", "S5Face", "School", "Sch1Face"};

// The body box and receipt pay flag of a tax column.
int bodyOf(int face) { return face <= 2 ? 0 : face <= 8 ? 1 : 2; }
constexpr const char* kPayFlags[3] = {"CPayFlag", "TPayFlag", "SPayFlag"};

// Each tax has three neighbouring entries: 0 face, 1 discount, 2 penalty. The penalty of School
// (face 9) is entry 9 * 3 + 2 = 29.
Money& part(RERefundAmounts& a, int face, int which)
{
    return a.*(RERefundAmounts::columns()[face * 3 + which].second);
}

} // namespace

PaidRefund computePaidRefund(const db::Row& master, const db::Row& current, const std::array<bool, 3>& bodies,
                             const NewAmounts& adjusted)
{
    PaidRefund r;
    // The outer join keeps only receipts without a void row.
    const auto receipts = db::select(
        QStringLiteral("SELECT R.*, V.Recnum AS VRecNum FROM TCReceipt R LEFT OUTER JOIN TCVoidReceipt V ON R.Recnum = V.Recnum "
                       "WHERE R.BillNo = ? AND R.Control = ? AND V.Recnum IS NULL ORDER BY R.Recnum"),
        {master.text("BillNo"), master.text("Control")});

    // Every receipt that paid a body assigns the same parts; the payor is
    // the last receipt's, whichever body it paid.
    for (const db::Row& receipt : receipts) {
        for (int face = 0; face < 11; ++face) {
            const int body = bodyOf(face);
            const QString flag = receipt.text(kPayFlags[body]).trimmed().toUpper();
            if (!bodies[body] || flag.isEmpty())
                continue;
            const QString col = QLatin1String(kFaces[face]);
            const Money oldFace = current.money(col);
            const Money newFace = adjusted.face[face];
            // Assigned, not added, so a second receipt for the same body does not double the
            // refund.
            part(r.amounts, face, 0) = oldFace - newFace;
            // The D amounts are whole sums after discount, so the face is taken off each. Face 100
            // to 80 and discounted 98 to 78.40 give 20 and -2 - (-1.60) = -0.40, together 19.60,
            // which is 98 - 78.40.
            if (flag == QStringLiteral("D"))
                part(r.amounts, face, 1) = (current.money("D" + col) - oldFace) - (adjusted.disc[face] - newFace);
            if (flag == QStringLiteral("P"))
                part(r.amounts, face, 2) = (current.money("P" + col) - oldFace) - (adjusted.pen[face] - newFace);
        }
        // Set by any unvoided receipt, even one that paid none of the chosen bodies, so it does
        // not mean that money is due.
        r.hasReceipt = true;
        r.recnum = receipt.text("Recnum");
        r.payFlag = receipt.text("CPayFlag");
        r.payor = receipt.text("Payor");
        r.pAddr1 = receipt.text("PAddr1");
        r.pAddr2 = receipt.text("PAddr2");
        r.pCity = receipt.text("PCity");
        r.pState = receipt.text("PState");
        r.pZipCode = receipt.text("PZipCode");
        r.pZipCode2 = receipt.text("PZipCode2");
    }
    for (const auto& [name, member] : RERefundAmounts::columns())
        r.total += r.amounts.*member;
    return r;
}

void handOver(const PaidRefund& refund)
{
    // hasReceipt is not copied; a caller that needs it must read it from the refund itself.
    SharedState& s = shared();
    s.gRERefundAmounts = refund.amounts;
    s.gRefundAmount = refund.total;
    s.gRefundRecnum = refund.recnum;
    s.gRefundPayFlag = refund.payFlag;
    s.gRefundPayor = refund.payor;
    s.gRefundPAddr1 = refund.pAddr1;
    s.gRefundPAddr2 = refund.pAddr2;
    s.gRefundPCity = refund.pCity;
    s.gRefundPState = refund.pState;
    s.gRefundPZipCode = refund.pZipCode;
    s.gRefundPZipCode2 = refund.pZipCode2;
}

void insertRefundPaid(const RefundPaidRow& row)
{
    db::Fields f{{"Control", row.control}, {"BillNo", row.billNo}, {"SCBillNo", row.scBillNo}, {"AdjNo", row.adjNo},
                 {"RecNum", row.recnum}, {"RecNumID", 1}, {"Map", row.map}, {"Name", row.name},
                 {"Addr1", row.addr1}, {"Addr2", row.addr2}, {"City", row.city}, {"State", row.state},
                 {"ZipCode", row.zipCode}, {"ZipCode2", row.zipCode2}, {"Desc1", row.reason},
                 {"Refund", row.refund.toVariant()}};
    // The column names come from the same list that computePaidRefund fills, so they must exist in
    // TCRefundPaid and not repeat a field above.
    for (const auto& [name, member] : RERefundAmounts::columns())
        f.emplace_back(QLatin1String(name), (row.amounts.*member).toVariant());
    f.emplace_back("DisbNum", row.disbNum);
    f.emplace_back("RDate", db::dateParam(row.rdate));
    f.emplace_back("DFP", row.dfp);
    db::Transaction tx;
    db::insert("TCRefundPaid", f);
    tx.commit();
}

} // namespace refunds

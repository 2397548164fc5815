/*
 * Turns the lowering of a paid bill into a refund. computePaidRefund compares the version before
 * the adjustment with the adjusted amounts, for the chosen bodies that a receipt paid, and adds up
 * the differences. handOverPaidRefund copies such a result into the shared state, and
 * insertRefundPaid stores a finished refund row. The tax kind carried in each structure picks the
 * tables, the column list and the amounts block, so it has to agree with the amounts filled in
 * beside it.
 */
#include "taxbill/PaidRefund.h"

#include "taxbill/PCTaxColumns.h"
#include "taxbill/TaxColumns.h"

namespace taxbill {

namespace {

// The face column and the body of a tax column of the kind.
const char* faceOf(TaxKind kind, int face)
{
    return kind == TaxKind::PerCapita ? percapita::kTaxColumns[size_t(face)].face : kTaxColumns[size_t(face)].face;
}
Body bodyOf(TaxKind kind, int face)
{
    return kind == TaxKind::PerCapita ? percapita::kTaxColumns[size_t(face)].body : kTaxColumns[size_t(face)].body;
}

// Part `which` (0 face, 1 discount, 2 penalty) of a tax column's triple.
Money& part(PaidRefund& r, int face, int which)
{
    // The index holds only while columns() lists face, discount and penalty of each tax column in
    // turn, in bill order. The penalty of real estate column 3 (Twp) is entry 3 * 3 + 2 = 11.
    if (r.kind == TaxKind::PerCapita)
        return r.pcAmounts.*(PCRefundAmounts::columns()[size_t(face * 3 + which)].second);
    return r.amounts.*(RERefundAmounts::columns()[size_t(face * 3 + which)].second);
}

} // namespace

PaidRefund computePaidRefund(const db::Row& master, const db::Row& current, const std::array<bool, kBodyCount>& bodies,
                             const NewAmounts& adjusted, TaxKind kind)
{
    PaidRefund r;
    r.kind = kind;
    const bool pc = kind == TaxKind::PerCapita;
    const QString receipts = pc ? QStringLiteral("PCReceipt") : QStringLiteral("TCReceipt");
    const QString voids = pc ? QStringLiteral("PCVoidReceipt") : QStringLiteral("TCVoidReceipt");
    // The bill's own receipts: added school bills share blank BillNo and may
    // share a control number, so the school number is matched too.
    const auto rows = db::select(
        QStringLiteral("SELECT R.*, V.Recnum AS VRecNum FROM %1 R LEFT OUTER JOIN %2 V ON R.Recnum = V.Recnum "
                       "WHERE R.BillNo = ? AND R.SCBillNo = ? AND R.Control = ? AND V.Recnum IS NULL ORDER BY R.Recnum")
            .arg(receipts, voids),
        {master.text("BillNo"), master.text("SCBillNo"), master.text("Control")});

    // Per capita bills use only the first seven slots of the NewAmounts arrays; the rest are not
    // looked at.
    const int faces = pc ? percapita::kTaxColumnCount : kTaxColumnCount;
    // Every receipt that paid a body assigns the same parts; the payor is
    // the last receipt's, whichever body it paid.
    for (const db::Row& receipt : rows) {
        for (int face = 0; face < faces; ++face) {
            const Body body = bodyOf(kind, face);
            const QString flag = receipt.text(payFlagColumn(body)).trimmed().toUpper();
            // A blank pay flag means this receipt did not pay the body, so its columns add nothing
            // to the refund. The same goes for a body whose box is not ticked in the adjustment.
            if (!bodies[size_t(bodyIndex(body))] || flag.isEmpty())
                continue;
            const QString col = QLatin1String(faceOf(kind, face));
            const Money oldFace = current.money(col);
            const Money newFace = adjusted.face[size_t(face)];
            // The discount and penalty parts hold only the change in the difference from face, so
            // that the parts sum to the change in what was paid. Face 100.00 with discount amount
            // 98.00, lowered to 80.00 and 78.40, gives a face part of 20.00 and a discount part of
            // -2.00 - (-1.60) = -0.40, together 19.60, which is 98.00 - 78.40. A flag other than D
            // or P sets the face part alone.
            part(r, face, 0) = oldFace - newFace;
            if (flag == QStringLiteral("D"))
                part(r, face, 1) = (current.money("D" + col) - oldFace) - (adjusted.disc[size_t(face)] - newFace);
            if (flag == QStringLiteral("P"))
                part(r, face, 2) = (current.money("P" + col) - oldFace) - (adjusted.pen[size_t(face)] - newFace);
        }
        // Set for every receipt, even one that paid none of the chosen bodies; the total then
        // stays zero and worthOffering() says no. Rows come in Recnum order, so the highest Recnum
        // supplies the payor.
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
    if (pc)
        for (const auto& [name, member] : PCRefundAmounts::columns())
            r.total += r.pcAmounts.*member;
    else
        for (const auto& [name, member] : RERefundAmounts::columns())
            r.total += r.amounts.*member;
    return r;
}

void handOverPaidRefund(const PaidRefund& refund)
{
    // Only the amounts block of the refund's own kind is replaced; the block of the other kind
    // keeps what it held before. The total and the payor values are common to both kinds and are
    // overwritten each time.
    SharedState& s = shared();
    if (refund.kind == TaxKind::PerCapita)
        s.gPCRefundAmounts = refund.pcAmounts;
    else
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
    const bool pc = row.kind == TaxKind::PerCapita;
    db::Fields f{{"Control", row.control}, {"BillNo", row.billNo}, {"SCBillNo", row.scBillNo}, {"AdjNo", row.adjNo},
                 {"RecNum", row.recnum}, {"RecNumID", 1}};
    if (!pc)
        f.emplace_back("Map", row.map);
    // The pairs hold pointers to the row's texts, which gives all entries one type for the list
    // and saves copying the strings.
    for (auto [name, value] : {std::pair{"Name", &row.name}, std::pair{"Addr1", &row.addr1}, std::pair{"Addr2", &row.addr2},
                               std::pair{"City", &row.city}, std::pair{"State", &row.state}, std::pair{"ZipCode", &row.zipCode},
                               std::pair{"ZipCode2", &row.zipCode2}, std::pair{"Desc1", &row.reason}})
        f.emplace_back(QLatin1String(name), *value);
    // The refund is stored as given and not added up again from the parts, so the caller has to
    // keep the two in step.
    f.emplace_back("Refund", row.refund.toVariant());
    if (pc)
        for (const auto& [name, member] : PCRefundAmounts::columns())
            f.emplace_back(QLatin1String(name), (row.pcAmounts.*member).toVariant());
    else
        for (const auto& [name, member] : RERefundAmounts::columns())
            f.emplace_back(QLatin1String(name), (row.amounts.*member).toVariant());
    f.emplace_back("DisbNum", row.disbNum);
    f.emplace_back("RDate", db::dateParam(row.rdate));
    f.emplace_back("DFP", row.dfp);
    // The mark goes only into the per capita row, just as Map goes only into the real estate one;
    // naming either column for the other kind would put a field into the insert that RefundPaidRow
    // does not provide for.
    if (pc)
        f.emplace_back("CDA", row.cda ? QStringLiteral("Y") : QStringLiteral("N"));
    db::insert(pc ? QStringLiteral("PCRefundPaid") : QStringLiteral("TCRefundPaid"), f);
}

} // namespace taxbill

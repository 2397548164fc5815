/*
 * Finds the receipts of one tax kind that still owe part of their refund and gathers, for each,
 * what the refund window needs to go on with it. unfinishedRefunds first reads the payee rows into
 * a map keyed by receipt number, then scans the receipts and works out each remainder with
 * refundLeft. Receipts with nothing left are dropped during the scan. The others get their bill
 * number and payor there, and their owner in a second pass once the scan has ended.
 */
#include "refunds/UnfinishedRefunds.h"

#include "db/CurrentValues.h"
#include "db/Db.h"
#include "taxbill/RefundRows.h"

#include <algorithm>
#include <map>

namespace refunds {

namespace {

// Strips spaces from the end alone: leading spaces stay, and a text of nothing but spaces becomes
// empty.
QString withoutTrailingBlanks(QString t)
{
    while (t.endsWith(u' '))
        t.chop(1);
    return t;
}

// The seven columns must stand in the order of Block's members, name first and zip2 last, because
// the result is filled by position. A list of another length does not compile.
RefundSource::Block block(const db::Row& r, const char* const (&columns)[7])
{
    QString v[7];
    for (int i = 0; i < 7; ++i)
        v[i] = withoutTrailingBlanks(r.text(QLatin1String(columns[i])));
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
}

constexpr const char* kPayor[7] = {"Payor", "PAddr1", "PAddr2", "PCity", "PState", "PZipCode", "PZipCode2"};
constexpr const char* kAddress[7] = {"Name", "Addr1", "Addr2", "City", "State", "ZipCode", "ZipCode2"};

// The owner's current name and address, as the payment window showed them;
// the receipt's name when the bill is no longer found.
RefundSource::Block ownerOf(TaxKind kind, const db::Row& receipt)
{
    const auto master = db::selectOne(QStringLiteral("SELECT * FROM %1 WHERE Control = ? AND BillNo = ? AND SCBillNo = ?").arg(db::masterTable(kind)),
                                      {receipt.text("Control"), receipt.text("BillNo"), receipt.text("SCBillNo")});
    if (master) {
        const db::CurrentRow address = db::currentAddress(kind, *master);
        if (address.row)
            return block(*address.row, kAddress);
    }
    // Reached when no master row matches and also when the master row has no current address. The
    // address fields then stay empty, so showing this owner in the refund window blanks the
    // address boxes.
    RefundSource::Block b;
    b.name = withoutTrailingBlanks(receipt.text("Name"));
    return b;
}

// Which of the bill's numbers the payment window had: the one the payment
// recorded for its refund rows; for a receipt stored before payments recorded
// it, the one the refund's first row carries, and without rows the school
// number for a receipt that paid the school alone, else the county/municipal
// number when the bill has one.
void billNumberOf(const db::Row& receipt, const std::vector<db::Row>& rows, RefundSource& s)
{
    // RefundRecNum comes from an outer join, so it is null exactly when the payment recorded no
    // bill number for its refund rows.
    if (!receipt.isNull("RefundRecNum")) {
        s.countyBill = !receipt.text("RefundBillNo").trimmed().isEmpty();
        s.billNo = receipt.text(s.countyBill ? "RefundBillNo" : "RefundSCBillNo");
        return;
    }
    if (!rows.empty()) {
        // The rows arrive sorted by RecNumID, so the front one has the lowest number.
        s.countyBill = !rows.front().text("BillNo").trimmed().isEmpty();
        s.billNo = rows.front().text(s.countyBill ? "BillNo" : "SCBillNo");
        return;
    }
    // With both pay flags blank and SCBillNo 12, the school number 12 is taken even if the receipt
    // also has a BillNo.
    const bool schoolAlone = receipt.text("CPayFlag").trimmed().isEmpty() && receipt.text("TPayFlag").trimmed().isEmpty() &&
                             !receipt.text("SCBillNo").trimmed().isEmpty();
    s.countyBill = !schoolAlone && !receipt.text("BillNo").trimmed().isEmpty();
    s.billNo = receipt.text(s.countyBill ? "BillNo" : "SCBillNo");
}

} // namespace

Money refundLeft(Money refund, const std::vector<Money>& applied)
{
    // A refund of 10.00 with 4.00 and 3.50 applied leaves 2.50; with no amounts the result is the
    // rounded refund itself.
    Money left = refund.roundedToCents();
    for (Money amount : applied)
        left = taxbill::refundLeftAfter(left, amount);
    return left;
}

std::vector<UnfinishedRefund> unfinishedRefunds(TaxKind kind)
{
    const bool pc = kind == TaxKind::PerCapita;
    // Every payee row, read at once: refunds are few beside the receipts.
    std::map<QString, std::vector<db::Row>> payees;
    db::forEach(QStringLiteral("SELECT RecNum, RecNumID, BillNo, SCBillNo, Refund FROM %1 ORDER BY RecNum, RecNumID").arg(taxbill::refundTable(kind)), {},
                [&](const db::Row& r) { payees[r.text("RecNum")].push_back(r); });

    // The whole receipt row is kept beside its result because ownerOf still needs its control,
    // bill numbers and name after the scan.
    std::vector<std::pair<db::Row, UnfinishedRefund>> shortOnes;
    // The test for a null V.Recnum keeps the receipts that have no row in the void table.
    db::forEach(QStringLiteral("SELECT R.*, B.RecNum AS RefundRecNum, B.BillNo AS RefundBillNo, B.SCBillNo AS RefundSCBillNo "
                               "FROM %1 R LEFT OUTER JOIN %2 V ON V.Recnum = R.Recnum LEFT OUTER JOIN %3 B ON B.RecNum = R.Recnum "
                               "WHERE R.Refund > 0 AND V.Recnum IS NULL ORDER BY R.Recnum")
                    .arg(pc ? QStringLiteral("PCReceipt") : QStringLiteral("TCReceipt"),
                         pc ? QStringLiteral("PCVoidReceipt") : QStringLiteral("TCVoidReceipt"), taxbill::refundBillTable(kind)),
                {}, [&](const db::Row& receipt) {
                    UnfinishedRefund u;
                    u.kind = kind;
                    u.recnum = receipt.text("Recnum");
                    u.refund = receipt.money("Refund");
                    u.billNo = receipt.text("BillNo");
                    u.scBillNo = receipt.text("SCBillNo");
                    // A receipt without payee rows gets an empty list here, so its whole refund is
                    // left and lastRowId stays 0.
                    const std::vector<db::Row>& rows = payees[u.recnum];
                    std::vector<Money> applied;
                    for (const db::Row& r : rows) {
                        applied.push_back(r.money("Refund"));
                        u.source.lastRowId = std::max(u.source.lastRowId, int(r.integer("RecNumID")));
                    }
                    u.left = refundLeft(u.refund, applied);
                    // A remainder of zero or below means the payees' rows cover the refund, so the
                    // receipt is passed over.
                    if (u.left <= Money())
                        return;
                    RefundSource& s = u.source;
                    s.control = receipt.text("Control");
                    s.map = pc ? QString() : receipt.text("Map");
                    s.adjNo = QString::number(receipt.integer("AdjNo"));
                    billNumberOf(receipt, rows, s);
                    s.payor = block(receipt, kPayor);
                    shortOnes.emplace_back(receipt, u);
                });

    std::vector<UnfinishedRefund> found;
    for (auto& [receipt, u] : shortOnes) {
        u.source.owner = ownerOf(kind, receipt);
        found.push_back(u);
    }
    return found;
}

} // namespace refunds

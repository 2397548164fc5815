/*
 * Keeps the refund rows of both tax kinds, with the kind choosing the table and the rest of the
 * logic shared. A row's DisbNum carries its state: tax year plus "00" until distributed, another
 * key afterwards, and both the numbering and the removal on a void read that state back from the
 * table.
 */
#include "taxbill/RefundRows.h"

#include "core/FixedText.h"

#include <algorithm>

namespace taxbill {

// The name is put into the SQL text because a table name cannot be bound as a parameter; it comes
// from these two constants, never from input.
QString refundTable(TaxKind kind) { return kind == TaxKind::RealEstate ? QStringLiteral("TCRefund") : QStringLiteral("PCRefund"); }

QString undistributedKey(const QString& taxYear) { return taxYear.left(4) + QStringLiteral("00"); }

BillNumberColumns billNumberColumns(const QString& billNo, bool countyBill)
{
    const QString number = FixedText<6>(billNo).text();
    const QString none = FixedText<6>().text();
    return countyBill ? BillNumberColumns{number, none} : BillNumberColumns{none, number};
}

RefundAmountCheck checkRefundAmount(Money amount, Money left)
{
    // With 50.00 left, 60.00 gives MoreThanLeft, 0.00 gives NotPositive and 50.00 itself is
    // accepted.
    if (amount > left)
        return RefundAmountCheck::MoreThanLeft;
    if (amount <= Money())
        return RefundAmountCheck::NotPositive;
    return RefundAmountCheck::Ok;
}

Money refundLeftAfter(Money left, Money amount) { return (left - amount).roundedToCents(); }

std::optional<QString> nextDistributionKey(TaxKind kind, const QString& taxYear)
{
    const QString year = taxYear.left(4);
    int largest = 0;
    const auto keys = db::select(QStringLiteral("SELECT DISTINCT DisbNum FROM %1 WHERE substr(DisbNum, 1, 4) = ?").arg(refundTable(kind)),
                                 {year});
    // The maximum is taken over numbers, and a key counts only if exactly two characters that read
    // as a number follow the year. Keys 202400 and 202403 give 202404; a year with only 202400, or
    // no keys, gives 202401.
    for (const db::Row& r : keys) {
        const QString number = r.text("DisbNum").mid(4).trimmed();
        bool ok = false;
        const int n = number.toInt(&ok);
        if (ok && number.size() == 2)
            largest = std::max(largest, n);
    }
    if (largest >= 99)
        return std::nullopt;
    return year + QStringLiteral("%1").arg(largest + 1, 2, 10, QLatin1Char('0'));
}

void insertRefund(TaxKind kind, const RefundRow& r)
{
    db::Fields f{
        {"Control", r.control}, {"BillNo", r.billNo}, {"SCBillNo", r.scBillNo}, {"AdjNo", r.adjNo},
        {"RecNum", r.recnum},   {"RecNumID", r.recnumId},
    };
    // Map is named only for real estate, so the per capita insert never mentions that column.
    if (kind == TaxKind::RealEstate)
        f.emplace_back("Map", r.map);
    f.insert(f.end(), {{"Name", r.name}, {"Addr1", r.addr1}, {"Addr2", r.addr2}, {"City", r.city}, {"State", r.state},
                       {"ZipCode", r.zip}, {"ZipCode2", r.zip2}, {"Desc1", r.reason}, {"Refund", r.refund.toVariant()},
                       {"DisbNum", r.disbNum}, {"RDate", db::dateParam(r.recorded)}});
    db::insert(refundTable(kind), f);
}

void storeRefund(TaxKind kind, const RefundRow& row)
{
    db::Transaction tx;
    insertRefund(kind, row);
    // If the insert throws, this line is not reached and the row is not kept.
    tx.commit();
}

QString refundBillTable(TaxKind kind) { return refundTable(kind) + QStringLiteral("Bill"); }

void recordRefundBill(TaxKind kind, const QString& recnum, const BillNumberColumns& bill)
{
    db::insert(refundBillTable(kind), {{"RecNum", recnum}, {"BillNo", bill.billNo}, {"SCBillNo", bill.scBillNo}});
}

std::vector<db::Row> refundsOfReceipt(TaxKind kind, const QString& recnum)
{
    return db::select(QStringLiteral("SELECT * FROM %1 WHERE RecNum = ? ORDER BY RecNum, RecNumID").arg(refundTable(kind)), {recnum});
}

bool anyDistributed(const std::vector<db::Row>& refunds, const QString& taxYear)
{
    // One distributed row is enough for true; an empty list gives false.
    for (const db::Row& r : refunds)
        if (r.text("DisbNum") != undistributedKey(taxYear))
            return true;
    return false;
}

bool removeUndistributedRefunds(TaxKind kind, const QString& recnum, const QString& taxYear)
{
    // False has two meanings: a row was already distributed, or the receipt had no refund rows.
    // The delete goes by receipt number and so takes all its rows together; the row in the refund
    // bill table stays.
    const auto rows = refundsOfReceipt(kind, recnum);
    if (anyDistributed(rows, taxYear))
        return false;
    if (!rows.empty())
        db::exec(QStringLiteral("DELETE FROM %1 WHERE RecNum = ?").arg(refundTable(kind)), {recnum});
    return !rows.empty();
}

} // namespace taxbill

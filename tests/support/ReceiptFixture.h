#pragma once
// Stored receipts for the receipt, void, reprint and query tests: a TCReceipt
// (or PCReceipt) row with the figures a test states and plain defaults for
// the rest (a live, undistributed receipt of nothing).

#include "core/Bodies.h"
#include "core/Money.h"
#include "db/Db.h"

#include <QDate>
#include <map>

namespace test {

struct Receipt {
    QString recnum = "202407150001";
    QString control = "00001001";
    QString billNo = "     1";
    QString scBillNo = "200001";
    int adjNo = 0;
    QString name = "TEST OWNER";
    QString map = "14-001-001";     // real estate only
    QDate rDate{2024, 7, 15};
    // Any money column: County, DCounty, ..., Payment1, CPerCapita, ..., Overage, Refund.
    std::map<QString, Money> amounts{};
    // CPayFlag, TPayFlag, SPayFlag, Pay1Flag.., LatePay1Flag.. (blank when not given).
    std::map<QString, QString> flags{};
    QString payor = "TEST PAYOR";
    QString checknum = "1234";
    QString cDisbNum = "      ", tDisbNum = "      ", sDisbNum = "      ";
    QDate vDate{};
    db::Fields columns{};   // anything else, or an override
};

inline QString receiptTable(TaxKind kind) { return kind == TaxKind::RealEstate ? "TCReceipt" : "PCReceipt"; }

inline db::Row receiptRow(const QString& recnum, TaxKind kind = TaxKind::RealEstate)
{
    return *db::selectOne(QStringLiteral("SELECT * FROM %1 WHERE Recnum = ?").arg(receiptTable(kind)), {recnum});
}

inline db::Row addReceipt(const Receipt& r, TaxKind kind = TaxKind::RealEstate)
{
    db::Fields f{{"Control", r.control}, {"BillNo", r.billNo}, {"SCBillNo", r.scBillNo}, {"AdjNo", r.adjNo},
                 {"Recnum", r.recnum}, {"Name", r.name}, {"RDate", db::dateParam(r.rDate)},
                 {"Payor", r.payor}, {"PAddr1", ""}, {"PAddr2", ""}, {"PCity", ""}, {"PState", ""}, {"PZipCode", ""},
                 {"PZipCode2", ""}, {"Checknum", r.checknum},
                 {"CDisbNum", r.cDisbNum}, {"TDisbNum", r.tDisbNum}, {"SDisbNum", r.sDisbNum},
                 {"RecnumCombined", r.recnum.left(8) + "00000001"}, {"VDate", db::dateParam(r.vDate)}};
    if (kind == TaxKind::RealEstate) {
        f.emplace_back("Map", r.map);
        f.emplace_back("MortgageCo", " ");
    }
    for (const auto& [column, value] : r.amounts)
        f.emplace_back(column, value.toVariant());
    for (const auto& [column, value] : r.flags)
        f.emplace_back(column, value);
    for (const auto& field : r.columns) {
        bool replaced = false;
        for (auto& [n, v] : f)
            if (n.compare(field.first, Qt::CaseInsensitive) == 0) {
                v = field.second;
                replaced = true;
            }
        if (!replaced)
            f.push_back(field);
    }
    db::insert(receiptTable(kind), f);
    return receiptRow(r.recnum, kind);
}

} // namespace test

#pragma once
// Stored real-estate receipts for the receipt, void, reprint and query tests:
// a TCReceipt row with the figures a test states and plain defaults for the
// rest (a live, undistributed receipt of nothing).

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
    QString map = "14-001-001";
    QDate rDate{2024, 7, 15};
    // Any money column: County, DCounty, PCounty, ..., Payment1, Overage, Refund.
    std::map<QString, Money> amounts{};
    // CPayFlag, TPayFlag, SPayFlag, Pay1Flag.., LatePay1Flag.. (blank when not given).
    std::map<QString, QString> flags{};
    QString payor = "TEST PAYOR";
    QString checknum = "1234";
    QString cDisbNum = "      ", tDisbNum = "      ", sDisbNum = "      ";
    QDate vDate{};
    db::Fields columns{};   // anything else, or an override
};

inline db::Row receiptRow(const QString& recnum)
{
    return *db::selectOne(QStringLiteral("SELECT * FROM TCReceipt WHERE Recnum = ?"), {recnum});
}

inline db::Row addReceipt(const Receipt& r)
{
    db::Fields f{{"Control", r.control}, {"BillNo", r.billNo}, {"SCBillNo", r.scBillNo}, {"AdjNo", r.adjNo},
                 {"Recnum", r.recnum}, {"Name", r.name}, {"Map", r.map}, {"RDate", db::dateParam(r.rDate)},
                 {"Payor", r.payor}, {"PAddr1", ""}, {"PAddr2", ""}, {"PCity", ""}, {"PState", ""}, {"PZipCode", ""},
                 {"PZipCode2", ""}, {"Checknum", r.checknum},
                 {"CDisbNum", r.cDisbNum}, {"TDisbNum", r.tDisbNum}, {"SDisbNum", r.sDisbNum},
                 {"RecnumCombined", r.recnum.left(8) + "00000001"}, {"MortgageCo", " "},
                 {"VDate", db::dateParam(r.vDate)}};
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
    db::insert("TCReceipt", f);
    return receiptRow(r.recnum);
}

} // namespace test

#pragma once
// Receipt and void rows of either tax kind for the receipts-for-deposit
// tests, written straight into the tables with only the figures a test
// states. A void is the copy the void window writes: every money column of
// the receipt negated, its texts and flags kept, the typed void date and the
// day it was made, and the receipt stamped with that day.

#include "core/Bodies.h"
#include "core/Money.h"
#include "db/Db.h"
#include "db/Schema.h"
#include "platform/PageSurface.h"
#include "reports/DepositPages.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <map>

namespace test::deposit {

struct Receipt {
    QString recnum;                   // yyyymmdd and a four-digit counter
    QDate rDate{};                    // invalid: the day of the receipt number
    QString billNo = test::billNo(1), scBillNo = "200001", control = "00001001";
    QString name = "TEST OWNER", map = "14-001-001";
    std::map<QString, Money> amounts{};   // any amount column: "County", "DCounty", "PSchool", "Overage", ...
    QString checknum = "1001";
    QString cPayFlag = " ", tPayFlag = " ", sPayFlag = " ";
    QString mortgageCo = " ";         // real estate only
    int adjNo = 0;
};

inline QString receiptTable(TaxKind k) { return k == TaxKind::RealEstate ? "TCReceipt" : "PCReceipt"; }
inline QString voidTable(TaxKind k) { return k == TaxKind::RealEstate ? "TCVoidReceipt" : "PCVoidReceipt"; }

inline void addReceipt(TaxKind kind, const Receipt& r)
{
    const QDate rDate = r.rDate.isValid() ? r.rDate : QDate::fromString(r.recnum.left(8), "yyyyMMdd");
    db::Fields f{{"Recnum", r.recnum},       {"RDate", db::dateParam(rDate)}, {"BillNo", r.billNo},
                 {"SCBillNo", r.scBillNo},   {"Control", r.control},          {"Name", r.name},
                 {"Checknum", r.checknum},   {"CPayFlag", r.cPayFlag},        {"TPayFlag", r.tPayFlag},
                 {"SPayFlag", r.sPayFlag},   {"AdjNo", r.adjNo}};
    if (kind == TaxKind::RealEstate) {
        db::put(f, "Map", r.map);
        db::put(f, "MortgageCo", r.mortgageCo);
    }
    for (const auto& [column, amount] : r.amounts)
        db::put(f, column, amount.toVariant());
    db::insert(receiptTable(kind), f);
}

// Voids the receipt: voidDate is the date typed, madeOn the system date.
inline void addVoid(TaxKind kind, const QString& recnum, const QDate& voidDate, const QDate& madeOn)
{
    const db::Row receipt = *db::selectOne("SELECT * FROM " + receiptTable(kind) + " WHERE Recnum = ?", {recnum});
    const db::TableDef* table = db::findTable(voidTable(kind));
    db::Fields f;
    for (int i = 0; i < receipt.record().count(); ++i) {
        const QString column = receipt.record().fieldName(i);
        const db::ColumnDef* def = table->column(column);
        if (!def || column.compare("VDate", Qt::CaseInsensitive) == 0)
            continue;
        const bool money = QString(def->type) == "NUMERIC";
        f.emplace_back(column, money ? (-receipt.money(column)).toVariant() : receipt.value(column));
    }
    db::put(f, "VDate", db::dateParam(voidDate));
    db::put(f, "SysDate", db::dateParam(madeOn));
    db::put(f, "Reason", "TEST VOID");
    db::insert(voidTable(kind), f);
    db::exec("UPDATE " + receiptTable(kind) + " SET VDate = ? WHERE Recnum = ?", {db::dateParam(madeOn), recnum});
}

// The heading of a test's pages: TESTVILLE, 01/05/2024 to 01/05/2024, bill order.
inline reports::deposit::Heading heading(TaxKind kind, const QString& municipalityKind)
{
    reports::deposit::Heading h;
    h.kind = kind;
    h.municipalityName = "TESTVILLE";
    h.municipalityKind = municipalityKind;
    h.orderCaption = reports::deposit::orderCaption(kind, "BILL");
    h.rangeStart = "01/05/2024";
    h.rangeEnd = "01/05/2024";
    h.captions = reports::deposit::taxCaptions(taxbill::SpecialTaxes{});
    return h;
}

// One text line of the rows and totals: Arial 8, not bold.
inline double lineHeight(printing::PageSurface& s)
{
    const printing::PrintFont was = s.font();
    s.setFont({"Arial", 8});
    const double h = s.textHeight();
    s.setFont(was);
    return h;
}

} // namespace test::deposit

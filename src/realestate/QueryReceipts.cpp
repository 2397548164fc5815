#include "realestate/QueryReceipts.h"

namespace re {

namespace {

struct SearchDef {
    const char* order;    // the listing's order
    const char* column;   // its sort column, compared with the column's own collation
};

SearchDef defOf(ReceiptSearch s)
{
    switch (s) {
    case ReceiptSearch::RecNum: return {"Recnum", "Recnum"};
    case ReceiptSearch::Date: return {"RDate, Recnum", "RDate"};
    case ReceiptSearch::Name: return {"Name, Control", "Name"};
    case ReceiptSearch::Control: return {"Control", "Control"};
    case ReceiptSearch::Map: return {"Map", "Map"};
    case ReceiptSearch::CTBill: return {"BillNo", "BillNo"};
    case ReceiptSearch::SCBill: return {"SCBillNo", "SCBillNo"};
    }
    return {"Recnum", "Recnum"};
}

const QString kTotal = QStringLiteral(
    "DCounty + DC2Face + DC1Face + DTwp + DS1Face + DS2Face + DS3Face + DS4Face + DS5Face + DSchool + DSch1Face + "
    "County + C2Face + C1Face + Twp + S1Face + S2Face + S3Face + S4Face + S5Face + School + Sch1Face + "
    "PCounty + PC2Face + PC1Face + PTwp + PS1Face + PS2Face + PS3Face + PS4Face + PS5Face + PSchool + PSch1Face");

} // namespace

std::vector<db::Row> listReceipts(ReceiptSearch search)
{
    // Names, maps, controls and bill numbers sort case-blind, as their columns compare.
    return db::select(QStringLiteral("SELECT Control, BillNo, SCBillNo, Name, Map, Recnum AS RecNum, RDate, %1 AS Total, VDate, "
                                     "CPayFlag, TPayFlag, SPayFlag, Pay1Flag, Pay2Flag, Pay3Flag FROM TCReceipt ORDER BY %2")
                          .arg(kTotal, QLatin1String(defOf(search).order)));
}

Placement placeReceipts(const FindCriterion& criterion, int rowCount)
{
    Placement p;
    if (rowCount <= 0)
        return p;
    // The rows before the first one at or after the value are those whose
    // sort column is below it (or missing, which sorts first).
    const QString column = QLatin1String(defOf(criterion.search).column);
    const int before = db::scalar(QStringLiteral("SELECT COUNT(*) FROM TCReceipt WHERE %1 < ? OR %1 IS NULL").arg(column),
                                  {criterion.value})
                           .toInt();
    p.found = before < rowCount;
    p.row = p.found ? before : rowCount - 1;
    return p;
}

} // namespace re

/*
 * Pairs a fixed SELECT for the tax kind with the sort keys of a search, leaving the running and
 * paging of the query to whoever receives the listing.
 */
#include "taxbill/QueryReceipts.h"

namespace taxbill {

namespace {

// Total adds the discount, face and penalty columns as stored, so a discount has to be negative to
// lower it: 100.00 with -2.00 gives 98.00.
const QString kColumns = QStringLiteral(
    "SELECT Control, BillNo, SCBillNo, Name, Map, Recnum AS RecNum, RDate, "
    "DCounty + DC2Face + DC1Face + DTwp + DS1Face + DS2Face + DS3Face + DS4Face + DS5Face + DSchool + DSch1Face + "
    "County + C2Face + C1Face + Twp + S1Face + S2Face + S3Face + S4Face + S5Face + School + Sch1Face + "
    "PCounty + PC2Face + PC1Face + PTwp + PS1Face + PS2Face + PS3Face + PS4Face + PS5Face + PSchool + PSch1Face AS Total, "
    "VDate, CPayFlag, TPayFlag, SPayFlag, Pay1Flag, Pay2Flag, Pay3Flag FROM TCReceipt");
const QString kPCColumns = QStringLiteral(
    "SELECT Control, BillNo, SCBillNo, Name, Recnum AS RecNum, RDate, "
    "DCPerCapita + DCOccupation + DTPerCapita + DTPerCapita2 + DTOccupation + DSPerCapita + DSOccupation + "
    "CPerCapita + COccupation + TPerCapita + TPerCapita2 + TOccupation + SPerCapita + SOccupation + "
    "PCPerCapita + PCOccupation + PTPerCapita + PTPerCapita2 + PTOccupation + PSPerCapita + PSOccupation AS Total, "
    "VDate, CPayFlag, TPayFlag, SPayFlag FROM PCReceipt");

QStringList keysOf(ReceiptSearch s)
{
    switch (s) {
    case ReceiptSearch::RecNum: return {"Recnum"};
    case ReceiptSearch::Date: return {"RDate", "Recnum"};
    case ReceiptSearch::Name: return {"Name", "Control", "Recnum"};
    case ReceiptSearch::Control: return {"Control", "Recnum"};
    case ReceiptSearch::Map: return {"Map", "Recnum"};
    case ReceiptSearch::CTBill: return {"BillNo", "Recnum"};
    case ReceiptSearch::SCBill: return {"SCBillNo", "Recnum"};
    }
    // Reached only by a value outside the enumeration, which then sorts by receipt number.
    return {"Recnum"};
}

} // namespace

// The kind picks the columns but not the keys: a Map search fits only the real-estate listing,
// since the per capita SELECT has no Map.
db::ListingOrder receiptListing(ReceiptSearch search, TaxKind kind)
{
    return {kind == TaxKind::PerCapita ? kPCColumns : kColumns, keysOf(search)};
}

} // namespace taxbill

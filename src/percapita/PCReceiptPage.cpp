/*
 * Turns a stored receipt row into the parts that the shared receipt layout draws.
 * PCReceiptSettings::load() reads the rates first; receiptAmountLines() then makes the table and
 * receiptGrandTotal() the payment, both through taxbill::receiptColumnPaid(). drawPCReceipt() puts
 * the parts together for one copy, and the two print functions repeat it, one on a surface it is
 * given and one through the shared print run.
 */
#include "percapita/PCReceiptPage.h"

#include "core/Clock.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "platform/PageSurface.h"

namespace pc {

namespace {

QString dollars(Money m) { return FormatRight(m, QLatin1String(mask::ReceiptDollars)); }

QString description(Body b, const QString& btFlag)
{
    if (b == Body::County)
        return QStringLiteral("COUNTY");
    if (b == Body::School)
        return QStringLiteral("SCHOOL");
    const QString word = taxbill::municipalityWord(btFlag).toUpper();
    return word.isEmpty() ? QStringLiteral("TWP/BORO/CITY") : word;
}

} // namespace

PCReceiptSettings PCReceiptSettings::load(const db::Row& municipality)
{
    PCReceiptSettings st;
    st.municipality = municipality;
    // The county's rates stand in the Millfile row of district 00, ward 0. Without that row the
    // two rates keep the 0 they are declared with.
    if (const auto county = db::selectOne(QStringLiteral("SELECT SPC, SMO FROM Millfile WHERE District = ? AND Ward = ?"), {"00", "0"})) {
        st.countyPerCapita = county->number("SPC");
        st.countyOccupation = county->number("SMO");
    }
    if (auto mill = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ?"),
                                  {municipality.text("District"), municipality.text("Ward")}))
        st.districtMill = *mill;
    return st;
}

double PCReceiptSettings::rate(int column) const
{
    // Columns 0 and 1 must not be read from the district's row: it has an SPC and an SMO of its
    // own, which would be printed as the county's rates. The column indexes kTaxColumns, so it
    // must be from 0 to kTaxColumnCount - 1.
    if (column == 0)
        return countyPerCapita;
    if (column == 1)
        return countyOccupation;
    return districtMill.number(QLatin1String(kTaxColumns[column].rate));
}

QString receiptBarcodeText(const QString& recnum) { return QStringLiteral("*(41") + recnum + QLatin1Char('*'); }

Columns receiptColumnAmounts(const db::Row& receipt)
{
    Columns paid{};
    for (int c = 0; c < kTaxColumnCount; ++c)
        paid[c] = taxbill::receiptColumnPaid(receipt, kTaxColumns[c].face);
    return paid;
}

Money receiptGrandTotal(const db::Row& receipt) { return bodyTotals(receiptColumnAmounts(receipt)).grand(); }

QString receiptBillNumber(const db::Row& receipt)
{
    Money countyAndMunicipalFaces;
    // Stopping at the first school column works because kTaxColumns lists the county and municipal
    // taxes before it. A county face of 5.00 gives BillNo; a receipt with nothing but a school
    // face of 5.00 gives SCBillNo.
    for (int c = 0; c < firstColumn(Body::School); ++c)
        countyAndMunicipalFaces += receipt.money(QLatin1String(kTaxColumns[c].face));
    return countyAndMunicipalFaces > Money() ? receipt.text("BillNo") : receipt.text("SCBillNo");
}

std::vector<taxbill::ReceiptAmountLine> receiptAmountLines(const db::Row& receipt, const PCReceiptSettings& st)
{
    std::vector<taxbill::ReceiptAmountLine> lines;
    for (int c = 0; c < kTaxColumnCount; ++c) {
        const TaxColumn& col = kTaxColumns[c];
        const QString flag = receipt.text(payFlagColumn(col.body));
        const QString face = QLatin1String(col.face);
        if (flag.trimmed().isEmpty() || receipt.money(face).isZero())
            continue;
        taxbill::ReceiptAmountLine l;
        l.year = st.districtMill.text("TaxYear");
        l.description = description(col.body, st.municipality.text("BTFlag"));
        l.rate = FormatRight(st.rate(c), QLatin1String(mask::PlainAmount7));
        l.face = dollars(receipt.money(face));
        // D fills the discount text and P the penalty text; with another flag both stay empty and
        // the line shows face and total.
        if (flag == QLatin1String("D"))
            l.discount = dollars(receipt.money(taxbill::discountColumn(col.face)));
        if (flag == QLatin1String("P"))
            l.penalty = dollars(receipt.money(taxbill::penaltyColumn(col.face)));
        l.total = dollars(taxbill::receiptColumnPaid(receipt, col.face));
        lines.push_back(std::move(l));
    }
    return lines;
}

void drawPCReceipt(printing::PageSurface& surface, const db::Row& receipt, const PCReceiptSettings& settings,
                   const taxbill::ReceiptForm& form, const QDate& printedOn)
{
    taxbill::ReceiptParts parts;
    parts.municipality = settings.municipality;
    parts.districtMill = settings.districtMill;
    parts.barcodeText = receiptBarcodeText(receipt.text("Recnum"));
    parts.tableTitle = QStringLiteral("PER CAPITA TAX PAYMENT - TAX YEAR ") + settings.districtMill.text("TaxYear");
    parts.rateHeading = QStringLiteral("RATE");
    parts.lines = receiptAmountLines(receipt, settings);
    parts.totalPayment = receiptGrandTotal(receipt);
    // The control number is printed behind the district, so district 12 and control 000345 read
    // 12-000345. Control and bill number come from the form, the other owner lines from the
    // municipality row.
    parts.ownerSide = {{QStringLiteral("Control #: ") + settings.municipality.text("District") + QLatin1Char('-') + form.control},
                       {QStringLiteral("Bill #: ") + form.billNo},
                       {},
                       {settings.municipality.text("Twpboro")},
                       {},
                       {}};
    taxbill::drawReceipt(surface, receipt, form, parts, printedOn);
}

void printPCReceiptCopies(printing::PageSurface& surface, int copies, const db::Row& receipt, const PCReceiptSettings& settings,
                          const taxbill::ReceiptForm& form, const QDate& printedOn)
{
    // Ending the document is left to this function, after the last copy, because drawPCReceipt()
    // neither starts a page nor ends the document.
    taxbill::drawReceiptCopies(surface, copies, [&](printing::PageSurface& s) { drawPCReceipt(s, receipt, settings, form, printedOn); });
    surface.endDoc();
}

taxbill::ReceiptPrintResult PrintPCReceipt(const taxbill::ReceiptForm& form, const db::Row& receipt, const db::Row& municipality)
{
    // Settings and date are fetched once, before the first copy, so the copies agree even when the
    // run passes midnight. The callback holds both by reference and may be called only until this
    // function returns.
    const PCReceiptSettings settings = PCReceiptSettings::load(municipality);
    const QDate today = Clock::today();
    return taxbill::printReceiptCopies(receipt.text("Recnum"),
                                  [&](printing::PageSurface& s) { drawPCReceipt(s, receipt, settings, form, today); });
}

} // namespace pc

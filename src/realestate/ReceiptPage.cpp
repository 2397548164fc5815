/*
 * Turns a stored receipt row into the parts of the shared receipt layout and hands them to
 * taxbill::drawReceipt. REReceiptSettings::load reads the rates, names and time frames first; the
 * line, total and installment functions then work from the receipt row and those settings without
 * further queries of their own. PrintREReceipt is the way in for a window and loads the settings
 * itself, while printREReceiptCopies draws on a surface given by the caller with settings already
 * loaded. Amounts come from the receipt row, and the owner, bill and assessment texts from the
 * form.
 */
#include "realestate/ReceiptPage.h"

#include "core/Clock.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "core/Procedures.h"
#include "core/Rounding.h"
#include "platform/PageSurface.h"
#include "taxbill/ReceiptPrint.h"
#include "taxbill/TaxColumns.h"
#include "taxbill/TaxNames.h"

#include <cmath>
#include <limits>

namespace re {

namespace {

// The order carries meaning: entries 0 to 8 are the county and municipal columns, 9 and 10 the
// school ones, and S1Face to S5Face stand at 4 to 8. receiptBillNumber and receiptAmountLines
// index by these positions, so a reordering here must be followed there. Each name is also the
// stem of the discount and penalty columns, as in "DCounty" and "PCounty".
const char* const kFaces[taxbill::kTaxColumnCount] = {"County", "C1Face", "C2Face", "Twp", "S1Face", "S2Face",
                                                      "S3Face", "S4Face", "S5Face", "School", "Sch1Face"};

bool isBlank(const QString& s) { return s.trimmed().isEmpty(); }

QString dollars(Money m) { return FormatRight(m, QLatin1String(mask::ReceiptDollars)); }

// The installment flags of one billing time frame, 1 to 3.
std::array<QString, 3> installmentFlags(const db::Row& r, TimeFrame frame)
{
    // Installment n stands at index n - 1; the column names depend on the frame, so the same
    // receipt can give different flags for another frame.
    return {r.text(installmentFlagColumn(frame, 1)), r.text(installmentFlagColumn(frame, 2)),
            r.text(installmentFlagColumn(frame, 3))};
}

// Reads an assessment box. Text that is no number, or a number outside the range of int, counts as
// 0 instead of stopping the print.
int wholeNumber(const QString& text)
{
    const std::optional<double> v = ParseNumber(text);
    if (!v)
        return 0;
    const std::int64_t n = ToWholeNumber(*v);
    // The range is tested on the 64-bit value, because after the narrowing to int an overflow
    // could no longer be seen.
    if (n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min())
        return 0;
    return int(n);
}

} // namespace

REReceiptSettings REReceiptSettings::load(const db::Row& municipality)
{
    REReceiptSettings st;
    st.municipality = municipality;
    const QString district = municipality.text("District");
    const QString ward = municipality.text("Ward");

    // The special taxes are looked up by the same District and Ward pair as the Millfile row
    // below, so names, mills and time frames belong to one municipality.
    const taxbill::SpecialTaxes taxes = taxbill::readSpecialTaxes(district, ward);
    st.countySMR = taxes.countySMR;
    st.countyS1MR = taxes.countyS1MR;
    st.countyS1TaxName = taxes.countyS1TaxName;
    st.specialNames = taxes.names;
    st.specialMills = taxes.mills;
    st.specialCount = taxes.count;

    if (auto mill = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ?"), {district, ward}))
        st.districtMill = *mill;

    // Slots 0, 1 and 2 are county, municipal and school. frame() uses the same mapping, so the two
    // must change together.
    for (Body b : kBodies)
        st.frames[b == Body::County ? 0 : b == Body::Twp ? 1 : 2] =
            timeFrameFromCode(st.districtMill.text(billingFrameColumn(b)));
    return st;
}

QString receiptBarcodeText(const QString& recnum) { return QStringLiteral("*(40") + recnum + QLatin1Char('*'); }

std::array<Money, taxbill::kTaxColumnCount> receiptColumnAmounts(const db::Row& receipt)
{
    std::array<Money, taxbill::kTaxColumnCount> paid{};
    for (int c = 0; c < taxbill::kTaxColumnCount; ++c)
        paid[c] = taxbill::receiptColumnPaid(receipt, kFaces[c]);
    return paid;
}

Money receiptGrandTotal(const db::Row& receipt)
{
    Money total;
    for (const char* face : kFaces)
        total += taxbill::receiptColumnPaid(receipt, face);
    return total;
}

// For columns adding up to 100.00 and an Overage of -0.50 this gives 99.50, while the printed
// total payment stays 100.00.
Money receiptAmountWithOverage(const db::Row& receipt) { return receiptGrandTotal(receipt) + receipt.money("Overage"); }

// Only face amounts decide, without discounts or penalties. The loop ends before index 9, so
// School and Sch1Face are left out: a receipt that paid nothing but school tax sums to zero and
// gets SCBillNo.
QString receiptBillNumber(const db::Row& receipt)
{
    Money countyAndMunicipalFaces;
    for (int c = 0; c < 9; ++c)
        countyAndMunicipalFaces += receipt.money(QLatin1String(kFaces[c]));
    return countyAndMunicipalFaces > Money() ? receipt.text("BillNo") : receipt.text("SCBillNo");
}

// Each body's lines hang on its pay flag; a blank flag leaves out the whole body, whatever its
// amounts are. The order of the add calls is the order on the page.
std::vector<taxbill::ReceiptAmountLine> receiptAmountLines(const db::Row& receipt, const REReceiptSettings& st)
{
    const QString year = st.districtMill.text("TaxYear");
    const QString millage = QLatin1String(mask::Millage);
    std::vector<taxbill::ReceiptAmountLine> lines;
    // Fills one line from the face column and its "D" and "P" relatives. For "Twp" with flag "D"
    // the discount is read from DTwp and the penalty stays empty; with "P" it is PTwp and the
    // discount stays empty. The total does not depend on the flag.
    auto add = [&](const char* face, const QString& description, double mills, const QString& flag, bool penaltyShown) {
        const QString f = QLatin1String(face);
        taxbill::ReceiptAmountLine l;
        l.year = year;
        l.description = description;
        l.rate = FormatRight(mills, millage);
        l.face = dollars(receipt.money(f));
        if (flag == QLatin1String("D"))
            l.discount = dollars(receipt.money("D" + f));
        if (flag == QLatin1String("P") || penaltyShown)
            l.penalty = dollars(receipt.money("P" + f));
        l.total = dollars(taxbill::receiptColumnPaid(receipt, face));
        lines.push_back(std::move(l));
    };

    const QString c = receipt.text("CPayFlag"), t = receipt.text("TPayFlag"), sf = receipt.text("SPayFlag");
    if (!isBlank(c)) {
        add("County", QStringLiteral("COUNTY"), st.countySMR, c, false);
        // The two county special taxes print when they have a rate, even if the receipt holds no
        // amount for them. The municipal lines below go by the amount instead.
        if (st.countyS1MR != 0)
            add("C1Face", st.countyS1TaxName, st.countyS1MR, c, false);
        if (st.specialMills[0] != 0)
            add("C2Face", st.specialNames[0], st.specialMills[0], c, false);
    }
    if (!isBlank(t)) {
        if (!receipt.money("Twp").isZero()) {
            const QString word = taxbill::municipalityWord(st.municipality.text("BTFlag")).toUpper();
            add("Twp", word.isEmpty() ? QStringLiteral("TWP/BORO/CITY") : word, st.districtMill.number("TMR"), t, false);
        }
        // The position in kFaces and the slot in the settings run in step: n = 1 takes kFaces[4],
        // "S1Face", with name and mills 1, and n = 5 takes kFaces[8], "S5Face". Slot 0 was used
        // above for C2Face.
        for (int n = 1; n <= 5; ++n) {
            const char* face = kFaces[3 + n];
            if (!receipt.money(QLatin1String(face)).isZero())
                add(face, st.specialNames[n], st.specialMills[n], t, false);
        }
    }
    if (!isBlank(sf)) {
        // A school paid by installments shows its penalty when one of the
        // installments of the school's own billing time frame took one.
        bool installmentPenalty = false;
        if (sf == QLatin1String("I"))
            for (const QString& f : installmentFlags(receipt, st.frame(Body::School)))
                installmentPenalty = installmentPenalty || f == QLatin1String("P");
        // With flag "I" neither the discount nor the penalty test in add matches, so
        // installmentPenalty is what brings the PSchool amount onto the line.
        add("School", QStringLiteral("SCHOOL"), st.districtMill.number("SMR"), sf, installmentPenalty);
        if (!receipt.money("Sch1Face").isZero())
            add("Sch1Face", st.districtMill.text("S1TaxName"), st.districtMill.number("S1MR"), sf, false);
    }
    return lines;
}

// Flags "F", blank, "P" give "Installment payments received. (Payment #1 paid at Face. Payment #3
// paid at Penalty.)". Flags other than F and P add no words.
QString receiptInstallmentLine(const db::Row& receipt, TimeFrame schoolFrame)
{
    if (receipt.text("SPayFlag") != QLatin1String("I"))
        return {};
    QString text = QStringLiteral("Installment payments received. (");
    const auto flags = installmentFlags(receipt, schoolFrame);
    for (int n = 1; n <= 3; ++n) {
        const QString& f = flags[n - 1];
        if (f == QLatin1String("F"))
            text += QStringLiteral("Payment #%1 paid at Face. ").arg(n);
        else if (f == QLatin1String("P"))
            text += QStringLiteral("Payment #%1 paid at Penalty. ").arg(n);
    }
    // Each sentence ends in a blank; trimming removes the last one so that the bracket closes
    // directly after the full stop.
    return text.trimmed() + QLatin1Char(')');
}

// Gathers everything that is particular to real estate into ReceiptParts, then leaves the drawing
// to the shared layout. It neither starts a page nor ends the document.
void drawREReceipt(printing::PageSurface& surface, const db::Row& receipt, const REReceiptSettings& settings,
                   const REReceiptForm& form, const QDate& printedOn)
{
    taxbill::ReceiptParts parts;
    parts.municipality = settings.municipality;
    parts.districtMill = settings.districtMill;
    parts.barcodeText = receiptBarcodeText(receipt.text("Recnum"));
    parts.tableTitle = QStringLiteral("REAL ESTATE TAX PAYMENT - TAX YEAR ") + settings.districtMill.text("TaxYear");
    parts.rateHeading = QStringLiteral("MILLS");
    parts.greyBars = true;
    parts.lines = receiptAmountLines(receipt, settings);
    parts.totalPayment = receiptGrandTotal(receipt);
    parts.installmentLine = receiptInstallmentLine(receipt, settings.frame(Body::School));

    // Bill, map, municipality, property and assessment beside the owner.
    parts.ownerSide = {{QStringLiteral("Control #: ") + settings.municipality.text("District") + QLatin1Char('-') + form.control,
                        QStringLiteral("Bill #: ") + form.billNo, 10550},
                       {QStringLiteral("Map #: ") + form.map},
                       {settings.municipality.text("Twpboro")},
                       {form.desc1},
                       {form.desc2},
                       {form.desc3},
                       {}};
    const int land = wholeNumber(form.assLand);
    const int impr = wholeNumber(form.assImpr);
    const QString count = QLatin1String(mask::Count15);
    // The sum is taken in 64 bits, since land and improvement can each be as large as an int holds
    // and would overflow when added as int.
    const std::pair<QString, std::int64_t> figures[] = {
        {QStringLiteral("Land:"), land}, {QStringLiteral("Impr:"), impr}, {QStringLiteral("Total:"), std::int64_t(land) + impr}};
    for (const auto& [caption, value] : figures)
        parts.ownerSide.push_back({caption, FormatRight(value, count), 9250});
    taxbill::drawReceipt(surface, receipt, form, parts, printedOn);
}

void printREReceiptCopies(printing::PageSurface& surface, int copies, const db::Row& receipt,
                          const REReceiptSettings& settings, const REReceiptForm& form, const QDate& printedOn)
{
    // The document is ended once, after the last copy; ending it inside the callback would close
    // it after the first.
    taxbill::drawReceiptCopies(surface, copies, [&](printing::PageSurface& s) { drawREReceipt(s, receipt, settings, form, printedOn); });
    surface.endDoc();
}

taxbill::ReceiptPrintResult PrintREReceipt(const REReceiptForm& form, const db::Row& receipt, const db::Row& municipality)
{
    const REReceiptSettings settings = REReceiptSettings::load(municipality);
    // The date is taken once, outside the callback, so that copies drawn across midnight still
    // carry the same date.
    const QDate today = Clock::today();
    return taxbill::printReceiptCopies(receipt.text("Recnum"),
                              [&](printing::PageSurface& s) { drawREReceipt(s, receipt, settings, form, today); });
}

} // namespace re

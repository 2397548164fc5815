#include "taxbill/PaymentInfo.h"

#include "core/Parse.h"
#include "core/Procedures.h"
#include "taxbill/PayText.h"
#include "taxbill/TaxColumns.h"

#include <array>
#include <vector>

namespace taxbill {

namespace {

const QString kBreak = QStringLiteral("\n\r");
const QString kIndent = QStringLiteral("          ");

QString municipalityWord(const db::Row& municipality)
{
    const QString bt = municipality.text("BTFlag");
    return bt == "T" ? QStringLiteral("TOWNSHIP") : bt == "B" ? QStringLiteral("BOROUGH") : bt == "C" ? QStringLiteral("CITY") : QString();
}

QString flagOf(const db::Row& row, const QString& column) { return row.text(column); }
bool carries(const db::Row& receipt, const QString& flagColumn) { return !receipt.text(flagColumn).trimmed().isEmpty(); }

QString periodWord(const QString& flag)
{
    return flag == "D" ? QStringLiteral("DISCOUNT") : flag == "P" ? QStringLiteral("PENALTY") : QStringLiteral("FACE");
}

bool isPeriodFlag(const QString& flag) { return flag == "D" || flag == "F" || flag == "P"; }

void exoneration(QString& text, const QString& sentence) { text += sentence + kBreak + kBreak; }

// Appends one payment as a sentence, three indented lines and a blank line. It does not touch the
// total, so each caller adds the amount itself.
void paragraph(QString& text, const QString& sentence, const db::Row& receipt, Money amount, const QString& checkLabel = QStringLiteral(" - Check #: "))
{
    text += sentence + kBreak;
    text += kIndent + QStringLiteral("Paid By: ") + receipt.text("Payor") + kBreak;
    text += kIndent + QStringLiteral("Receipt #: ") + receipt.text("Recnum") + checkLabel + receipt.text("Checknum") + kBreak;
    text += kIndent + QStringLiteral("Date Credited: ") + FormatDate(receipt.date("RDate")) + QStringLiteral(" - Amount Paid: ")
            + dollarsNoLeadingZero(amount) + kBreak;
    text += kBreak;
}

// The last receipt of a selection that carries a body.
const db::Row* settling(const std::vector<db::Row>& receipts, const QString& flagColumn)
{
    const db::Row* last = nullptr;
    for (const db::Row& r : receipts)
        if (carries(r, flagColumn))
            last = &r;
    return last;
}

// The receipts that settled a body, in Recnum order: the settling receipt
// and, before it, receipts that paid other columns of the body in full (the
// township part and the street-light part of district 39 are paid on
// receipts of their own). A receipt paying a column that a later one paid
// too, or paying by installments, ends the search.
std::vector<const db::Row*> settlingParts(const std::vector<db::Row>& receipts, const QString& flagColumn, int first, int count)
{
    std::vector<const db::Row*> parts;
    std::array<bool, kTaxColumnCount> paid{};
    // Runs from the newest receipt back. Example: receipt 1 pays Twp and receipt 2 pays S1Face; 2
    // is taken first, 1 shares no column with it and goes in front, giving 1, 2. Had receipt 2
    // paid Twp as well, the search would stop at 1 and return only 2.
    for (auto r = receipts.rbegin(); r != receipts.rend(); ++r) {
        if (!carries(*r, flagColumn))
            continue;
        // The newest receipt is taken whatever its flag; only the ones before it must show D, F or
        // P.
        if (!parts.empty() && !isPeriodFlag(flagOf(*r, flagColumn)))
            break;
        std::array<bool, kTaxColumnCount> columns{};
        for (int c = first; c < first + count; ++c) {
            columns[c] = !r->money(QLatin1String(kTaxColumns[c].face)).isZero();
            if (columns[c] && paid[c])
                return parts;
        }
        for (int c = first; c < first + count; ++c)
            paid[c] = paid[c] || columns[c];
        // Inserting at the front turns the backward walk into Recnum order, so the caller finds
        // the settling receipt at back().
        parts.insert(parts.begin(), &*r);
    }
    return parts;
}

Money sumColumns(const db::Row& r, int first, int count)
{
    Money m;
    for (int c = first; c < first + count; ++c) {
        const char* face = kTaxColumns[c].face;
        // The discount is added as stored, so it has to be negative to lower the sum: face 100.00,
        // discount -2.00 and penalty 0.00 give 98.00.
        m += r.money(QLatin1String(face)) + r.money(discountColumn(face)) + r.money(penaltyColumn(face));
    }
    return m;
}

std::vector<db::Row> liveReceipts(const char* billColumn, const db::Row& bill)
{
    // The outer join leaves v.Recnum null where a receipt has no void record, and keeping just
    // those rows drops the voided ones. The column name is pasted into the SQL, so it must be a
    // constant of the code; the values are bound. The ascending Recnum order is what settling and
    // settlingParts depend on.
    return db::select(QStringLiteral("SELECT r.* FROM TCReceipt r LEFT OUTER JOIN TCVoidReceipt v ON r.Recnum = v.Recnum "
                                     "WHERE r.%1 = ? AND r.Control = ? AND v.Recnum IS NULL ORDER BY r.Recnum")
                          .arg(QLatin1String(billColumn)),
                      {bill.text(QLatin1String(billColumn)), bill.text("Control")});
}

} // namespace

QString BuildREPaymentInfo(const db::Row& bill, const db::Row& municipality)
{
    QString text;
    Money total;
    const QString word = municipalityWord(municipality);
    const QString cFlag = flagOf(bill, "CPayFlag"), tFlag = flagOf(bill, "TPayFlag"), sFlag = flagOf(bill, "SPayFlag");

    QStringList specialNames;
    // The TaxKey order ties names to columns: the first row names S1Face, the second S2Face. With
    // fewer rows than columns, value() later yields an empty name instead of failing.
    for (const db::Row& r : db::select(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"),
                                       {municipality.text("District"), municipality.text("Ward")}))
        specialNames << ProperCase(r.text("Desc1")).trimmed();

    // The county and municipal receipts, selected whenever either flag says
    // something was paid (installments included).
    std::vector<db::Row> receipts;
    if (isPeriodFlag(cFlag) || cFlag == "I" || isPeriodFlag(tFlag) || tFlag == "I")
        receipts = liveReceipts("BillNo", bill);

    if (cFlag == "X") {
        exoneration(text, QStringLiteral("The COUNTY portion of this bill has been exonerated."));
    } else if (isPeriodFlag(cFlag)) {
        // A flag without a live receipt behind it writes nothing and adds nothing.
        if (const db::Row* r = settling(receipts, "CPayFlag")) {
            const Money amount = sumColumns(*r, 0, 3);
            if (!(r->money("County") + r->money("C1Face") + r->money("C2Face")).isZero())
                paragraph(text, QStringLiteral("The COUNTY portion of this bill has been paid in full at %1.").arg(periodWord(cFlag)), *r, amount);
            total += amount;
        }
    }

    if (tFlag == "X") {
        exoneration(text, QStringLiteral("The %1 portion of this bill has been exonerated.").arg(word));
    } else if (isPeriodFlag(tFlag)) {
        const std::vector<const db::Row*> parts = settlingParts(receipts, "TPayFlag", 3, 6);
        for (const db::Row* r : parts) {
            // The bill's flag is the period of the part that settled it; an earlier part keeps its own.
            const QString period = r == parts.back() ? tFlag : flagOf(*r, "TPayFlag");
            const QString tail = QStringLiteral(" portion of this bill has been paid in full at %1.").arg(periodWord(period));
            if (!r->money("Twp").isZero())
                paragraph(text, QStringLiteral("The ") + word + tail, *r, sumColumns(*r, 3, 1));
            // Columns 3 to 8 are Twp and then S1Face to S5Face, so special tax k sits in column 3
            // + k: S2Face is column 5 and takes the second name.
            for (int k = 1; k <= 5; ++k)
                if (!r->money(QStringLiteral("S%1Face").arg(k)).isZero())
                    paragraph(text, QStringLiteral("The ") + specialNames.value(k - 1) + tail, *r, sumColumns(*r, 3 + k, 1));
            // Added once per receipt for all six columns; settlingParts returns no two receipts
            // with a face in the same column, so no face is counted twice.
            total += sumColumns(*r, 3, 6);
        }
    }

    std::vector<db::Row> schoolReceipts;
    if (isPeriodFlag(sFlag) || sFlag == "I")
        schoolReceipts = liveReceipts("SCBillNo", bill);
    if (sFlag == "X") {
        exoneration(text, QStringLiteral("The SCHOOL portion of this bill has been exonerated."));
    } else if (isPeriodFlag(sFlag)) {
        if (const db::Row* r = settling(schoolReceipts, "SPayFlag")) {
            const Money amount = sumColumns(*r, 9, 2);
            paragraph(text, QStringLiteral("The SCHOOL portion of this bill has been paid in full at %1.").arg(periodWord(sFlag)), *r, amount);
            total += amount;
        }
    }

    // Early installments: receipts that paid them for the municipality, or
    // for the county alone when the municipality does not pay by installments.
    if (cFlag == "I" || tFlag == "I") {
        for (const db::Row& r : receipts) {
            const bool twp = flagOf(r, "TPayFlag") == "I";
            if (!twp && flagOf(r, "CPayFlag") != "I")
                continue;
            const QString who = twp ? word : QStringLiteral("COUNTY");
            for (int k = 1; k <= 3; ++k) {
                const QString flag = flagOf(r, QStringLiteral("Pay%1Flag").arg(k));
                if (flag != "F" && flag != "P")
                    continue;
                Money amount = r.money(QStringLiteral("Payment%1").arg(k));
                // The penalty part counts only at P: Payment1 of 50.00 with PenPayment1 of 5.00
                // gives 55.00 at P and 50.00 at F.
                if (flag == "P")
                    amount += r.money(QStringLiteral("PenPayment%1").arg(k));
                paragraph(text, QStringLiteral("The %1 PAYMENT #%2 portion of this bill has been paid at %3.").arg(who).arg(k).arg(periodWord(flag)), r, amount);
                total += amount;
            }
        }
    }

    // Late installments of the school.
    if (sFlag == "I") {
        for (const db::Row& r : schoolReceipts) {
            if (flagOf(r, "SPayFlag") != "I")
                continue;
            for (int k = 1; k <= 3; ++k) {
                const QString flag = flagOf(r, QStringLiteral("LatePay%1Flag").arg(k));
                if (flag != "F" && flag != "P")
                    continue;
                Money amount = r.money(QStringLiteral("LatePayment%1").arg(k));
                if (flag == "P")
                    amount += r.money(QStringLiteral("LatePenPayment%1").arg(k));
                paragraph(text, QStringLiteral("The SCHOOL PAYMENT #%1 portion of this bill has been paid at %2.").arg(k).arg(periodWord(flag)), r, amount);
                total += amount;
            }
        }
    }

    if (text.isEmpty())
        return text;
    return text + QStringLiteral("TOTAL PAID: ") + dollarsNoLeadingZero(total);
}

QString BuildPCPaymentInfo(const db::Row& bill, const db::Row& municipality)
{
    QString text;
    Money total;
    const QString word = municipalityWord(municipality);
    const QString cFlag = flagOf(bill, "CPayFlag"), tFlag = flagOf(bill, "TPayFlag"), sFlag = flagOf(bill, "SPayFlag");
    // Face columns by body index: 0 county, 1 municipality, 2 school. Discount and penalty names
    // are formed with a D or P in front, so TPerCapita2 also brings in DTPerCapita2 and
    // PTPerCapita2.
    const QStringList columns[kBodyCount] = {
        {"CPerCapita", "COccupation"}, {"TPerCapita", "TPerCapita2", "TOccupation"}, {"SPerCapita", "SOccupation"}};
    auto bodyAmount = [&](const db::Row& r, int b) {
        Money m;
        for (const QString& c : columns[b])
            m += r.money(c) + r.money("D" + c) + r.money("P" + c);
        return m;
    };
    // Writes into text and total by reference, so the order of the three calls is the order of the
    // paragraphs. Flags other than X, D, F and P produce nothing.
    auto describe = [&](const QString& flag, const QString& name, const std::vector<db::Row>& receipts, const char* flagColumn,
                        int b, const QString& checkLabel) {
        if (flag == "X") {
            exoneration(text, QStringLiteral("The %1 portion of this bill has been exonerated.").arg(name));
        } else if (isPeriodFlag(flag)) {
            if (const db::Row* r = settling(receipts, QLatin1String(flagColumn))) {
                const Money amount = bodyAmount(*r, b);
                paragraph(text, QStringLiteral("The %1 portion of this bill has been paid in full at %2.").arg(name, periodWord(flag)), *r, amount, checkLabel);
                total += amount;
            }
        }
    };

    std::vector<db::Row> receipts;
    if (isPeriodFlag(cFlag) || isPeriodFlag(tFlag))
        receipts = db::select(QStringLiteral("SELECT * FROM PCReceipt WHERE BillNo = ? AND Control = ? ORDER BY BillNo, Recnum"),
                              {bill.text("BillNo"), bill.text("Control")});
    describe(cFlag, QStringLiteral("COUNTY"), receipts, "CPayFlag", 0, QStringLiteral(" - Check #: "));
    describe(tFlag, word, receipts, "TPayFlag", 1, QStringLiteral(" - Check #: "));
    // Reuses the vector the first two calls have finished with. When the school has no D, F or P
    // flag the old rows stay in it, but describe then does not look at them.
    if (isPeriodFlag(sFlag))
        receipts = db::select(QStringLiteral("SELECT * FROM PCReceipt WHERE SCBillNo = ? AND Control = ? ORDER BY SCBillNo, Recnum"),
                              {bill.text("SCBillNo"), bill.text("Control")});
    // The school paragraph at face has always shown its check number right after the colon.
    describe(sFlag, QStringLiteral("SCHOOL"), receipts, "SPayFlag", 2, sFlag == "F" ? QStringLiteral(" - Check #:") : QStringLiteral(" - Check #: "));

    if (text.isEmpty())
        return text;
    return text + QStringLiteral("TOTAL PAID: ") + dollarsNoLeadingZero(total);
}

} // namespace taxbill

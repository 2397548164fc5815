#include "intake/MortgageRun.h"

#include "core/FixedText.h"
#include "core/Windows1252.h"
#include "taxbill/PaymentAcceptance.h"
#include "taxbill/TaxColumns.h"

namespace intake {

namespace {

// The tax columns a file of the body pays, as a range of kTaxColumns.
std::pair<int, int> columnsOf(MortgageBody body)
{
    if (body == MortgageBody::Township)
        return {taxbill::firstColumn(Body::County), taxbill::firstColumn(Body::Twp) + taxbill::columnCount(Body::Twp)};
    return {taxbill::firstColumn(Body::School), taxbill::firstColumn(Body::School) + taxbill::columnCount(Body::School)};
}

taxbill::Period periodOf(QChar payCode)
{
    return payCode == u'D' ? taxbill::Period::Discount : payCode == u'P' ? taxbill::Period::Penalty : taxbill::Period::Face;
}

QString paidReason(const QString& flag)
{
    if (flag == QLatin1String("D") || flag == QLatin1String("F") || flag == QLatin1String("P"))
        return kAlreadyPaidReason;
    if (flag == QLatin1String("I"))
        return kInstallmentsReason;
    if (flag == QLatin1String("X"))
        return kExoneratedReason;
    return {};
}

// The receipt of an accepted record, through the counter payment's writes.
QString post(const ServicerRecord& record, const taxbill::FoundBill& bill, const MortgageAmounts& amounts,
             const MortgageRunInput& input, const QString& checknum)
{
    const bool township = input.body == MortgageBody::Township;
    taxbill::PaymentEntry entry;
    entry.master = bill.master;
    entry.version = bill.version;
    entry.selection.bodyTicked =
        township ? std::array<bool, kBodyCount>{true, true, false} : std::array<bool, kBodyCount>{false, false, true};

    taxbill::PaymentPlan plan;
    const QString code(record.payCode);
    const QString blank = QStringLiteral(" ");
    // A Township file takes the county's money too, so the county's flag is
    // set with the municipality's: the distribution hands it to the county,
    // and the counter does not take it a second time.
    plan.flags.body =
        township ? std::array<QString, kBodyCount>{code, code, blank} : std::array<QString, kBodyCount>{blank, blank, code};
    const auto [first, end] = columnsOf(input.body);
    for (int c = first; c < end; ++c) {
        plan.amounts.face[c] = bill.version.money(QLatin1String(taxbill::kTaxColumns[c].face));
        plan.amounts.discount[c] = amounts.discount[c];
        plan.amounts.penalty[c] = amounts.penalty[c];
    }

    // The texts on one line, as the counter's boxes hold them (oneLineText):
    // a master stored with a line break or tab never breaks a printed row.
    // The control number is the bill's key and is copied as the bill holds
    // it, as the counter copies it, so the receipt still names its bill.
    taxbill::ReceiptHeader h;
    h.control = bill.version.text("Control");
    h.map = oneLineText(bill.version.text("Map")).trimmed();
    h.name = oneLineText(bill.address.text("Name")).trimmed();
    h.adjNo = bill.adjusted ? int(bill.version.integer("AdjNo")) : 0;
    h.credited = input.received;
    h.payor = oneLineText(record.payor).trimmed();
    // The file carries no payor address: blanks to the columns' widths.
    h.addr1 = QString(50, u' ');
    h.addr2 = QString(50, u' ');
    h.city = QString(25, u' ');
    h.state = QString(2, u' ');
    h.zip = QString(5, u' ');
    h.checknum = checknum;
    h.mortgageCo = QStringLiteral("M");
    return taxbill::writePayment(entry, plan, h, Money(), Money(), input.postingDate).recnum;
}

RejectedRecord rejectedLine(const ServicerRecord& record, const taxbill::FoundBill& bill, bool farets, const QString& reason)
{
    const bool hasBill = bill.outcome != taxbill::FoundBill::Outcome::NotOnFile;
    return {hasBill ? bill.master.text("Map") : farets ? record.map : record.control, record.billNo.trimmed(), record.amount,
            hasBill ? bill.master.text("Name") : record.payor, reason};
}

} // namespace

QStringList allReasons()
{
    return {kInvalidMapReason,    kInvalidControlReason, kNoSuchBillReason,    kAlreadyPaidReason,
            kInstallmentsReason,  kExoneratedReason,     kAmountsDifferReason, kIntegrityReason};
}

MortgageAmounts mortgageAmountsDue(const db::Row& version, MortgageBody body, QChar payCode)
{
    MortgageAmounts a;
    const taxbill::Period period = periodOf(payCode);
    const auto [first, end] = columnsOf(body);
    for (int c = first; c < end; ++c) {
        const Money face = version.money(QLatin1String(taxbill::kTaxColumns[c].face));
        a.due[c] = taxbill::fieldAmount(version, c, period);
        if (period == taxbill::Period::Discount)
            a.discount[c] = a.due[c] - face;
        else if (period == taxbill::Period::Penalty)
            a.penalty[c] = a.due[c] - face;
    }
    const taxbill::BodyTotals totals = taxbill::bodyTotals(a.due);
    a.countyTotal = totals.county;
    a.twpTotal = totals.twp;
    a.schoolTotal = totals.school;
    a.total = body == MortgageBody::Township ? totals.county + totals.twp : totals.school;
    return a;
}

QString refusalOf(const ServicerRecord& record, const taxbill::FoundBill& bill, MortgageBody body, bool farets,
                  const MortgageAmounts& amounts)
{
    if (bill.outcome == taxbill::FoundBill::Outcome::NotOnFile)
        return kNoSuchBillReason;
    if (bill.outcome == taxbill::FoundBill::Outcome::IntegrityError)
        return kIntegrityReason;

    if (farets) {
        if (record.map.left(15).trimmed() != bill.version.text("Map").trimmed().left(15).trimmed())
            return kInvalidMapReason;
    } else if (record.control != bill.version.text("Control")
               && record.control != FormatRight(record.billNo, QString::fromLatin1(mask::EightDigits))) {
        return kInvalidControlReason;
    }

    const QStringList flags = body == MortgageBody::Township ? QStringList{"TPayFlag", "CPayFlag"} : QStringList{"SPayFlag"};
    for (const QString& column : flags)
        if (const QString reason = paidReason(bill.master.text(column)); !reason.isEmpty())
            return reason;

    if (record.amount != amounts.total.roundedToCents())
        return kAmountsDifferReason;
    return {};
}

MortgageOutcome runMortgagePayments(const MortgageRunInput& input, const std::function<void(const RecordShown&)>& shown)
{
    MortgageOutcome out;
    out.checknum = input.checknum.trimmed().isEmpty() ? kMortgageCheckNumber : input.checknum;
    const bool school = input.body == MortgageBody::School;

    db::Transaction tx;
    for (const ServicerRecord& record : input.records) {
        // Read afresh for each record: an earlier record of the run may have paid the bill.
        const taxbill::FoundBill bill = taxbill::findBill(record.billNo, school);
        const MortgageAmounts amounts = bill.outcome == taxbill::FoundBill::Outcome::Found
                                            ? mortgageAmountsDue(bill.version, input.body, record.payCode)
                                            : MortgageAmounts{};
        const QString reason = refusalOf(record, bill, input.body, input.farets, amounts);
        if (reason.isEmpty()) {
            const QString recnum = post(record, bill, amounts, input, out.checknum);
            if (out.firstRecnum.isEmpty())
                out.firstRecnum = recnum;
            out.lastRecnum = recnum;
            ++out.posted;
        } else {
            out.rejected.push_back(rejectedLine(record, bill, input.farets, reason));
            out.errorTotal += record.amount;
        }
        if (shown)
            shown({record, bill, amounts, reason});
    }
    tx.commit();
    return out;
}

} // namespace intake

/*
 * Picks the per capita bills of a run out of PCMaster, fills a PCBill for each and has its pages
 * drawn. runPCBills drives it: the statement from pcSelection gives the rows in order, and each
 * row gets its current version, address and dates before the tests that may skip it. The paid
 * marks must be on the bill before pcUnpaidTotal is asked, since that sum leaves out the bodies
 * marked paid. The helpers for the printed name and the POSTNET text work only on what they are
 * handed and read no tables.
 */
#include "billing/PCBills.h"

#include "billing/PCBillPage.h"
#include "platform/PageSurface.h"
#include "taxbill/AmountsDue.h"
#include "taxbill/Installation.h"

namespace billing {

std::optional<PCBillInstallation> PCBillInstallation::load(QString* missing)
{
    const std::optional<taxbill::Installation> inst = taxbill::Installation::load(missing);
    if (!inst)
        return std::nullopt;
    PCBillInstallation in;
    in.district = inst->districtRow();
    in.municipality = inst->twpboro();
    in.millage = inst->millfile();
    const db::Row& county = inst->countyMillfile();
    in.countyOccupationRate = county.number("SMO");
    in.countyPerCapitaRate = county.number("SPC");
    in.countyDiscount = county.number("PCSD");
    in.countyPenalty = county.number("PCSP");
    return in;
}

QString PCBillInstallation::municipalityName() const { return municipality.text("Twpboro").left(30); }

QString pcSelection(PCOrder order, TimeFrame frame, bool ascending, bool secondNotice)
{
    const QString bill = frame == TimeFrame::Early ? QStringLiteral("BillNo") : QStringLiteral("SCBillNo");
    const QString dir = ascending ? QString() : QStringLiteral(" DESC");
    // DESC binds to one column in SQL, so it is repeated on each: descending zip order reads
    // "ZipCode DESC, ZipCode2 DESC, BillNo DESC". The bill number comes last to settle the order
    // within one zip code.
    const QString orderBy = order == PCOrder::BillNo
        ? bill + dir
        : QStringLiteral("ZipCode%1, ZipCode2%1, %2%1").arg(dir, bill);
    // A coarse filter: one blank flag lets the row through, even that of a body not billed in this
    // run. hasUnpaidBody narrows it down bill by bill.
    const QString where = secondNotice ? QStringLiteral(" WHERE (CPayFlag = ' ' OR TPayFlag = ' ' OR SPayFlag = ' ')") : QString();
    return QStringLiteral("SELECT * FROM PCMaster%1 ORDER BY %2").arg(where, orderBy);
}

PrintedDates pcBillDates(const db::Row& millage, const db::Row& version, TimeFrame frame)
{
    PrintedDates d = calendarDates(millage, frame);
    const char* column = frame == TimeFrame::Early ? "CTIntDate" : "SCIntDate";
    // An interim date replaces just the five dates set below; the other fields keep what
    // calendarDates gave them.
    if (hasInterimDate(version, column)) {
        const QDate interim = version.date(column);
        const taxbill::PeriodDates p = taxbill::interimDates(interim);
        d.mail = interim;
        d.discountEnd = p.lastDiscount;
        d.faceStart = p.firstFace;
        d.faceEnd = p.lastFace;
        d.penaltyStart = p.firstPenalty;
    }
    return d;
}

namespace {

Money faceSum(const db::Row& version, Body b)
{
    switch (b) {
    case Body::County: return version.money("CPerCapita") + version.money("COccupation");
    case Body::Twp: return version.money("TPerCapita") + version.money("TPerCapita2") + version.money("TOccupation");
    case Body::School: return version.money("SPerCapita") + version.money("SOccupation");
    }
    return {};
}

bool paidFlag(const db::Row& master, Body b) { return !master.text(payFlagColumn(b)).trimmed().isEmpty(); }

// Reads the flags from the master row, not through PCBill::paid, because the run sets the paid
// marks only after this test has passed. A billed body with a face sum of 0 does not count as
// unpaid.
bool hasUnpaidBody(const PCBill& bill)
{
    for (Body b : kBodies)
        if (!paidFlag(bill.master, b) && bill.bodies.of(b) && faceSum(bill.version, b) > Money())
            return true;
    return false;
}

} // namespace

// On a first notice the paid marks are all false, so paid bodies count too. With the county at 10
// and paid, and the township at 5, a first notice gives 15 and a second notice 5.
Money pcUnpaidTotal(const PCBill& bill)
{
    Money total;
    for (Body b : kBodies)
        if (bill.bodies.of(b) && !bill.paid(b))
            total += faceSum(bill.version, b);
    return total;
}

QString buildTaxpayerName(const db::Row& address)
{
    QString name = address.text("Prefix").trimmed();
    for (const char* part : {"FName", "MName", "LName", "Suffix"}) {
        const QString p = address.text(part).trimmed();
        // Without a prefix the first part gets a leading blank, " ANN", which the trim of the next
        // pass or of the return takes off.
        if (!p.isEmpty())
            name = (name.trimmed() + QLatin1Char(' ') + p).left(50);
    }
    // The second cut is needed because capitals can be longer than the text they come from: "ß"
    // becomes "SS".
    return name.trimmed().toUpper().left(50);
}

int postnetCorrectionDigit(const QString& zipText)
{
    int sum = 0;
    for (QChar c : zipText)
        if (c.isDigit())
            sum += c.digitValue();
    // The outer remainder turns a 10 into 0. A digit sum of 23 gives 7, a sum of 20 gives 0.
    return (10 - sum % 10) % 10;
}

QString postnetBarText(const QString& zipCode, const QString& zipCode2)
{
    const QString zip = zipCode2.trimmed().isEmpty() ? zipCode : zipCode + zipCode2;
    int digits = 0;
    for (QChar c : zip)
        digits += c.isDigit() ? 1 : 0;
    if (digits != 5 && digits != 9)
        return {};
    // For "15001" with a blank extension the digits sum to 7, the correction digit is 3 and the
    // text is "/150013/".
    return QLatin1Char('/') + zip + QString::number(postnetCorrectionDigit(zip)) + QLatin1Char('/');
}

PCRunResult runPCBills(printing::PageSurface& surface, const PCBillInstallation& in, const PCRunOptions& o,
                       const std::function<void(const PCBill&)>& progress)
{
    PCRunResult result;
    const QString countyName = db::scalar(QStringLiteral("SELECT County FROM tbl_County")).toString().left(30);
    const std::vector<db::Row> bills = db::select(pcSelection(o.order, o.frame, o.ascending, o.secondNotice));
    if (bills.empty()) {
        result.outcome = PCRunOutcome::NoBills;
        return result;
    }
    // The start bill is a place in the order: the run begins there.
    const char* numberColumn = o.frame == TimeFrame::Early ? "BillNo" : "SCBillNo";
    size_t first = 0;
    if (!o.startBill.trimmed().isEmpty()) {
        // Compared as trimmed text, not as numbers, so leading zeros matter; the first match in
        // the run's order is the start.
        while (first < bills.size() && bills[first].text(numberColumn).trimmed() != o.startBill.trimmed())
            ++first;
        if (first == bills.size()) {
            result.outcome = PCRunOutcome::StartNotFound;
            return result;
        }
    }
    // Numbering starts at the row's place in the whole selection, counted from 0: a run that
    // starts at the fourth row begins with 3. It moves on only with a printed bill, so skipped
    // bills leave no gaps.
    result.sequenceNo = std::int32_t(first);
    const BodiesBilled bodies = bodiesBilled(in.millage, o.frame);
    if (!bodies.any()) {
        result.outcome = PCRunOutcome::NoBodies;
        return result;
    }

    // The limit counts printed bills, not rows read, so a skipped bill does not use up a mailer.
    for (size_t i = first; i < bills.size() && result.printed < o.mailers; ++i) {
        PCBill bill;
        bill.in = in;
        bill.frame = o.frame;
        bill.order = o.order;
        bill.bodies = bodies;
        bill.secondNotice = o.secondNotice;
        bill.master = bills[i];
        bill.countyName = countyName;
        const db::CurrentRow version = db::currentBillVersion(TaxKind::PerCapita, bill.master);
        // The address is looked up only once the version is found, so the error reported below is
        // that of the first lookup that failed.
        const db::CurrentRow address = version.ok() ? db::currentAddress(TaxKind::PerCapita, bill.master) : db::CurrentRow{};
        if (!version.ok() || !address.ok()) {
            result.outcome = PCRunOutcome::Integrity;
            result.error = version.ok() ? address.error : version.error;
            result.bill = bill.master;
            return result;
        }
        bill.version = *version.row;
        bill.address = *address.row;
        bill.dates = pcBillDates(in.millage, bill.version, o.frame);

        if (o.secondNotice) {
            if (!hasUnpaidBody(bill))
                continue;
            bill.countyPaid = paidFlag(bill.master, Body::County);
            bill.twpPaid = paidFlag(bill.master, Body::Twp);
            bill.schoolPaid = paidFlag(bill.master, Body::School);
        }
        if (o.lateBillingRun && !lateBillingPrints(TaxKind::PerCapita, bill.master, bill.billNo(), bill.address))
            continue;
        if (pcUnpaidTotal(bill).isZero())
            continue;

        bill.sequenceNo = result.sequenceNo;
        if (progress)
            progress(bill);
        if (o.mailingPages) {
            drawMailingAddressPage(surface, bill);
            surface.newPage();
        }
        drawPCBillPage(surface, bill);
        surface.newPage();
        ++result.printed;
        ++result.sequenceNo;
    }
    return result;
}

} // namespace billing

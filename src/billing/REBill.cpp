/*
 * Reads the data of a real-estate bill and settles its numbers and dates, without drawing
 * anything. REBillInstallation::load collects the rates and special taxes once, and findREBill
 * copies them into each bill it looks up. The lookup runs in a fixed order: master row, bodies
 * billed, current version, current address, then the added-bill row and the dates. The dates come
 * last because they depend on the version and on whether the county bills.
 */
#include "billing/REBill.h"

#include "core/Procedures.h"
#include "taxbill/AmountsDue.h"
#include "taxbill/Installation.h"

namespace billing {

std::optional<REBillInstallation> REBillInstallation::load(QString* missing)
{
    const std::optional<taxbill::Installation> inst = taxbill::Installation::load(missing);
    if (!inst)
        return std::nullopt;
    REBillInstallation in;
    in.district = inst->districtRow();
    in.municipality = inst->twpboro();
    in.millage = inst->millfile();
    in.countyMillage = inst->countyMillfile();
    in.countyMill = in.countyMillage.number("SMR");
    in.countyS1Mill = in.countyMillage.number("S1MR");
    in.countyS1TaxName = in.countyMillage.text("S1TaxName");
    in.countyDiscount = in.countyMillage.number("SD");
    in.countyPenalty = in.countyMillage.number("SP");

    const QString taxYear = in.millage.text("TaxYear");
    // One statement serves both reads: district "00", ward "0" for the county's special tax, then
    // the installation's own district and ward, each for the tax year of the millage row.
    const auto read = [&](const QString& district, const QString& ward) {
        return db::select(QStringLiteral("SELECT TaxKey, Desc1, Mill, Discount, Penalty FROM Spectax "
                                         "WHERE District = ? AND Ward = ? AND TaxYear = ? ORDER BY TaxKey"),
                          {district, ward, taxYear});
    };
    const auto special = [](const db::Row& r) {
        return SpecialTax{ProperCase(r.text("Desc1")), r.text("TaxKey").left(6), r.number("Mill"), r.number("Discount"),
                          r.number("Penalty")};
    };
    const auto county = read(QStringLiteral("00"), QStringLiteral("0"));
    // Just the first row in TaxKey order is taken. A slot without a row keeps its default, whose
    // empty name makes named() false.
    if (!county.empty())
        in.specials[0] = special(county.front());
    const auto district = read(inst->district(), inst->ward());
    // The limit keeps the index inside the array of seven: the last k, 5, fills slot 6.
    for (size_t k = 0; k < district.size() && k < 6; ++k)
        in.specials[k + 1] = special(district[k]);
    return in;
}

QString REBillInstallation::twpboroName() const
{
    QString name = municipality.text("Twpboro").left(30);
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

QString REBill::billNo() const { return master.text(bodies.countyOrTwp() ? "BillNo" : "SCBillNo"); }
QString REBill::control() const { return bodies.county ? master.text("Control") : schoolControl(); }
QString REBill::schoolControl() const
{
    const QString school = master.text("SCControl");
    return school.trimmed().isEmpty() ? master.text("Control") : school;
}
bool REBill::interim() const { return hasInterimDate(version, "CTIntDate") || hasInterimDate(version, "SCIntDate"); }

PrintedDates reBillDates(const db::Row& millage, const db::Row& version, bool countyBilled)
{
    const char* interimColumn = hasInterimDate(version, "CTIntDate")   ? "CTIntDate"
                                : hasInterimDate(version, "SCIntDate") ? "SCIntDate"
                                                                       : nullptr;
    if (!interimColumn)
        return calendarDates(millage, countyBilled ? TimeFrame::Early : TimeFrame::Late);

    const QDate interim = version.date(interimColumn);
    const taxbill::PeriodDates p = taxbill::interimDates(interim);
    PrintedDates d{interim, p.lastDiscount, p.firstFace, p.lastFace, p.firstPenalty,
                millage.date("LastDate"), millage.date("TaxDate")};
    const QDate penDate = millage.date("PenDate");
    // With PenDate November 1, LastDate December 31 and an interim penalty start of January 20,
    // the start lies 80 days past PenDate, so LastDate moves to March 21 in a common year. A
    // penalty start on LastDate itself moves nothing.
    if (d.lastPay.isValid() && d.penaltyStart > d.lastPay && penDate.isValid()) {
        const qint64 later = penDate.daysTo(d.penaltyStart);
        d.lastPay = d.lastPay.addDays(later);
        d.taxClaim = d.taxClaim.addDays(later);
    }
    return d;
}

REBillLookup findREBill(const REBillInstallation& in, TimeFrame frame, const QString& billNo)
{
    // The outcome starts as NotFound, which is what a blank number and a missing master row
    // return.
    REBillLookup r;
    if (billNo.trimmed().isEmpty())
        return r;
    // A column name cannot be a bound parameter, so it is put into the text from two fixed
    // choices, while the number itself is bound.
    const auto master = db::selectOne(QStringLiteral("SELECT * FROM TCMaster WHERE %1 = ?")
                                          .arg(frame == TimeFrame::Early ? QStringLiteral("BillNo") : QStringLiteral("SCBillNo")),
                                      {billNo});
    if (!master)
        return r;
    // The bill fills up step by step from here. With NoBodies or Integrity it goes back partly
    // filled, so its version, address and dates count only when the outcome is Ready.
    REBill& b = r.bill;
    b.in = in;
    b.frame = frame;
    b.master = *master;
    b.countyName = db::scalar(QStringLiteral("SELECT County FROM tbl_County")).toString().left(32).trimmed();
    b.bodies = bodiesBilled(in.millage, frame);
    if (!b.bodies.any()) {
        r.outcome = REBillOutcome::NoBodies;
        return r;
    }
    const db::CurrentRow version = db::currentBillVersion(TaxKind::RealEstate, b.master);
    const db::CurrentRow address = version.ok() ? db::currentAddress(TaxKind::RealEstate, b.master) : db::CurrentRow{};
    if (!version.ok() || !address.ok()) {
        r.outcome = REBillOutcome::Integrity;
        r.error = version.ok() ? address.error : version.error;
        return r;
    }
    b.version = *version.row;
    b.address = *address.row;
    // The three numbers must all match. A bill without such a row is no error: adds stays empty.
    b.adds = db::selectOne(QStringLiteral("SELECT * FROM TCAdds WHERE BillNo = ? AND SCBillNo = ? AND Control = ?"),
                           {b.master.text("BillNo"), b.master.text("SCBillNo"), b.master.text("Control")});
    b.dates = reBillDates(in.millage, b.version, b.bodies.county);
    r.outcome = REBillOutcome::Ready;
    return r;
}

} // namespace billing

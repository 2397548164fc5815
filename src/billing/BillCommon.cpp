/*
 * Answers what the bill runs ask of a Millfile row and a bill's master row: which bodies bill in a
 * time frame, which dates belong to it, and whether late billing sends a bill out again. A
 * TimeFrame picks the letter compared with the billing columns, or the prefix put before the date
 * columns. The functions keep no state, and only lateBillingPrints queries the database, for the
 * late-billing address row.
 */
#include "billing/BillCommon.h"

#include "billing/PagePlacing.h"

namespace billing {

BodiesBilled bodiesBilled(const db::Row& mill, TimeFrame frame)
{
    const QString wanted = frame == TimeFrame::Early ? QStringLiteral("E") : QStringLiteral("L");
    const auto bills = [&](Body b) { return mill.text(billingFrameColumn(b)).trimmed().toUpper() == wanted; };
    return {bills(Body::County), bills(Body::Twp), bills(Body::School)};
}

QString noBodiesText(TimeFrame frame)
{
    return QStringLiteral("There are no %1 Billing municipalities for this district and tax year.")
        .arg(frame == TimeFrame::Early ? QStringLiteral("Early") : QStringLiteral("Late"));
}

printing::CityLine addressCityLine(const db::Row& a)
{
    return {rightTrimmed(a.text("City")), QLatin1Char(' ') + a.text("State") + QStringLiteral("  ") + a.text("ZipCode"),
            QLatin1Char(' ') + a.text("ZipCode2")};
}

PrintedDates calendarDates(const db::Row& mill, TimeFrame frame)
{
    // The prefix turns each early column into its late twin: DiscDate is read as LateDiscDate,
    // while the empty prefix leaves the name as it is.
    const QString p = frame == TimeFrame::Late ? QStringLiteral("Late") : QString();
    return {mill.date(p + "MailDate"), mill.date(p + "DiscDate"), mill.date(p + "FaceDate1"), mill.date(p + "FaceDate2"),
            mill.date(p + "PenDate"), mill.date(p + "LastDate"), mill.date(p + "TaxDate")};
}

bool hasInterimDate(const db::Row& version, const char* column)
{
    return !version.isNull(column) && version.date(column).isValid();
}

bool lateBillingPrints(TaxKind kind, const db::Row& master, const QString& frameBillNo, const db::Row& address)
{
    if (frameBillNo.trimmed().startsWith(QLatin1Char('A'), Qt::CaseInsensitive))
        return true;
    // Tested after the added-bill rule, so an added bill is sent whatever this flag holds; for
    // other bills a flag other than A settles the answer before the query runs.
    if (master.text("CAddrFlag").trimmed().toUpper() != QStringLiteral("A"))
        return false;
    // A bill without a county bill number has no late-billing row to compare with.
    const QString billNo = master.text("BillNo");
    if (billNo.trimmed().isEmpty())
        return true;
    const auto late = db::selectOne(QStringLiteral("SELECT * FROM %1 WHERE Billno = ?")
                                        .arg(kind == TaxKind::RealEstate ? QStringLiteral("TCLateBillAddress")
                                                                         : QStringLiteral("PCLateBillAddress")),
                                    {billNo});
    if (!late)
        return true;
    if (late->isNull("Name") || address.isNull("Name") || late->text("Name") != address.text("Name"))
        return false;
    for (const char* column : {"Addr1", "Addr2", "City", "State", "ZipCode"}) {
        // A Null skips this column only; the remaining ones can still show a difference.
        if (late->isNull(column) || address.isNull(column))
            continue;
        if (late->text(column).trimmed() != address.text(column).trimmed())
            return true;
    }
    return false;
}

} // namespace billing

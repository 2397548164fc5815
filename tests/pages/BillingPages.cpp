#include "pages/BillingPages.h"

#include "billing/MailingLabels.h"
#include "billing/REBill.h"
#include "billing/REBillPage.h"
#include "db/Db.h"

namespace test::pages {

namespace {

Money dollars(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// The letterhead and office-hours lines of both calendars.
QString millLine(Texts t, int n)
{
    static const char* const lines[] = {"PATRICIA WORTHINGTON-MCALLISTER, TAX COLLECTOR",
                                        "12345 NORTH MUNICIPAL BUILDING COMPLEX, SUITE 200",
                                        "LOWER SOUTHAMPTON TOWNSHIP PA 19006-1234 OFFICE",
                                        "MONDAY TUESDAY WEDNESDAY THURSDAY AND FRIDAY HOURS",
                                        "9:00 AM TO 4:30 PM AND THE FIRST SATURDAY 9 TO 12",
                                        "INSTALLMENT PAYMENTS: SEE THE COUPONS ENCLOSED NOW",
                                        "ESCROWED TAXES: FORWARD THIS BILL TO YOUR SERVICER"};
    return longest(t, 50, QLatin1String(lines[(n - 1) % 7]));
}

db::Fields longBillColumns(Texts t)
{
    return {{"CoOwner", coOwnerName(t)},
            {"Addr2", addressLine2(t)},
            {"ZipCode", kZip},
            {"ZipCode2", kZip4},
            {"SitusDesc1", description(t)},
            {"Desc1", description(t)},
            {"WebSite", longest(t, 50, QStringLiteral("WWW.LOWERSOUTHAMPTONTOWNSHIPTAXCOLLECTOR.EXAMPLE"))},
            {"WebControl", longest(t, 20, QStringLiteral("WEB-000123456789-AB"))},
            {"WebPassword", longest(t, 20, QStringLiteral("PASSWORD-0123456789"))}};
}

} // namespace

void addLongInstallation(TestDatabase& t, Texts texts)
{
    t.addInstallation();
    db::Fields lines;
    for (int n = 1; n <= 7; ++n) {
        lines.push_back({QStringLiteral("Line%1").arg(n), millLine(texts, n)});
        lines.push_back({QStringLiteral("LateLine%1").arg(n), millLine(texts, n)});
    }
    QStringList set;
    db::Params values;
    for (const auto& [column, value] : lines) {
        set << column + QStringLiteral(" = ?");
        values.push_back(value);
    }
    db::exec(QStringLiteral("UPDATE Millfile SET ") + set.join(QStringLiteral(", ")), values);
    db::exec(QStringLiteral("UPDATE tbl_Twpboro SET Twpboro = ?, SchoolName = ?"),
             {longest(texts, 30, QStringLiteral("LOWER SOUTHAMPTON TOWNSHIP")),
              longest(texts, 50, QStringLiteral("NESHAMINY-LOWER SOUTHAMPTON AREA SCHOOL DISTRICT"))});
    db::exec(QStringLiteral("UPDATE tbl_County SET County = ?"), {longest(texts, 32, QStringLiteral("NORTHUMBERLAND-SUSQUEHANNA COUNTY"))});
}

Bill longBill(Texts t, int n)
{
    return {.control = QStringLiteral("%1").arg(1000 + n, 8, 10, QChar('0')),
            .billNo = test::billNo(n),
            .scBillNo = QString::number(200000 + n),
            .map = map(t),
            .name = ownerName(t),
            .addr1 = addressLine(t),
            .city = city(t),
            .zipCode = kZip,
            .faces = {{"County", dollars(1234, 56)}, {"Twp", dollars(456, 78)}, {"School", dollars(3456, 78)}},
            .columns = longBillColumns(t)};
}

PCBill longPCBill(Texts t, int n)
{
    return {.control = QStringLiteral("%1").arg(2000 + n, 8, 10, QChar('0')),
            .billNo = test::billNo(n),
            .scBillNo = QString::number(200000 + n),
            .name = ownerName(t),
            .addr2 = addressLine2(t),
            .city = city(t),
            .zipCode = kZip,
            .faces = {{"TPerCapita", dollars(10)}, {"SPerCapita", dollars(5)}},
            .columns = {{"Addr1", addressLine(t)}, {"ZipCode2", kZip4}}};
}

Address longAddress(Texts t, int n)
{
    return {.billNo = test::billNo(n),
            .name = ownerName(t),
            .addr1 = addressLine(t),
            .addr2 = addressLine2(t),
            .city = city(t),
            .zipCode = kZip,
            .zipCode2 = kZip4,
            .reason = reason(t, 50)};
}

// ---------------------------------------------------------------- real-estate bill

QStringList reTaxBill(printing::RecordingSurface& s, Texts texts)
{
    TestDatabase t;
    addLongInstallation(t, texts);
    t.addBill(longBill(texts));
    const auto in = billing::REBillInstallation::load();
    const billing::REBillLookup found = billing::findREBill(*in, TimeFrame::Early, test::billNo(1));
    billing::drawREBill(s, found.bill, true);
    s.endDoc();
    // The mailing block's and the coupons' city lines, a face, a total, the dates.
    return {QStringLiteral("  PA  19006 1234"), QStringLiteral("1234.56"), QStringLiteral("$1691.34"), QStringLiteral("$1860.48"),
            QStringLiteral("04/30/2024"), QStringLiteral("06/30/2024"), QStringLiteral("12/31/2024"), QStringLiteral("01/15/2025"),
            QStringLiteral("ON OR BEFORE JUNE 30, 2024")};
}

// ---------------------------------------------------------------- mailing labels

namespace {

QStringList labels(printing::RecordingSurface& s, const billing::LabelPolicy& policy)
{
    billing::runLabels(s, policy, {.startBill = QStringLiteral("     1")});
    s.endDoc();
    return {QStringLiteral(", PA.  19006 1234")};
}

} // namespace

QStringList reMailingLabels(printing::RecordingSurface& s, Texts texts)
{
    TestDatabase t;
    addLongInstallation(t, texts);
    for (int n = 1; n <= 3; ++n)
        t.addBill(longBill(texts, n));
    return labels(s, billing::realEstateLabels());
}

QStringList pcMailingLabels(printing::RecordingSurface& s, Texts texts)
{
    TestDatabase t;
    addLongInstallation(t, texts);
    for (int n = 1; n <= 3; ++n)
        t.addPCBill(longPCBill(texts, n));
    return labels(s, billing::perCapitaLabels());
}

} // namespace test::pages

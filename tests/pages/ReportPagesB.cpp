// The collection reports drawn on one bill (or one per capita bill) whose
// owner, co-owner, address, city, map and description are as long as their
// columns take them: each report draws through its own run and pages.

#include "pages/ReportPagesB.h"

#include "pages/BillingPages.h"

#include "db/Db.h"
#include "reports/Act1Lists.h"
#include "reports/ExonerationReport.h"
#include "reports/LeftForCollection.h"
#include "reports/LeftForCollectionPages.h"
#include "reports/PCLeftForCollection.h"
#include "reports/ReturnsProof.h"
#include "reports/ReturnsProofPages.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace test::pages {

using printing::RecordingSurface;
using namespace reports;

namespace {

// The day is handed to the headings directly, as no clock is fixed in these cases. It is also the
// last day of the exoneration range, and the expected 06/30/2025 texts depend on it.
const QDate kToday(2025, 6, 30);

// The argument is in cents, despite the name: dollars(123456) is 1,234.56. The helper of the same
// name in the receipt and refund cases takes whole dollars, so amounts cannot be copied between
// the two.
Money dollars(int cents) { return Money::fromCents(cents); }

// The shared long bill with six-digit bill numbers, owing every body, assessed
// at 66000, with all three description lines.
test::Bill reportBill(Texts t)
{
    test::Bill b = longBill(t);
    b.billNo = storedNumber(t, test::billNo(123456));
    b.scBillNo = storedNumber(t, QStringLiteral("234567"));
    // Land and improvements are checked as one sum, 16000 + 50000 = 66000, which the reports print
    // without a comma.
    b.assLand = 16000;
    b.assImpr = 50000;
    // Each face is a different amount, so a figure on the page shows which column it came from:
    // 1,234.56 is County, 456.78 is Twp and 6,789.01 is School.
    b.faces = {{"County", dollars(123456)}, {"C1Face", dollars(2345)}, {"C2Face", dollars(3456)}, {"Twp", dollars(45678)},
               {"S1Face", dollars(567)},    {"School", dollars(678901)}, {"Sch1Face", dollars(7890)}};
    // The description lines are appended, not assigned, so that the columns already set by
    // longBill stay on the bill.
    b.columns.push_back({"Desc2", description(t)});
    b.columns.push_back({"Desc3", description(t)});
    return b;
}

// The shared long per capita bill owing every per capita and occupation tax.
test::PCBill reportPCBill(Texts t)
{
    test::PCBill b = longPCBill(t);
    b.billNo = storedNumber(t, test::billNo(123456));
    b.scBillNo = storedNumber(t, QStringLiteral("234567"));
    // The six taxes also differ from each other. The per capita report cases look for the
    // occupation amounts, 34.56 from TOccupation and 45.67 from SOccupation.
    b.faces = {{"CPerCapita", dollars(1000)}, {"COccupation", dollars(2345)}, {"TPerCapita", dollars(1100)},
               {"TOccupation", dollars(3456)}, {"SPerCapita", dollars(1200)}, {"SOccupation", dollars(4567)}};
    b.columns.push_back({"OccuValue", 25000});
    return b;
}

// Only the end of the city line is compared, since the city before it varies with the texts. The
// two spaces before the zip code are part of the match.
const QString kCityTail = QStringLiteral("PA.  19006 1234");

QStringList leftForCollection(RecordingSurface& s, Texts t, const QString& reportType, const QString& order)
{
    test::TestDatabase db;
    addLongInstallation(db, t);
    db.addSpecialTax({.taxKey = "000001", .desc1 = "STREET LIGHTS"});
    db.addBill(reportBill(t));
    QString missing;
    const auto settings = readLfcSettings(&missing);
    EXPECT_TRUE(settings) << missing.toStdString();
    const LfcChoice choice{reportType, AccountSelection::All, StreetLights::All, order};
    // This calls the report's own function, not the helper it stands in: the argument types belong
    // to the reports namespace, which brings that overload into the lookup. The result is a
    // variant, and std::get below throws if the run ended in anything but a report.
    const auto run = leftForCollection(choice, *settings);
    EXPECT_TRUE(std::holds_alternative<LfcReport>(run));
    drawLeftForCollection(s, lfcHeading(choice, *settings, kToday), lfcTotalsLayout(choice, *settings), std::get<LfcReport>(run));
    // These texts are common to all bodies. Each caller appends the face of its own body, so a
    // report that picked the wrong column fails on that figure.
    return {QStringLiteral("66000"), kCityTail, QStringLiteral("06/30/2025")};
}

QStringList pcLeftForCollection(RecordingSurface& s, Texts t, bool county, const QString& order)
{
    test::TestDatabase db;
    addLongInstallation(db, t);
    db.addPCBill(reportPCBill(t));
    QString missing;
    const auto settings = readPCLfcSettings(&missing);
    EXPECT_TRUE(settings) << missing.toStdString();
    // The first two fields are opposites, so one flag chooses between the two reports. The county
    // run expects 34.56, the TOccupation amount, and the school run 45.67, the SOccupation amount.
    const PCLfcInput in{county, !county, {}, {}, {}, {}, order};
    const auto run = pcLeftForCollection(in, *settings);
    EXPECT_TRUE(std::holds_alternative<PCLfcReport>(run));
    drawPCLeftForCollection(s, pcLfcPages(in, *settings, kToday), std::get<PCLfcReport>(run));
    return {QStringLiteral("25,000"), kCityTail, county ? QStringLiteral("34.56") : QStringLiteral("45.67")};
}

} // namespace

QStringList leftForCollectionCountyByBill(RecordingSurface& s, Texts t)
{
    return leftForCollection(s, t, QStringLiteral("County RE"), QStringLiteral("BILL")) << QStringLiteral("1,234.56");
}
QStringList leftForCollectionTownshipByName(RecordingSurface& s, Texts t)
{
    return leftForCollection(s, t, kTownshipReportType, QStringLiteral("NAME")) << QStringLiteral("456.78");
}
QStringList leftForCollectionSchool(RecordingSurface& s, Texts t)
{
    return leftForCollection(s, t, kSchoolReportType, QStringLiteral("BILL")) << QStringLiteral("6,789.01");
}
QStringList pcLeftForCollectionCounty(RecordingSurface& s, Texts t) { return pcLeftForCollection(s, t, true, QStringLiteral("BILL")); }
QStringList pcLeftForCollectionSchoolByName(RecordingSurface& s, Texts t)
{
    return pcLeftForCollection(s, t, false, QStringLiteral("NAME"));
}

QStringList reReturnsProof(RecordingSurface& s, Texts t)
{
    test::TestDatabase db;
    addLongInstallation(db, t);
    db.addBill(reportBill(t));
    // The proof takes no selection and is built from the database as it stands, so the bill must
    // be added before this call. With one bill loaded, the dollar amounts expected below are
    // simply its faces.
    const proof::REProof p = proof::buildREProof();
    EXPECT_TRUE(p.ok()) << p.problem.toStdString();
    proof::drawREProof(s, p, kToday);
    return {"CT-" + printedNumber(t, "123456"), QStringLiteral("$1,234.56"), QStringLiteral("$456.78"), QStringLiteral("$6,789.01"),
            QStringLiteral("06/30/2025")};
}

QStringList pcReturnsProof(RecordingSurface& s, Texts t)
{
    test::TestDatabase db;
    addLongInstallation(db, t);
    db.addPCBill(reportPCBill(t));
    const proof::PCProof p = proof::buildPCProof();
    EXPECT_TRUE(p.ok()) << p.problem.toStdString();
    proof::drawPCProof(s, p, kToday);
    return {"CT-" + printedNumber(t, "123456"), QStringLiteral("$10.00"), QStringLiteral("$23.45"), QStringLiteral("$34.56"), QStringLiteral("$45.67"),
            QStringLiteral("06/30/2025")};
}

QStringList pcExonerationReport(RecordingSurface& s, Texts t)
{
    test::TestDatabase db;
    addLongInstallation(db, t);
    db.addPCBill(reportPCBill(t));
    // The adjustment date must lie between January 1 and kToday, the range selected below. The
    // heading repeats that range as text, so a changed range has to be changed in both places.
    const QDate on(2025, 3, 1);
    // The three per capita taxes are set to zero and each body has its own flag. The single
    // adjustment therefore counts once for the county, once for the municipality and once for the
    // school, which makes the 3 checked after the drawing.
    db.addPCAdjustment({.billNo = storedNumber(t, test::billNo(123456)), .faces = {{"CPerCapita", Money()}, {"TPerCapita", Money()}, {"SPerCapita", Money()}},
                        .adjDate = on,
                        .columns = {{"ExonFlag", "E"}, {"CFlag", "A"}, {"TFlag", "A"}, {"SFlag", "A"}, {"Name", ownerName(t)}}});
    const QString municipality = db::selectOne(QStringLiteral("SELECT Twpboro FROM tbl_Twpboro"))->text(QStringLiteral("Twpboro"));
    const ExonerationHeading h{kToday, municipality, "Township", "01/01/2025", "06/30/2025", ExonOrder::Name};
    const ExonerationCounts counts = drawExonerationReport(s, h, selectExonerations(QDate(2025, 1, 1), kToday, ExonOrder::Name));
    EXPECT_EQ(counts.county + counts.municipal + counts.school, 3);
    return {"CT - " + printedNumber(t, "123456"), QStringLiteral("Date: 06/30/2025"), printedNumber(t, "00002001")};
}

QStringList act1LatePayers(RecordingSurface& s, Texts t)
{
    test::TestDatabase db;
    addLongInstallation(db, t);
    db.addBill({.control = storedNumber(t, "00005001"), .billNo = storedNumber(t, test::billNo(123456)),
                .scBillNo = storedNumber(t, "234567"), .name = ownerName(t), .sPayFlag = "I",
                .columns = {{"Payment1", 100.0}, {"Payment2", 100.0}, {"Payment3", 100.0}}});
    QString missing;
    const auto settings = readAct1Settings(&missing);
    EXPECT_TRUE(settings) << missing.toStdString();
    const auto run = ineligibleAct1(*settings);
    EXPECT_EQ(std::get<LatePayerList>(run).lines.size(), 1u);
    drawIneligibleAct1(s, *settings, std::get<LatePayerList>(run));
    return {printedNumber(t, "123456"), printedNumber(t, "00005001")};
}

QStringList act1ZeroAmounts(RecordingSurface& s, Texts t)
{
    test::TestDatabase db;
    addLongInstallation(db, t);
    // The only face given is the county's 50.00. The bill is expected on the list once, with its
    // ExcFace printed as $1,234.56 and its assessment as the sum 66000.
    db.addBill({.control = storedNumber(t, "00007001"), .billNo = storedNumber(t, test::billNo(123456)), .name = ownerName(t), .faces = {{"County", dollars(5000)}},
                .columns = {{"HFFlag", "A"}, {"ExcFace", 1234.56}, {"AssLand", 16000}, {"AssImpr", 50000}}});
    QString missing;
    const auto settings = readAct1Settings(&missing);
    EXPECT_TRUE(settings) << missing.toStdString();
    // The namespace must be written out here. The call has no arguments to lead the lookup to
    // reports, so the plain name would find this page case instead.
    const auto run = reports::act1ZeroAmounts();
    EXPECT_EQ(std::get<ZeroAmountList>(run).lines.size(), 1u);
    drawAct1ZeroAmounts(s, *settings, std::get<ZeroAmountList>(run));
    return {QStringLiteral("66000"), QStringLiteral("$1,234.56"), printedNumber(t, "00007001")};
}

} // namespace test::pages

// Every printed page of both kinds keeps each text in its room: no word over
// another, none past the paper, every amount, date, state and ZIP whole. A
// new page joins the table in one line.

#include "pages/EveryPage.h"
#include "pages/BillingPages.h"
#include "pages/ReportPagesA.h"
#include "pages/ReportPagesB.h"
#include "pages/OtherPages.h"
#include "pages/SupportPages.h"

#include "billing/BillingFixture.h"
#include "support/PageRoom.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <variant>
#include <vector>

namespace test::pages {

// Each area's page cases live beside the others of its kind (tests/pages/*.cpp).

// A page drawn on a recording, or printed to PDF files and read back.
struct PageCase {
    // Two constructors let a table entry name just its function: the signature chooses the
    // overload and with it the variant's alternative. A page taking a surface becomes a PrintPage,
    // one taking only the texts a PrintToPdf.
    PageCase(const char* n, PrintPage p) : name(n), print(p) {}
    PageCase(const char* n, PrintToPdf p) : name(n), print(p) {}
    // Keeps the pointer, not a copy, so the name must outlive the table; the string literals below
    // do.
    const char* name;
    std::variant<PrintPage, PrintToPdf> print;
};

// Each entry becomes three tests, one for each kind of text. Names must still differ after
// everything but letters and digits is removed, because the test names are built from them and
// GoogleTest requires those to be unique. An entry holds only a pointer to its function, so
// nothing is drawn until its test runs.
const std::vector<PageCase> kEveryPage = {
    // Bills, coupons, notices, mailers, labels, receipts, letters.
    {"Real-estate tax bill with coupons", reTaxBill},
    {"Real-estate mailing labels", reMailingLabels},
    {"Per capita mailing labels", pcMailingLabels},
    {"Per capita tax bill", pcTaxBill},
    {"Per capita mailing page", pcMailingPage},
    {"Second notice", secondNotice},
    {"Second notice mailer", secondNoticeMailer},
    {"Lien certification letter", certificationLetter},
    {"Real-estate receipt", reReceipt},
    {"Per capita receipt", pcReceipt},
    {"Real-estate address change report", reAddressChangeReport},
    {"Per capita address change report", pcAddressChangeReport},
    {"Real-estate school tax bill with coupons", reSchoolTaxBill},
    {"Real-estate combined tax bill with coupons", reCombinedTaxBill},

    // Reports.
    {"Receipts for deposit real estate", depositRE},
    {"Receipts for deposit per capita", depositPC},
    {"Distribution report real estate county", distributionRECounty},
    {"Distribution report real estate municipal", distributionRETwp},
    {"Distribution report real estate school", distributionRESchool},
    {"Distribution report per capita county", distributionPCCounty},
    {"Distribution report per capita municipal", distributionPCTwp},
    {"Distribution report per capita school", distributionPCSchool},
    {"Distributed refunds real estate", distributedRefundsRE},
    {"Distributed refunds per capita", distributedRefundsPC},
    {"Refunds of paid bills real estate", paidRefundsRE},
    {"Refunds of paid bills per capita", paidRefundsPC},
    {"Adjustment report real estate", adjustmentRE},
    {"Adjustment report per capita", adjustmentPC},
    {"Left For Collection county bill order", leftForCollectionCountyByBill},
    {"Left For Collection township name order", leftForCollectionTownshipByName},
    {"Left For Collection school", leftForCollectionSchool},
    {"Per Capita Left For Collection county", pcLeftForCollectionCounty},
    {"Per Capita Left For Collection school name order", pcLeftForCollectionSchoolByName},
    {"Real Estate Returns Proof", reReturnsProof},
    {"Per Capita Returns Proof", pcReturnsProof},
    {"Per Capita Exoneration Report", pcExonerationReport},
    {"Act 1 Late Payer List", act1LatePayers},
    {"Act 1 Zero Amount Properties", act1ZeroAmounts},
    {"Mortgage Company Error Report", mortgageErrorReport},
    {"Act 169 Report municipal real estate", act169Municipal},
    {"Act 169 Report school", act169School},
    {"Real Estate Summary Report", reSummary},
    {"Per Capita Summary Report", pcSummary},
    {"Integrity check log", integrityLog},
    {"Act 169 support copies county", act169SupportCounty},
    {"Act 169 support copies municipal", act169SupportMunicipal},
    {"Act 169 support copies school", act169SupportSchool},
};

// The parameter pairs one page with one kind of text, so a failure points to a single page in a
// single form.
class EveryPage : public ::testing::TestWithParam<std::tuple<PageCase, Texts>> {};

// Runs the page first, then checks it against the figures it returned. Recorded pages are checked
// from their drawing operations and return early; the others print to PDF, and the files are
// checked instead.
TEST_P(EveryPage, KeepsEachTextInItsRoomAndEveryFigureWhole)
{
    const auto& [page, texts] = GetParam();
    if (const PrintPage* onRecording = std::get_if<PrintPage>(&page.print)) {
        printing::RecordingSurface s;
        const QStringList figures = (*onRecording)(s, texts);
        // Stops here on an empty recording, so that a page that drew nothing is reported as such
        // and not as a list of missing figures.
        ASSERT_FALSE(s.ops().empty()) << page.name << " printed nothing";
        // Joins the faults into one text and compares it with the empty one, so a failure shows
        // the whole list at once.
        EXPECT_EQ(test::pageRoomFaults(s, figures).join("\n").toStdString(), "") << page.name;
        // Needed: the code below takes the PDF alternative with std::get, which throws for a
        // recorded page.
        return;
    }
    // Stands after the recorded branch, so only pages read back from PDF depend on the tool.
    REQUIRE_TOOLS("pdftotext");
    // Made before the page prints and kept until its files are checked, since the names and the
    // folder are both asked of it afterwards. The fixed time keeps the clock out of the results.
    const test::PdfOutput out(QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
    const QStringList figures = std::get<PrintToPdf>(page.print)(texts);
    QStringList files;
    // pdfs() gives bare names, so each is joined to the folder before it can be opened.
    for (const QString& name : out.pdfs())
        files << QDir(out.pdfFolder()).filePath(name);
    ASSERT_FALSE(files.empty()) << page.name << " printed nothing";
    EXPECT_EQ(test::pdfRoomFaults(files, figures).join("\n").toStdString(), "") << page.name;
}

// Combine crosses every page with the three kinds of text, and the function at the end names each
// pair.
INSTANTIATE_TEST_SUITE_P(Pages, EveryPage,
                         ::testing::Combine(::testing::ValuesIn(kEveryPage), ::testing::Values(Texts::Realistic, Texts::Widest, Texts::Broken)),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(std::get<0>(info.param).name);
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so blanks go: "Second notice" in its widest form
                             // becomes "SecondnoticeWidest".
                             name.replace(QRegularExpression("[^A-Za-z0-9]"), QString());
                             const Texts texts = std::get<1>(info.param);
                             return (name + (texts == Texts::Realistic ? "Realistic" : texts == Texts::Widest ? "Widest" : "Broken"))
                                 .toStdString();
                         });

} // namespace test::pages

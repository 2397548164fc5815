// Every printed page of both kinds keeps each text in its room: no word over
// another, none past the paper, every amount, date, state and ZIP whole. A
// new page joins the table in one line.

#include "pages/EveryPage.h"
#include "pages/BillingPages.h"
#include "pages/ReportPagesA.h"
#include "pages/ReportPagesB.h"
#include "pages/OtherPages.h"

#include "support/PageRoom.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <vector>

namespace test::pages {

// Each area's page cases live beside the others of its kind (tests/pages/*.cpp).

struct PageCase {
    const char* name;
    PrintPage print;
};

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
};

class EveryPage : public ::testing::TestWithParam<std::tuple<PageCase, Texts>> {};

TEST_P(EveryPage, KeepsEachTextInItsRoomAndEveryFigureWhole)
{
    const auto& [page, texts] = GetParam();
    printing::RecordingSurface s;
    const QStringList figures = page.print(s, texts);
    ASSERT_FALSE(s.ops().empty()) << page.name << " printed nothing";
    EXPECT_EQ(test::pageRoomFaults(s, figures).join("\n").toStdString(), "") << page.name;
}

INSTANTIATE_TEST_SUITE_P(Pages, EveryPage,
                         ::testing::Combine(::testing::ValuesIn(kEveryPage), ::testing::Values(Texts::Realistic, Texts::Widest)),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(std::get<0>(info.param).name);
                             name.replace(QRegularExpression("[^A-Za-z0-9]"), QString());
                             return (name + (std::get<1>(info.param) == Texts::Realistic ? "Realistic" : "Widest")).toStdString();
                         });

} // namespace test::pages

#pragma once
// The real-estate balance summary run, apart from its window: which pages
// print with which titles, and every figure of every page, gathered before
// the first line is drawn.

#include "reports/SummaryPage.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace taxbill {
class Installation;
}

namespace summary {

// The names the optional pages are titled with, ten characters each.
struct RETitles {
    QString c1Face;                  // the county Millfile row's S1TaxName
    QString c2Face;                  // the first county Spectax row's Desc1
    QString municipalKind;           // TOWNSHIP, BOROUGH, CITY or blank
    std::array<QString, 5> special;  // the district's first five Spectax rows' Desc1, in TaxKey order
    QString sch1Face;                // the district Millfile row's S1TaxName
};

// One page of the run: its title and tax column (index in the eleven columns).
struct PagePlan {
    QString title;
    int column = 0;
};

// The pages in print order: County, C1Face, C2Face, the municipal page, S1Face
// to S5Face, School, Sch1Face; an optional page only when its name is not blank.
std::vector<PagePlan> realEstatePages(const RETitles& titles);

// The titles as the installation's rows give them.
RETitles readRETitles(const taxbill::Installation& in);

// The municipality kind a BTFlag names ("T" TOWNSHIP, "B" BOROUGH, "C" CITY; else blank).
QString municipalKind(const QString& btFlag);

// The bill sets of each kind of bill number (BillNo for the county and
// municipal pages, SCBillNo for the school pages): bills without a number of
// that kind take no part, and an added bill counts once.
struct REBillSets {
    BillSets bills, school;
};
REBillSets readREBillSets();
// The sets of the three bodies' pages and the School page's installment sets
// and counts. A body billed early (county, municipality) takes its
// installment receipts into its face and penalty sets.
struct REBodies {
    BodySets county, twp, school;
    SchoolInstallments installments;
};
REBodies readREBodies(bool countyEarly, bool twpEarly);
// The School page's installment sets: LatePay1Flag to LatePay3Flag 'F', then 'P'.
std::vector<FlagSet> schoolInstallmentSets();

// Every page of the real-estate summary, in print order. Throws db::Error or
// MissingMaster.
std::vector<PageModel> gatherRealEstate(const taxbill::Installation& in);

} // namespace summary

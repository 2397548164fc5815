/*
 * Gathers every figure of the per capita summary and builds its page models. One pass over
 * PCMaster splits the bills into three sets, and the taxable set decides which columns get a page.
 * Each page then joins those sets with the adjustment pass and the sets of the body its column
 * belongs to. A column's position ties the steps together, so columns(), kColumns and the page
 * numbers must keep one order.
 */
#include "reports/PCSummary.h"

#include "core/Bodies.h"
#include "core/FixedText.h"
#include "db/ColumnValues.h"
#include "db/Schema.h"
#include "taxbill/PCTaxColumns.h"

namespace summary {

namespace {

const QStringList& columns() { return db::perCapitaTaxColumns(); }

// Each column's taxing body (its pay flag and its columns) and the word that
// opens the page's second heading line.
struct PCColumn {
    int body;   // 0 county, 1 municipality, 2 school
    const char* word;
};
constexpr PCColumn kColumns[taxbill::percapita::kTaxColumnCount] = {{0, "Per Capita"}, {0, "Occupation"}, {1, "Per Capita"},
                                                    {1, "Per Capita 2"}, {1, "Occupation"}, {2, "Per Capita"}, {2, "Occupation"}};
const char* const kPayFlags[kBodyCount] = {"CPayFlag", "TPayFlag", "SPayFlag"};

} // namespace

BillSets readPCBillSets()
{
    // One pass: the database gives each bill's first letter of its number and
    // the program adds the bill into its set.
    const QString sql = QStringLiteral("SELECT substr(CASE WHEN trim(BillNo) = '' THEN SCBillNo ELSE BillNo END, 1, 1), %1 FROM PCMaster")
                            .arg(columns().join(QLatin1String(", ")));
    Gathering taxable, nonTaxable, added;
    for (Gathering* g : {&taxable, &nonTaxable, &added})
        g->sumFaces(columns());
    std::vector<Money> row(size_t(columns().size()));
    // The bill's letter is result column 0, so tax column i is read at 1 + i.
    db::forEachRow(sql, {}, {}, [&](const db::ColumnValues& values) {
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = values.money(1 + int(i));
        // Number "X100" goes to non-taxable and "A12" to added; everything else, a bill with both
        // numbers blank included, counts as taxable.
        const QString first = values.text(0);
        (first == QLatin1String("X") ? nonTaxable : first == QLatin1String("A") ? added : taxable).add(row);
    });
    return {taxable.done(), nonTaxable.done(), added.done()};
}

std::vector<int> perCapitaPages(const BillSets& bills)
{
    std::vector<int> pages;
    // A column billed only on non-taxable or added bills gets no page.
    for (int c = 0; c < taxbill::percapita::kTaxColumnCount; ++c)
        if (bills.taxable.count > 0 && bills.taxable.face(columns().at(c)) > Money())
            pages.push_back(c);
    return pages;
}

std::vector<PageModel> gatherPerCapita(const QString& municipalKind)
{
    const BillSets bills = readPCBillSets();
    const PassResults pass = runPass({QStringLiteral("PCAdjust"), QStringLiteral("PCMaster"),
                                      {QStringLiteral("BillNo"), QStringLiteral("SCBillNo")}, columns()});
    // Each body's sets sum its own columns, the only ones its pages print.
    std::vector<BodySource> sources;
    // Body 1, for example, gathers columns 2, 3 and 4.
    for (int b = 0; b < kBodyCount; ++b) {
        QStringList own;
        for (int c = 0; c < taxbill::percapita::kTaxColumnCount; ++c)
            if (kColumns[c].body == b)
                own << columns().at(c);
        // The last value is the early-billing switch, which stays off for per capita bodies.
        sources.push_back({QLatin1String(kPayFlags[b]), own, own, false});
    }
    const std::vector<BodySets> bodies = readKindSets({QStringLiteral("PCReceipt"), QStringLiteral("PCVoidReceipt"), QStringLiteral("PCDistribution"),
                                                       QStringLiteral("PCVoidDistribution")},
                                                      sources)
                                             .bodies;
    const QString titles[kBodyCount] = {QStringLiteral("COUNTY"), FixedText<8>(municipalKind).text(), QStringLiteral("SCHOOL")};

    std::vector<PageModel> pages;
    for (int c : perCapitaPages(bills)) {
        const PCColumn& col = kColumns[c];
        // Column 3 has a style of its own, so its word in kColumns is not used here.
        const PageStyle style = c == 3 ? perCapita2Style() : perCapitaStyle(QLatin1String(col.word));
        // The inputs point at locals of this function, so a page model must not hold on to them
        // after the return.
        pages.push_back(buildPage(titles[col.body], style, {columns().at(c), c, &bills, &bodies[col.body], &pass, nullptr}));
    }
    return pages;
}

} // namespace summary

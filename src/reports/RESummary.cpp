/*
 * Builds the page models of the real-estate summary from the duplicate, its adjustments and the
 * receipt and distribution tables. The titles are read first and decide which pages exist; each
 * planned page carries a column index from 0 to 10, and that index picks its bill sets, adjustment
 * pass and body. Bills are gathered twice over, by BillNo for columns 0 to 8 and by SCBillNo for 9
 * and 10. The column slices, the order of kTables and the order of the installment sets are shared
 * by position between the functions, so a change to one must be carried to the others.
 */
#include "reports/RESummary.h"

#include "core/FixedText.h"
#include "db/ColumnValues.h"
#include "db/Schema.h"
#include "taxbill/Installation.h"

namespace summary {

namespace {

const QStringList& fullColumns() { return db::realEstateTaxColumns(); }
const ReceiptTables kTables{QStringLiteral("TCReceipt"), QStringLiteral("TCVoidReceipt"), QStringLiteral("TCDistribution"),
                            QStringLiteral("TCVoidDistribution")};

QString title10(const QString& name) { return FixedText<10>(name).text(); }
// A name from a row: Null and blank read as no name.
QString nameOf(const db::Row& row, const QString& column) { return row.text(column).trimmed().isEmpty() ? QString() : row.text(column); }

} // namespace

QString municipalKind(const QString& btFlag)
{
    if (btFlag == QLatin1String("T"))
        return QStringLiteral("TOWNSHIP");
    if (btFlag == QLatin1String("B"))
        return QStringLiteral("BOROUGH");
    if (btFlag == QLatin1String("C"))
        return QStringLiteral("CITY");
    // An unknown flag still leads to a municipal page, with a blank name, because realEstatePages
    // adds that page without testing it.
    return QString();
}

std::vector<PagePlan> realEstatePages(const RETitles& t)
{
    std::vector<PagePlan> pages;
    // A skipped page does not shift the later ones: with a blank c1Face, c2Face still prints
    // column 2.
    auto optional = [&](const QString& name, int column) {
        if (!name.trimmed().isEmpty())
            pages.push_back({title10(name), column});
    };
    pages.push_back({title10(QStringLiteral("COUNTY")), 0});
    optional(t.c1Face, 1);
    optional(t.c2Face, 2);
    pages.push_back({title10(t.municipalKind), 3});
    // The five special taxes take columns 4 to 8, ending just before the school's column 9.
    for (int k = 0; k < 5; ++k)
        optional(t.special[k], 4 + k);
    pages.push_back({title10(QStringLiteral("SCHOOL")), 9});
    optional(t.sch1Face, 10);
    return pages;
}

RETitles readRETitles(const taxbill::Installation& in)
{
    RETitles t;
    t.c1Face = nameOf(in.countyMillfile(), QStringLiteral("S1TaxName"));
    // TaxKey order settles which row is first; with no row c2Face stays empty and its page is
    // dropped.
    if (const auto county = db::selectOne(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = '00' AND Ward = '0' ORDER BY TaxKey")))
        t.c2Face = nameOf(*county, QStringLiteral("Desc1"));
    t.municipalKind = municipalKind(in.twpboro().text(QStringLiteral("BTFlag")));
    const auto specials = db::select(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"),
                                     {in.twpboro().text(QStringLiteral("District")), in.twpboro().text(QStringLiteral("Ward"))});
    // The data model holds five municipal special taxes; further rows name no page.
    for (int k = 0; k < 5 && k < int(specials.size()); ++k)
        t.special[k] = nameOf(specials[k], QStringLiteral("Desc1"));
    t.sch1Face = nameOf(in.millfile(), QStringLiteral("S1TaxName"));
    return t;
}

REBillSets readREBillSets()
{
    // One pass over the bills, for both kinds of number: the database says of
    // each whether the number is blank, marks a non-taxable bill ('X') and
    // has added rows, and the program adds each bill into its sets. Grouping
    // in the database sorted every wide row first and cost more than the sums.
    QStringList facts;
    // Each key adds three facts, so BillNo's are result columns 0 to 2 and SCBillNo's 3 to 5.
    // EXISTS, unlike a join, keeps one result row for a bill with several TCAdds rows.
    for (const char* key : {"BillNo", "SCBillNo"})
        facts << QStringLiteral("CASE WHEN trim(m.%1) <> '' THEN 1 ELSE 0 END, CASE WHEN substr(m.%1, 1, 1) = 'X' THEN 1 ELSE 0 END, "
                                "CASE WHEN EXISTS (SELECT 1 FROM TCAdds a WHERE a.%1 = m.%1) THEN 1 ELSE 0 END")
                     .arg(QLatin1String(key));
    QStringList faces;
    for (const QString& c : fullColumns())
        faces << QStringLiteral("m.") + c;
    const QString sql = QStringLiteral("SELECT %1, %2 FROM TCMaster m").arg(facts.join(QLatin1String(", ")), faces.join(QLatin1String(", ")));

    // By kind of number: taxable, non-taxable, added.
    std::array<std::array<Gathering, 3>, 2> sets;
    for (auto& kind : sets)
        for (Gathering& g : kind)
            g.sumFaces(fullColumns());
    std::vector<Money> row(size_t(fullColumns().size()));
    db::forEachRow(sql, {}, {}, [&](const db::ColumnValues& values) {
        // The faces follow the six facts, hence the offset of 6.
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = values.money(6 + int(i));
        for (int k = 0; k < 2; ++k) {
            const bool numbered = values.number(3 * k) != 0;
            const bool nonTaxable = values.number(3 * k + 1) != 0;
            const bool added = values.number(3 * k + 2) != 0;
            // The taxable set leaves out bills that are non-taxable or added; the other two sets
            // do not exclude each other, so "X5" with a TCAdds row goes into both.
            if (numbered && !nonTaxable && !added)
                sets[size_t(k)][0].add(row);
            // A number starting with X cannot be blank, so no numbered test is needed here.
            if (nonTaxable)
                sets[size_t(k)][1].add(row);
            // Without the numbered test, a blank number that matched a blank one in TCAdds would
            // count as added.
            if (numbered && added)
                sets[size_t(k)][2].add(row);
        }
    });
    REBillSets out;
    BillSets* kinds[2] = {&out.bills, &out.school};
    for (int k = 0; k < 2; ++k)
        *kinds[k] = {sets[size_t(k)][0].done(), sets[size_t(k)][1].done(), sets[size_t(k)][2].done()};
    return out;
}

std::vector<FlagSet> schoolInstallmentSets()
{
    std::vector<FlagSet> sets;
    // The order matters: readREBodies expects the F sets at 0 to 2 and the P sets at 3 to 5.
    for (const char* letter : {"F", "P"})
        for (int n = 1; n <= 3; ++n) {
            FlagSet set{QStringLiteral("LatePay%1Flag").arg(n), QLatin1String(letter), {{QStringLiteral("TSchool"), QStringLiteral("LatePayment%1").arg(n)}}};
            // A P set sums the penalty as well: for n = 2 it pairs TSchool with LatePayment2 and
            // TPSchool with LatePenPayment2.
            if (set.letter == QLatin1String("P"))
                set.sums.push_back({QStringLiteral("TPSchool"), QStringLiteral("LatePenPayment%1").arg(n)});
            sets.push_back(set);
        }
    return sets;
}

REBodies readREBodies(bool countyEarly, bool twpEarly)
{
    // A body's pages print its own columns only, so its sets sum no others.
    auto body = [](const QString& flag, int first, int count, bool early) {
        const QStringList own = fullColumns().mid(first, count);
        return BodySource{flag, own, own, early};
    };
    // The slices 0 to 2, 3 to 8 and 9 to 10 cover the eleven columns without overlap.
    const KindSets sets = readKindSets(kTables,
                                       {body(QStringLiteral("CPayFlag"), 0, 3, countyEarly), body(QStringLiteral("TPayFlag"), 3, 6, twpEarly),
                                        body(QStringLiteral("SPayFlag"), 9, 2, false)},
                                       schoolInstallmentSets());
    REBodies r{sets.bodies[0], sets.bodies[1], sets.bodies[2], {}};
    // A reference, so that the assignments below fill the result itself.
    SchoolInstallments& s = r.installments;
    // Both arrays follow the table order of kTables, since index t picks the table and the target
    // together.
    const std::array<std::array<Totals, 3>*, 4> full{&s.receiptF, &s.voidF, &s.distF, &s.voidDistF};
    const std::array<std::array<Totals, 3>*, 4> penalty{&s.receiptP, &s.voidP, &s.distP, &s.voidDistP};
    for (size_t t = 0; t < kTables.size(); ++t)
        for (size_t n = 0; n < 3; ++n) {
            (*full[t])[n] = sets.flagSets[t][n];
            (*penalty[t])[n] = sets.flagSets[t][3 + n];
        }
    // Both counts in one pass over the duplicate. The second: unpaid, never
    // adjusted, numbered school bills with nothing to pay; a bill without a
    // school number is no school bill.
    const auto counts = db::selectOne(
        QStringLiteral("SELECT coalesce(sum(CASE WHEN trim(LatePay1Flag) <> '' AND trim(LatePay2Flag) <> '' AND trim(LatePay3Flag) <> '' "
                       "THEN 1 ELSE 0 END), 0) AS AllPaid, "
                       "coalesce(sum(CASE WHEN trim(SPayFlag) = '' AND School + Sch1Face = 0 AND AdjFlag <> 'A' "
                       "AND SCBillNo < 'A' AND trim(SCBillNo) <> '' THEN 1 ELSE 0 END), 0) AS ZeroUnpaid FROM TCMaster"));
    // An aggregate without GROUP BY gives one row even for an empty table, so counts can be read
    // untested; coalesce turns the Null sum of that case into 0.
    s.allPaid = int(counts->integer(QStringLiteral("AllPaid")));
    // The test SCBillNo < 'A' keeps numbers that start with a digit and drops those that start
    // with A or X.
    s.zeroUnpaid = int(counts->integer(QStringLiteral("ZeroUnpaid")));
    return r;
}

std::vector<PageModel> gatherRealEstate(const taxbill::Installation& in)
{
    const RETitles titles = readRETitles(in);
    // The adjustment pass runs once per kind of bill number, and all pages of that kind share its
    // results.
    auto pass = [](const QString& key) {
        return runPass({QStringLiteral("TCAdjust"), QStringLiteral("TCMaster"), {key}, fullColumns()});
    };
    const REBillSets bills = readREBillSets();
    const PassResults billPass = pass(QStringLiteral("BillNo"));
    const REBodies bodies = readREBodies(in.frame(Body::County) == TimeFrame::Early, in.frame(Body::Twp) == TimeFrame::Early);
    const PassResults schoolPass = pass(QStringLiteral("SCBillNo"));

    std::vector<PageModel> pages;
    for (const PagePlan& plan : realEstatePages(titles)) {
        PageInputs p;
        p.column = fullColumns().at(plan.column);
        p.index = plan.column;
        const bool schoolStage = plan.column >= 9;
        p.bills = schoolStage ? &bills.school : &bills.bills;
        p.pass = schoolStage ? &schoolPass : &billPass;
        // These limits must agree with the slices in readREBodies, or a page would look for its
        // column in a body that never summed it.
        p.body = schoolStage ? &bodies.school : plan.column >= 3 ? &bodies.twp : &bodies.county;
        // Only the School page gets the installments; the Sch1Face page, column 10, uses the same
        // body without them.
        if (plan.column == 9)
            p.school = &bodies.installments;
        pages.push_back(buildPage(plan.title, realEstateStyle(), p));
    }
    return pages;
}

} // namespace summary

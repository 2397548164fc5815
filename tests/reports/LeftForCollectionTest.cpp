// The real-estate left-for-collection report: which bills each body is owed
// by, what each line and total shows, and that the district totals of the
// chosen body reconcile with the duplicate (billed less collected less
// exonerated) and with the entries printed above them.
#include "reports/LeftForCollection.h"
#include "reports/LeftForCollectionPages.h"

#include "core/Clock.h"
#include "core/Rounding.h"
#include "db/CurrentValues.h"
#include "platform/RecordingSurface.h"
#include "reports/CollectionPages.h"
#include "support/TestDatabase.h"
#include "taxbill/TaxColumns.h"

#include <gtest/gtest.h>
#include <map>

using namespace reports;
using printing::RecordingSurface;

namespace {

const QDate kToday(2024, 6, 15);

LfcChoice choiceFor(const QString& reportType, AccountSelection kind = AccountSelection::All,
                    StreetLights lights = StreetLights::All, const QString& order = "BILL")
{
    return LfcChoice{reportType, kind, lights, order};
}

class LfcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setFixed(QDateTime(kToday, QTime(9, 0)));
        install();
    }
    void TearDown() override { Clock::setFixed({}); }

    virtual void install()
    {
        t.addInstallation();
        t.addSpecialTax({.taxKey = "000001", .desc1 = "STREET LIGHTS"});
        t.addSpecialTax({.taxKey = "000002", .desc1 = "FIRE PROTECTION"});
    }

    LfcSettings settings()
    {
        QString missing;
        auto s = readLfcSettings(&missing);
        EXPECT_TRUE(s) << missing.toStdString();
        return s.value_or(LfcSettings{});
    }
    LfcReport run(const LfcChoice& c)
    {
        auto r = leftForCollection(c, settings());
        if (auto* stop = std::get_if<LfcStop>(&r)) {
            ADD_FAILURE() << stop->text.toStdString();
            return {};
        }
        return std::get<LfcReport>(r);
    }
    static QStringList billNos(const LfcReport& r)
    {
        QStringList out;
        for (const LfcEntry& e : r.entries)
            out << e.billNo.trimmed();
        return out;
    }
    static const LfcEntry* entryOf(const LfcReport& r, int bill)
    {
        for (const LfcEntry& e : r.entries)
            if (e.billNo == test::billNo(bill))
                return &e;
        return nullptr;
    }
    static std::map<QString, Money> lineFaces(const LfcEntry& e)
    {
        std::map<QString, Money> m;
        for (const LfcLine& l : e.lines)
            m[l.label] += l.face;
        return m;
    }
    static void setFlags(int bill, const QString& assignments)
    {
        db::exec("UPDATE TCMaster SET " + assignments + " WHERE BillNo = ?", {test::billNo(bill)});
    }
    // A split row of the bill's installment n as stored.
    static db::Row split(int bill, const QString& earlyLate, int n)
    {
        const QString key = earlyLate == "E" ? "BillNo" : "SCBillNo";
        const db::Row m = *db::selectOne("SELECT * FROM TCMaster WHERE BillNo = ?", {test::billNo(bill)});
        return *db::selectOne("SELECT * FROM TCInstallments WHERE " + key + " = ? AND EarlyLate = ? AND InstallmentNumber = ? "
                              "ORDER BY AdjNo DESC",
                              {m.text(key), earlyLate, n});
    }

    test::TestDatabase t;
};

const test::Faces kAllBodies{{"County", Money::dollars(100)}, {"C1Face", Money::dollars(10)}, {"Twp", Money::dollars(40)},
                             {"S1Face", Money::dollars(6)},   {"S2Face", Money::dollars(4)},  {"School", Money::dollars(300)},
                             {"Sch1Face", Money::dollars(30)}};

test::Bill bill(int n, const test::Faces& faces = kAllBodies)
{
    return {.control = QStringLiteral("%1").arg(1000 + n, 8, 10, QLatin1Char('0')), .billNo = test::billNo(n),
            .scBillNo = test::billNo(200000 + n), .name = QStringLiteral("OWNER %1").arg(n), .faces = faces};
}

} // namespace

// The shared unpaid test: a county paying by installments is owed its open
// installments, and 'I' is judged by the installment flags of each body's own
// billing time frame (here county and municipality early, school late).
TEST_F(LfcTest, EachBodyIsUnpaidByTheInstallmentsOfItsOwnFrame)
{
    t.addBill(bill(1));
    t.addInstallments({.billNo = test::billNo(1), .earlyLate = "E"});
    t.addInstallments({.billNo = test::billNo(1), .earlyLate = "L"});
    // Early installment 1 paid; every late installment paid.
    setFlags(1, "CPayFlag = 'I', TPayFlag = 'I', SPayFlag = 'I', Pay1Flag = 'F', LatePay1Flag = 'F', LatePay2Flag = 'F', "
                "LatePay3Flag = 'F'");
    t.addBill(bill(2));
    t.addInstallments({.billNo = test::billNo(2), .earlyLate = "E"});
    t.addInstallments({.billNo = test::billNo(2), .earlyLate = "L"});
    // Early installments all paid; late installment 2 open.
    setFlags(2, "CPayFlag = 'I', TPayFlag = 'I', SPayFlag = 'I', Pay1Flag = 'F', Pay2Flag = 'F', Pay3Flag = 'F', "
                "LatePay1Flag = 'F', LatePay3Flag = 'F'");

    EXPECT_EQ(billNos(run(choiceFor("County RE"))), QStringList{"1"});
    EXPECT_EQ(billNos(run(choiceFor("Township RE"))), QStringList{"1"});
    EXPECT_EQ(billNos(run(choiceFor("School RE"))), QStringList{"2"});
}

// A municipality billing late is judged by the late installment flags.
class LfcLateMunicipalityTest : public LfcTest {
protected:
    void install() override
    {
        t.addCountyMillfile();
        t.addDistrictMillfile({.tp = 5, .billTwp = "L"});   // the late frame's penalty rate
        t.addDistrict();
        t.addCounty();
        t.addReceiptCounters();
    }
};

TEST_F(LfcLateMunicipalityTest, TheMunicipalityIsJudgedByTheLateInstallments)
{
    t.addBill(bill(1, {{"County", Money::dollars(50)}, {"Twp", Money::dollars(90)}}));
    t.addInstallments({.billNo = test::billNo(1), .earlyLate = "L"});
    setFlags(1, "TPayFlag = 'I', Pay1Flag = 'F', Pay2Flag = 'F', Pay3Flag = 'F', LatePay1Flag = 'F'");
    const LfcReport r = run(choiceFor("Township RE"));
    ASSERT_EQ(billNos(r), QStringList{"1"});
    EXPECT_EQ(lineFaces(r.entries[0]).at("Twp R/E"), split(1, "L", 2).money("Twp") + split(1, "L", 3).money("Twp"));
}

// Each body with 'I' owes, per column, the split parts of its frame's open
// installments: face from the split's column, add-on its P twin less the
// column (none for the first installment, which falls due at face only).
TEST_F(LfcTest, OpenInstallmentsAddTheirSplitParts)
{
    t.addBill(bill(1));
    t.addInstallments({.billNo = test::billNo(1), .earlyLate = "E"});
    t.addInstallments({.billNo = test::billNo(1), .earlyLate = "L"});
    setFlags(1, "CPayFlag = 'I', TPayFlag = 'I', SPayFlag = 'I', Pay2Flag = 'F', LatePay2Flag = 'P'");
    const db::Row master = *db::selectOne("SELECT * FROM TCMaster");
    const auto due = std::get<BillDue>(billDue(master, master, settings().frames));
    for (int c = 0; c < taxbill::kTaxColumnCount; ++c) {
        const char* col = taxbill::kTaxColumns[c].face;
        const QString frame = taxbill::kTaxColumns[c].body == Body::School ? "L" : "E";
        SCOPED_TRACE(col);
        const db::Row one = split(1, frame, 1), three = split(1, frame, 3);
        EXPECT_EQ(due.face[c], one.money(col) + three.money(col));
        EXPECT_EQ(due.addOn[c], three.money(taxbill::penaltyColumn(col)) - three.money(col));
    }
    EXPECT_GT(due.face[9], Money());

    // The entries show the same parts: municipal lines beyond S1Face included,
    // the school's debt tax beside "School R/E (I)".
    const LfcReport twp = run(choiceFor("Township RE"));
    ASSERT_EQ(twp.entries.size(), 1u);
    const auto lines = lineFaces(twp.entries[0]);
    EXPECT_EQ(lines.at("County R/E"), due.face[0]);
    EXPECT_EQ(lines.at("Twp R/E"), due.face[3]);
    EXPECT_EQ(lines.at("Street Lig"), due.face[4]);
    EXPECT_EQ(lines.at("Fire Prote"), due.face[5]);
    const LfcReport school = run(choiceFor("School RE"));
    ASSERT_EQ(school.entries.size(), 1u);
    EXPECT_EQ(lineFaces(school.entries[0]).at("School R/E (I)"), due.face[9]);
    EXPECT_EQ(lineFaces(school.entries[0]).at("School Debt"), due.face[10]);
    EXPECT_EQ(school.totals.installmentBills[2], 1);
}

TEST_F(LfcTest, AnOpenInstallmentWithoutItsSplitStopsTheRun)
{
    t.addBill(bill(7));
    setFlags(7, "TPayFlag = 'I'");
    const auto r = leftForCollection(choiceFor("Township RE"), settings());
    ASSERT_TRUE(std::holds_alternative<LfcStop>(r));
    EXPECT_EQ(std::get<LfcStop>(r).text, "Nothing was printed: bill 7 has no installment split for its installment 1.");
}

// The street-light choice counts only on the Township report, where it is shown.
TEST_F(LfcTest, StreetLightChoiceCountsOnlyOnTheTownshipReport)
{
    t.addBill(bill(1));
    const LfcSettings s = settings();
    struct Case {
        QString type;
        StreetLights lights;
        QStringList labels;
        QString selectionLine;
    };
    const Case cases[] = {
        {"Township RE", StreetLights::StreetLightsOnly, {"County R/E", "Library", "Street Lig"}, "Street Light Taxes Only"},
        {"Township RE", StreetLights::TwpOnly, {"County R/E", "Library", "Twp R/E", "Fire Prote"}, "Municipal Taxes Only"},
        {"County RE", StreetLights::StreetLightsOnly, {"County R/E", "Library", "Twp R/E", "Street Lig", "Fire Prote"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        const LfcChoice choice = choiceFor(c.type, AccountSelection::All, c.lights);
        const LfcReport r = run(choice);
        ASSERT_EQ(r.entries.size(), 1u);
        QStringList labels;
        for (const LfcLine& l : r.entries[0].lines)
            labels << l.label;
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(lfcHeading(choice, s, kToday).selectionLine, c.selectionLine);

        // The district totals print the same lines.
        RecordingSurface page;
        page.setFontSize(8);
        printLfcDistrictTotals(page, lfcTotalsLayout(choice, s), r.totals);
        for (const QString& label : {QStringLiteral("Twp R/E"), QStringLiteral("Street Lig")})
            EXPECT_EQ(page.findText(label) != nullptr, c.labels.contains(label)) << label.toStdString();
    }
}

// Per body, with unpaid, paid, exonerated, adjusted, zero and installment
// bills: the chosen body's district face is what was billed (current
// versions) less what live receipts collected less what was exonerated, and
// the entries add up to the district totals line by line.
TEST_F(LfcTest, DistrictTotalsReconcileWithTheDuplicateAndTheEntries)
{
    auto receipt = [](int billNumber, const std::map<QString, Money>& faces, bool voided = false) {
        const db::Row m = *db::selectOne("SELECT * FROM TCMaster WHERE BillNo = ?", {test::billNo(billNumber)});
        db::Fields f{{"Control", m.text("Control")}, {"BillNo", m.text("BillNo")}, {"SCBillNo", m.text("SCBillNo")},
                     {"Recnum", QStringLiteral("R%1").arg(billNumber)}, {"RDate", QDate(2024, 5, 1)}, {"SPayFlag", "F"}};
        for (const auto& [col, amount] : faces)
            f.push_back({col, amount.toDouble()});
        if (voided)
            f.push_back({"VDate", QDate(2024, 5, 2)});
        db::insert("TCReceipt", f);
    };
    auto faceOf = [](const db::Row& row, Body b) {
        std::map<QString, Money> out;
        for (int c = taxbill::firstColumn(b); c < taxbill::firstColumn(b) + taxbill::columnCount(b); ++c)
            out[taxbill::kTaxColumns[c].face] = row.money(taxbill::kTaxColumns[c].face);
        return out;
    };
    for (int n = 1; n <= 9; ++n)
        t.addBill(bill(n, n == 6 ? test::Faces{} : kAllBodies));
    // 2: paid in full (and a voided receipt that collected nothing).
    setFlags(2, "CPayFlag = 'F', TPayFlag = 'F', SPayFlag = 'F'");
    const db::Row two = *db::selectOne("SELECT * FROM TCMaster WHERE BillNo = ?", {test::billNo(2)});
    for (Body b : kBodies)
        receipt(2, faceOf(two, b));
    receipt(1, faceOf(two, Body::County), true);
    // 3: exonerated everywhere.
    setFlags(3, "CPayFlag = 'X', TPayFlag = 'X', SPayFlag = 'X'");
    // 4: adjusted down, still unpaid; 5: adjusted up, county paid on the new version.
    t.addAdjustment({.billNo = test::billNo(4), .faces = {{"County", Money::dollars(80)}, {"Twp", Money::dollars(30)},
                                                            {"School", Money::dollars(250)}}});
    t.addAdjustment({.billNo = test::billNo(5), .faces = {{"County", Money::dollars(120)}}});
    setFlags(5, "CPayFlag = 'P'");
    receipt(5, faceOf(*db::currentBillVersion(TaxKind::RealEstate, *db::selectOne("SELECT * FROM TCMaster WHERE BillNo = ?",
                                                                                    {test::billNo(5)})).row,
                      Body::County));
    // 7, 8: installments, one installment paid in each frame on 7, all open on 8.
    for (int n : {7, 8}) {
        t.addInstallments({.billNo = test::billNo(n), .earlyLate = "E"});
        t.addInstallments({.billNo = test::billNo(n), .earlyLate = "L"});
        setFlags(n, "CPayFlag = 'I', TPayFlag = 'I', SPayFlag = 'I'");
    }
    setFlags(7, "Pay1Flag = 'F', LatePay1Flag = 'F'");
    for (const char* frame : {"E", "L"}) {
        const db::Row s = split(7, frame, 1);
        std::map<QString, Money> paid;
        for (const auto& c : taxbill::kTaxColumns)
            paid[c.face] = s.money(c.face);
        receipt(7, paid);
    }
    // 9: an interim bill, unpaid.
    setFlags(9, "CTIntDate = '2024-04-01', SCIntDate = '2024-04-01'");

    const std::pair<QString, Body> types[] = {{"County RE", Body::County}, {"Township RE", Body::Twp}, {"School RE", Body::School}};
    for (const auto& [type, body] : types) {
        SCOPED_TRACE(type.toStdString());
        const LfcReport r = run(choiceFor(type));
        Money billed, collected, exonerated;
        for (int c = taxbill::firstColumn(body); c < taxbill::firstColumn(body) + taxbill::columnCount(body); ++c) {
            const QString col = taxbill::kTaxColumns[c].face;
            billed += db::selectOne("SELECT sum(coalesce(a." + col + ", m." + col + ")) AS s FROM TCMaster m " +
                                    db::currentVersionJoin(TaxKind::RealEstate, "m", "a"))
                          ->money("s");
            collected += db::selectOne("SELECT sum(" + col + ") AS s FROM TCReceipt WHERE VDate IS NULL")->money("s");
            exonerated += db::selectOne("SELECT sum(m." + col + ") AS s FROM TCMaster m WHERE " + payFlagColumn(body) + " = 'X'")
                              ->money("s");
        }
        EXPECT_EQ(r.totals.bodyFace(body), billed - collected - exonerated);
        EXPECT_GT(r.totals.bodyFace(body), Money());

        // Line by line: every printed totals line is the sum of the entries' lines of its label.
        std::map<QString, Money> entries;
        for (const LfcEntry& e : r.entries)
            for (const auto& [label, face] : lineFaces(e))
                entries[label == "School R/E (I)" ? "School R/E" : label] += face;
        RecordingSurface page;
        page.setFontSize(8);
        printLfcDistrictTotals(page, lfcTotalsLayout(choiceFor(type), settings()), r.totals);
        int printed = 0;
        for (const auto& [label, face] : entries) {
            const auto* op = page.findText(label);
            ASSERT_NE(op, nullptr) << label.toStdString();
            const QStringList texts = page.texts();
            EXPECT_EQ(texts.at(texts.indexOf(label) + 1), collection::amount(face)) << label.toStdString();
            ++printed;
        }
        EXPECT_EQ(page.texts().size(), 1 + 4 * printed);
    }
}

TEST_F(LfcTest, SelectionKindOrderAndZeroAmounts)
{
    t.addBill(bill(3));
    auto b1 = bill(1);
    b1.name = "ZED";
    t.addBill(b1);
    auto b2 = bill(2);
    b2.name = "abel";
    b2.ctIntDate = QDate(2024, 4, 1);
    t.addBill(b2);
    auto b4 = bill(4, {{"County", Money::dollars(100)}});   // nothing for the municipality
    b4.name = "ABEL";
    t.addBill(b4);

    EXPECT_EQ(billNos(run(choiceFor("Township RE"))), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(billNos(run(choiceFor("Township RE", AccountSelection::Regular))), (QStringList{"1", "3"}));
    EXPECT_EQ(billNos(run(choiceFor("Township RE", AccountSelection::Interim))), QStringList{"2"});
    // No entry chosen: the municipal selection, zero amounts included; the name order is case-blind.
    EXPECT_EQ(billNos(run(choiceFor("", AccountSelection::All, StreetLights::All, "NAME"))),
              (QStringList{"2", "4", "3", "1"}));
}

// Bills go by BillNo whatever order they were added in, those tied on it in
// the order they were added (on SQLite, as its BillNo index holds them); of
// several bills that stop the run, the first in that order is named.
TEST_F(LfcTest, BillsGoByBillNoAndTheFirstStopInThatOrderIsNamed)
{
    for (int n : {3, 1, 4, 2})
        t.addBill(bill(n));
    // Ties bill 2 and is added after it, though first by SCBillNo and Control.
    auto tied = bill(2);
    tied.control = "00000001";
    tied.scBillNo = test::billNo(100000);
    tied.name = "TIED";
    t.addBill(tied);
    const QString tpay = db::scalar("SELECT TPayFlag FROM TCMaster WHERE BillNo = ?", {test::billNo(1)}).toString();
    const QString caddr = db::scalar("SELECT CAddrFlag FROM TCMaster WHERE BillNo = ?", {test::billNo(1)}).toString();
    const auto noSplit = [](int n) { return QStringLiteral("Nothing was printed: bill %1 has no installment split for its installment 1.").arg(n); };
    const auto noAddress = [](int n) {
        const test::Bill b = bill(n);
        return db::integrityStopText(db::IntegrityError::IncompleteAddress, b.control, b.billNo, b.scBillNo);
    };
    const struct {
        std::vector<std::pair<int, QString>> stops;   // bill, what stops it
        QString stop;
    } cases[] = {
        {{}, {}},
        {{{4, "TPayFlag = 'I'"}, {1, "TPayFlag = 'I'"}}, noSplit(1)},
        {{{4, "TPayFlag = 'I'"}, {3, "CAddrFlag = 'A'"}}, noAddress(3)},
        {{{1, "CAddrFlag = 'A'"}, {3, "TPayFlag = 'I'"}}, noAddress(1)},
        {{{4, "CAddrFlag = 'A'"}, {3, "TPayFlag = 'I'"}}, noSplit(3)},
    };
    for (const auto& c : cases) {
        db::exec("UPDATE TCMaster SET TPayFlag = ?, CAddrFlag = ?", {tpay, caddr});
        for (const auto& [n, flag] : c.stops)
            setFlags(n, flag);
        const auto r = leftForCollection(choiceFor("Township RE"), settings());
        if (!c.stop.isEmpty()) {
            ASSERT_TRUE(std::holds_alternative<LfcStop>(r)) << c.stop.toStdString();
            EXPECT_EQ(std::get<LfcStop>(r).text, c.stop);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<LfcReport>(r));
        const LfcReport& report = std::get<LfcReport>(r);
        EXPECT_EQ(billNos(report), (QStringList{"1", "2", "2", "3", "4"}));
        if (db::isSqlite()) {
            EXPECT_EQ(QStringList({report.entries[1].name.trimmed(), report.entries[2].name.trimmed()}), QStringList({"OWNER 2", "TIED"}));
        }
    }
}

// ---------------------------------------------------------------- pages

namespace {

// Where a text printed right-aligned ends, measured in its own font.
double rightEdge(RecordingSurface& s, const printing::DrawOp* op)
{
    s.setFont(op->font);
    return op->x + double(ToWholeNumber(s.textWidth(op->text)));
}

} // namespace

TEST(LfcPages, EntryAmountsLabelsAndRows)
{
    RecordingSurface s;
    s.setFontName("Arial");
    s.setFontSize(8);
    s.setFontBold(true);
    LfcEntry e;
    e.billText = "CT - 12  ";
    e.address = {"1 MAIN ST", "TESTVILLE, PA.  16999 "};
    e.assessed = "50000";
    e.lines = {{"Twp R/E", Money::fromRaw(12345000), Money::fromRaw(1234500)}, {"Fire", Money::dollars(5), Money()}};
    printLfcEntry(s, e);
    const auto* face = s.findText("1,234.50");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(rightEdge(s, face), 9000);
    EXPECT_EQ(rightEdge(s, s.findText("123.45")), 10000);
    EXPECT_EQ(rightEdge(s, s.findText("1,357.95")), 11000);
    EXPECT_NE(s.findText(".00"), nullptr);
    EXPECT_EQ(s.findText("Fire")->x, 6250);
    EXPECT_EQ(e.rows(), 5);
    // Five rows: the last text stands on row 4, and the closing row is empty.
    EXPECT_NEAR(s.currentY(), 5 * s.textHeight(), 1);

    // The municipal label by the municipality's kind.
    for (const auto& [flag, label] : std::vector<std::pair<QString, QString>>{{"B", "Boro R/E"}, {"C", "City R/E"}, {"T", "Twp R/E"}, {"", "Twp R/E"}})
        EXPECT_EQ(municipalTaxLabel(flag), label);
}

TEST(LfcPages, HeadingTitleAndOrder)
{
    LfcHeading h{"14", "TESTVILLE", "LINE ONE", "Test County", "2024", kToday, AccountSelection::Regular, "", "NAME"};
    RecordingSurface s;
    collection::setUpLetter(s, 8);
    printLfcHeading(s, h);
    EXPECT_NE(s.findText("LEFT FOR COLLECTION REPORT FOR REGULAR TAXES - TAX YEAR 2024"), nullptr);
    EXPECT_NE(s.findText("Alphabetical Order"), nullptr);
    EXPECT_NE(s.findText("TEST COUNTY"), nullptr);
    EXPECT_EQ(rightEdge(s, s.findText("06/15/2024")), 11000);
    h.order = "BILL";
    s.clear();
    printLfcHeading(s, h);
    EXPECT_NE(s.findText("Bill Number Order"), nullptr);
}

// A ten-row entry that starts at the sheet height less 2600 would end below
// the printable height of a printer with half-inch margins: it starts a page.
TEST(LfcPages, NoEntryEndsBelowThePrintableHeight)
{
    RecordingSurface s(600, 720);
    LfcReport report;
    LfcEntry e;
    e.address = {"A", "B", "C", "D"};
    for (int i = 0; i < 9; ++i)
        e.lines.push_back({"L", Money::dollars(1), Money()});
    ASSERT_EQ(e.rows(), 10);
    report.entries.assign(40, e);
    drawLeftForCollection(s, LfcHeading{}, LfcTotalsLayout{}, report);
    s.setFontSize(8);
    const double line = s.textHeight();
    for (const auto& op : s.ops())
        EXPECT_LE(op.y + line, s.scaleHeight() + 0.5) << op.text.toStdString() << " page " << op.page;
    EXPECT_GT(s.pageCount(), 3);
}

// The returns summary, which no run prints.
TEST(LfcPages, SummaryTotalsOfTheCountyBodyAndTheReturns)
{
    LfcTotals t;
    t.face[0] = Money::dollars(100);
    t.face[1] = Money::dollars(10);
    t.face[2] = Money::dollars(5);
    t.addOn[0] = Money::dollars(10);
    t.addOn[1] = Money::dollars(1);
    t.addOn[2] = Money::fromCents(50);
    t.unpaidBills = {4, 3, 0};
    t.installmentBills = {0, 2, 0};
    RecordingSurface s;
    collection::setUpLetter(s, 8);
    printLfcSummaryTotals(s, LfcTotalsLayout{}, t, false);
    const QStringList texts = s.texts();
    const int body = texts.indexOf("County R/E");
    ASSERT_GE(body, 0);
    EXPECT_EQ(texts.mid(body + 1, 3), (QStringList{"115.00", "11.50", "126.50"}));
    const int returns = texts.indexOf("Number Of Returns:");
    EXPECT_EQ(texts.mid(returns + 1, 2), (QStringList{"4", "5"}));
    const int library = texts.indexOf("Library");
    EXPECT_EQ(texts.mid(library + 3, 3), (QStringList{"105.00", "10.00", "115.00"}));
    EXPECT_EQ(texts.mid(library + 7, 3), (QStringList{"10.50", "1.00", "11.50"}));
    EXPECT_EQ(texts.mid(library + 14, 3), (QStringList{"115.50", "11.00", "126.50"}));
}

// The page totals, which no run prints: one line per body whose face is
// above zero, every special tax included whatever the street-light choice.
TEST(LfcPages, PageTotalsOneLinePerBody)
{
    LfcTotals t;
    t.bills = 4;
    t.face[0] = Money::dollars(100);
    t.face[3] = Money::dollars(40);
    t.face[4] = Money::dollars(6);
    t.face[9] = Money::dollars(300);
    t.addOn[3] = Money::dollars(4);
    LfcTotalsLayout layout;
    layout.streetLights = StreetLights::TwpOnly;
    layout.btFlag = "B";
    RecordingSurface s;
    s.setFontSize(8);
    printLfcPageTotals(s, layout, t);
    const QStringList texts = s.texts();
    EXPECT_EQ(texts.mid(texts.indexOf("Boro R/E"), 4), (QStringList{"Boro R/E", "46.00", "4.00", "50.00"}));
    EXPECT_NE(s.findText("County R/E"), nullptr);
    EXPECT_EQ(s.findText("School R/E"), nullptr);
    EXPECT_GE(s.findText("Page Totals: 4")->y, 14000);

    // The all-bodies summary adds the school column and sums all three bodies.
    s.clear();
    printLfcSummaryTotals(s, layout, t, true);
    const QStringList all = s.texts();
    EXPECT_NE(all.indexOf("School"), -1);
    const int face = all.indexOf("Face:");
    EXPECT_EQ(all.mid(face + 1, 4), (QStringList{"100.00", "46.00", "300.00", "446.00"}));
}

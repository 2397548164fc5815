// The distribution reports on a whole sample database, as a month of work
// leaves it: bills A, B, C and an interim bill I paid, C voided, every body
// distributed as 1; B voided, D paid, distributed as 2; a per capita
// distribution 1 likewise. The reports go to the built-in PDF printer and
// are read back with pdftotext, words placed with -bbox. With TAX_E2E_DIR
// set the database is left there as tax.db, to be opened in the program.
#include "core/Clock.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "db/SampleDatabase.h"
#include "distribution/Run.h"
#include "platform/Printers.h"
#include "reports/DistributionReportWindows.h"
#include "support/ReadBackTools.h"
#include "support/ReceiptFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "taxbill/VoidReceipt.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reports::distrep;
using reports::AccountSelection;

namespace {

// The amounts pay() copies from a bill to its receipt. The names also decide the body in bodyOf:
// "Sch1Face" belongs to the school but "S1Face" to the township, so a new column has to fit those
// prefixes.
const char* const kREColumns[] = {"County", "C1Face", "C2Face", "Twp", "S1Face", "S2Face", "S3Face", "S4Face", "S5Face", "School", "Sch1Face"};
// For these the first letter alone names the body: C, T or S.
const char* const kPCColumns[] = {"CPerCapita", "COccupation", "TPerCapita", "TPerCapita2", "TOccupation", "SPerCapita", "SOccupation"};

// Works one database through pay(), voidIt() and distribute() in the order of their dates, then
// prints. The totals printed are compared with two independent sums: sqlTotal() adds the database
// rows and fileTotal() the amounts in the distribution file.
class DistributionReportEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        Clock::setFixed(QDateTime(m_today, QTime(10, 0)));
        resetSharedState();
        // A database in the temporary folder goes away with the fixture; one in the folder named
        // by the variable stays.
        const QString kept = qEnvironmentVariable("TAX_E2E_DIR");
        test::openNewDatabaseFile((kept.isEmpty() ? m_dir.path() : kept) + "/tax.db");
        db::writeSampleDatabase(120, m_today);
        // The tax year is read from the sample, not assumed, because the distribution keys and the
        // printed period are built from it later.
        m_taxYear = db::selectOne("SELECT TaxYear FROM Millfile WHERE District = ?", {QString(db::kSampleDistrict)})->text("TaxYear");
        shared().gTaxYear = m_taxYear;
        settings::setValue("Folders/ProgramFolder", m_dir.filePath("program"));
        settings::setValue("Folders/PdfFolder", pdfFolder());
        QDir().mkpath(distribution::distributionFolder());
        printing::setCupsPrintersForTesting(QStringList{});
        printing::resetCurrentPrinter();
    }
    void TearDown() override
    {
        // The database is closed here because m_dir removes its folder, which normally holds
        // tax.db, when the fixture is destroyed after TearDown.
        db::close();
        printing::setCupsPrintersForTesting(std::nullopt);
        resetSharedState();
        Clock::setFixed({});
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    QString pdfFolder() const { return m_dir.filePath("pdf"); }

    // Pays the bill at face for every body it owes, as the payment stores it.
    QString pay(TaxKind kind, const db::Row& bill, const QDate& on, int counter)
    {
        test::Receipt r;
        // The date and a four-digit counter: 5 July 2024 with counter 1 gives 202407050001. A
        // real-estate and a per capita payment may share a number, as a and p1 do in the test; the
        // kind tells them apart.
        r.recnum = on.toString("yyyyMMdd") + QString("%1").arg(counter, 4, 10, QChar('0'));
        r.control = bill.text("Control");
        r.billNo = bill.text("BillNo");
        r.scBillNo = bill.text("SCBillNo");
        r.name = bill.text("Name");
        r.rDate = on;
        if (kind == TaxKind::RealEstate) {
            r.map = bill.text("Map");
            for (const char* c : kREColumns)
                r.amounts[c] = bill.money(c);
        } else {
            for (const char* c : kPCColumns)
                r.amounts[c] = bill.money(c);
        }
        // A body the bill owes nothing is not paid on the receipt.
        const auto bodyOf = [kind](const QString& column) {
            if (kind == TaxKind::PerCapita)
                return column.at(0);
            // The order of the tests matters little, but the last case does: whatever is neither
            // county nor "Sch" falls to the township, so Twp and S1Face to S5Face are all T.
            return column == "County" || column.startsWith("C1") || column.startsWith("C2") ? QChar('C')
                   : column.startsWith("Sch")                                             ? QChar('S')
                                                                                          : QChar('T');
        };
        // One amount other than zero among the body's columns is enough.
        const auto owes = [&](QChar body) {
            for (const auto& [column, amount] : r.amounts)
                if (bodyOf(column) == body && amount != Money())
                    return true;
            return false;
        };
        // Writes CPayFlag, TPayFlag and SPayFlag: F for a body that is owed something, a blank for
        // one that is not.
        for (QChar body : {QChar('C'), QChar('T'), QChar('S')})
            r.flags[QString(body) + "PayFlag"] = owes(body) ? "F" : " ";
        test::addReceipt(r, kind);
        return r.recnum;
    }
    void voidIt(TaxKind kind, const QString& recnum, const QDate& on)
    {
        // The clock is moved to the day of the void and stays there, so the test sets it again
        // before printing.
        Clock::setFixed(QDateTime(on, QTime(11, 0)));
        ASSERT_EQ(taxbill::voidReceipt(recnum, "WRONG BILL", on, m_taxYear, kind).outcome, taxbill::VoidResult::Outcome::Voided);
    }
    void distribute(TaxKind kind, int number, const QDate& on)
    {
        QString missing;
        const auto in = distribution::loadInstallation(&missing);
        ASSERT_TRUE(in) << missing.toStdString();
        for (Body body : kBodies) {
            // Looked up for each body by itself. Before distribution 1 there is none and the
            // request carries no previous number; before distribution 2 it carries 1.
            const auto last = distribution::lastDistribution(kind, body);
            const distribution::PassRequest request{kind, body, on, number, last ? std::optional<int>(last->number) : std::nullopt};
            distribution::PassHooks hooks;
            // Lets a body with nothing to hand over be distributed all the same. The county's per
            // capita pass needs this, as the sample has no such tax and the outcome is still
            // expected to be Distributed.
            hooks.distributeEmpty = [] { return true; };
            const auto result = distribution::runPass(*in, request, hooks);
            ASSERT_EQ(result.outcome, distribution::PassResult::Outcome::Distributed) << result.detail.toStdString();
        }
    }
    // Prints through the window as the Act 169 report does (one copy) and reads the PDF back.
    QString print(const std::function<bool()>& run, QString* bbox = nullptr)
    {
        // The files already there are listed first, so the new document can be told from those of
        // earlier runs whatever its name is.
        const QStringList before = QDir(pdfFolder()).entryList({"*.pdf"}, QDir::Files);
        ScriptedMessages msgs;
        msgs.answerUnplannedWithDefault();
        EXPECT_TRUE(run());
        QStringList after = QDir(pdfFolder()).entryList({"*.pdf"}, QDir::Files);
        for (const QString& f : before)
            after.removeAll(f);
        EXPECT_EQ(after.size(), 1);
        // value(0) gives an empty name when no file was added, so the failed count above is
        // reported without an index out of range.
        const QString file = QDir(pdfFolder()).filePath(after.value(0));
        if (bbox)
            *bbox = test::runTool("pdftotext", {"-bbox", file, "-"});
        return test::runTool("pdftotext", {"-layout", file, "-"});
    }
    // The money the rows of a key hand the body, receipts and voids together.
    Money sqlTotal(const ReportSpec& s, const QString& key)
    {
        QStringList columns;
        for (const TaxColumn& c : s.taxes)
            columns << c.face << c.disc() << c.pen();
        Money total;
        // Table and column names cannot be bound as parameters, so they come into the text from
        // the report's own spec; the body letter and the key are bound. The amounts are added as
        // stored, with no change of sign for the voids table.
        for (const QString& table : {s.receipts, s.voids})
            for (const db::Row& r : db::select(QStringLiteral("SELECT * FROM %1 WHERE CTS = ? AND %2 = ?").arg(table, s.keyColumn),
                                               {QString(bodyLetter(s.body)), key}))
                for (const QString& c : columns)
                    total += r.money(c);
        return total;
    }
    // The last amount of the summary's first total line.
    static QString summaryTotal(const QString& text, const QString& label)
    {
        // pdftotext gives a run of blanks as it sees fit.
        const QRegularExpression pattern(QRegularExpression::escape(label).replace("\\ ", "\\s+"));
        // In the pattern a blank of the label matches any run of blanks, so "Total County:" is
        // found however wide the gap. The last piece of the line is its amount; with no such line
        // the result is a null string.
        for (const QString& line : text.split('\n'))
            if (line.contains(pattern))
                return line.split(' ', Qt::SkipEmptyParts).last();
        return {};
    }
    // The sum of every amount in a body's distribution file (bare fields with a decimal point).
    static QString fileTotal(TaxKind kind, Body body, int number)
    {
        QString missing;
        const auto in = distribution::loadInstallation(&missing);
        QFile f(in->filePath(kind, body, number));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        Money sum;
        // Quoted fields are text and numbers without a point are not money, so from a line such as
        // "A",12.50,3 only 12.50 is added.
        for (const QByteArray& line : f.readAll().split('\n'))
            for (const QByteArray& field : line.trimmed().split(','))
                if (!field.startsWith('"') && field.contains('.'))
                    sum += *Money::fromDecimalText(QString::fromLatin1(field));
        return amountText(sum);
    }
    static void expectNothingBelowTheMargin(const QString& bbox)
    {
        static const QRegularExpression word(QStringLiteral("yMax=\"([0-9.]+)\""));
        double lowest = 0;
        // With -bbox, yMax is the bottom edge of a word measured from the top of its page, so the
        // largest value over all pages belongs to the word printed lowest.
        for (auto it = word.globalMatch(bbox); it.hasNext();)
            lowest = std::max(lowest, it.next().captured(1).toDouble());
        // The search starts from 0, so output without any words fails here and cannot pass the
        // limit below by being empty.
        EXPECT_GT(lowest, 400.0);
        EXPECT_LE(lowest, 594.0);
    }

    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    QDate m_today{2024, 7, 22};
    QString m_taxYear;
};

TEST_F(DistributionReportEndToEnd, AMonthOfWorkPrintedAndReadBack)
{
    // The bills picked owe all three bodies, so a single payment shows up in the county, township
    // and school reports alike. Ordering by bill number gives the same bills on each run.
    const auto pick = [](const QString& where) {
        return db::select("SELECT * FROM TCMaster WHERE District = ? AND " + where +
                              " AND County > 0 AND Twp > 0 AND School > 0 AND AdjFlag = ' ' ORDER BY BillNo",
                          {QString(db::kSampleDistrict)});
    };
    // Regular means neither interim date is set and interim means both are. A bill with just one
    // of them could count either way and is left out.
    const auto regular = pick("CTIntDate IS NULL AND SCIntDate IS NULL");
    const auto interim = pick("CTIntDate IS NOT NULL AND SCIntDate IS NOT NULL");
    ASSERT_GE(regular.size(), 4u);
    ASSERT_GE(interim.size(), 1u);
    const QDate first(2024, 7, 10), second(2024, 7, 20);
    const QString a = pay(TaxKind::RealEstate, regular[0], first.addDays(-5), 1);
    const QString b = pay(TaxKind::RealEstate, regular[1], first.addDays(-4), 2);
    const QString c = pay(TaxKind::RealEstate, regular[2], first.addDays(-3), 3);
    const QString i = pay(TaxKind::RealEstate, interim[0], first.addDays(-2), 4);
    // Voided before any distribution took it, C was never handed over and is expected in none of
    // the reports of distribution 1.
    voidIt(TaxKind::RealEstate, c, first.addDays(-1));
    distribute(TaxKind::RealEstate, 1, first);
    // B was already handed over in distribution 1, so its void has to be taken back from the
    // bodies in distribution 2.
    voidIt(TaxKind::RealEstate, b, second.addDays(-2));
    const QString d = pay(TaxKind::RealEstate, regular[3], second.addDays(-1), 5);
    distribute(TaxKind::RealEstate, 2, second);

    const auto pcBills = db::select("SELECT * FROM PCMaster WHERE TPerCapita > 0 AND SPerCapita > 0 ORDER BY BillNo");
    ASSERT_GE(pcBills.size(), 3u);
    const QString p1 = pay(TaxKind::PerCapita, pcBills[0], first.addDays(-5), 1);
    const QString p2 = pay(TaxKind::PerCapita, pcBills[1], first.addDays(-4), 2);
    const QString p3 = pay(TaxKind::PerCapita, pcBills[2], first.addDays(-3), 3);
    voidIt(TaxKind::PerCapita, p3, first.addDays(-1));
    distribute(TaxKind::PerCapita, 1, first);
    // voidIt() left the clock on 9 July; the reports are printed on the day the fixture stands
    // for.
    Clock::setFixed(QDateTime(m_today, QTime(12, 0)));

    QString missing;
    const QString kind = readInstallation(spec(Report::RETwp), &missing)->municipalityKind.trimmed();
    const QString period1 = "Distribution #01 from 03/01/" + m_taxYear + " To 07/10/" + m_taxYear;
    QString bbox;
    const QString all = print([] { return (new frmREPrintDistributionTwp)->printForBatch(1, AccountSelection::All); }, &bbox);
    EXPECT_TRUE(all.contains("Tax Collector Real Estate Distribution Report - " + kind));
    EXPECT_TRUE(all.contains(period1));
    // B is listed although it has been voided since: the report of distribution 1 shows what was
    // handed over then.
    for (const QString& listed : {a, b, i})
        EXPECT_TRUE(all.contains(listed)) << listed.toStdString();
    EXPECT_FALSE(all.contains(c));
    // The key is the tax year followed by the two-digit distribution number.
    EXPECT_EQ(summaryTotal(all, "Total " + kind), amountText(sqlTotal(spec(Report::RETwp), m_taxYear + "01")));
    EXPECT_EQ(summaryTotal(all, "Total " + kind), fileTotal(TaxKind::RealEstate, Body::Twp, 1));
    expectNothingBelowTheMargin(bbox);

    const QString reg = print([] { return (new frmREPrintDistributionTwp)->printForBatch(1, AccountSelection::Regular); });
    EXPECT_TRUE(reg.contains(a) && reg.contains(b));
    EXPECT_FALSE(reg.contains(i) || reg.contains(c));
    const QString inter = print([] { return (new frmREPrintDistributionTwp)->printForBatch(1, AccountSelection::Interim); });
    EXPECT_TRUE(inter.contains(i));
    EXPECT_FALSE(inter.contains(a) || inter.contains(b) || inter.contains(c));

    const QString county = print([] { return (new frmREPrintDistributionCounty)->printForBatch(2); }, &bbox);
    EXPECT_TRUE(county.contains("Tax Collector Real Estate Voided Distribution Report - County"));
    EXPECT_TRUE(county.contains(d));
    // filter keeps the lines that carry B's receipt number, and value(0) is empty if there are
    // none. The amount looked for has a minus sign, as in " -1,234.56", since the void takes money
    // back.
    const QString voidLine = county.split('\n').filter(b).value(0);
    EXPECT_TRUE(voidLine.contains(QRegularExpression(" -[0-9,]+\\.[0-9]{2}"))) << voidLine.toStdString();
    EXPECT_EQ(summaryTotal(county, "Total County:"), amountText(sqlTotal(spec(Report::RECounty), m_taxYear + "02")));
    EXPECT_EQ(summaryTotal(county, "Total County:"), fileTotal(TaxKind::RealEstate, Body::County, 2));
    expectNothingBelowTheMargin(bbox);

    const QString school = print([] { return (new frmREPrintDistributionSchool)->printForBatch(2, AccountSelection::All); }, &bbox);
    EXPECT_TRUE(school.contains("Tax Collector Real Estate Distribution Report Grand Totals - School"));
    EXPECT_TRUE(school.contains(d) && school.contains(b));
    // The grand total line is compared in its own number format, with thousands separated and two
    // decimals, not in that of amountText.
    EXPECT_EQ(summaryTotal(school, "Grand Totals *** Number Of Receipts"), FormatNumber(sqlTotal(spec(Report::RESchool), m_taxYear + "02"), "##,###,###.00"));
    expectNothingBelowTheMargin(bbox);

    // Pairs the call that prints a report with its spec and the label of its total line. The
    // township's label carries the installation's own kind of municipality.
    const std::pair<std::function<bool()>, std::pair<Report, QString>> pcRuns[] = {
        {[] { return (new frmPCPrintDistributionCounty)->printForBatch(1); }, {Report::PCCounty, "Total County:"}},
        {[] { return (new frmPCPrintDistributionTwp)->printForBatch(1); }, {Report::PCTwp, "Total " + kind}},
        {[] { return (new frmPCPrintDistributionSchool)->printForBatch(1); }, {Report::PCSchool, "Total School:"}},
    };
    for (const auto& [run, what] : pcRuns) {
        const QString text = print(run, &bbox);
        // Names the form in the message of a failing check, since the same checks run for three
        // reports.
        SCOPED_TRACE(spec(what.first).formName.toStdString());
        EXPECT_TRUE(text.contains("Tax Collector Per Capita/Occupation Distribution Report - "));
        EXPECT_TRUE(text.contains(period1));
        // The sample's county levies no per capita tax: its distribution took nothing.
        if (what.first == Report::PCCounty)
            EXPECT_TRUE(text.contains(QRegularExpression("\\*\\*\\*\\s+NO RECEIPTS FOUND\\s+\\*\\*\\*")));
        else
            EXPECT_TRUE(text.contains(p1) && text.contains(p2));
        EXPECT_FALSE(text.contains(p3));
        // This holds for the county as well: the query finds no money to add, and the report still
        // has to print its total line with a zero amount.
        EXPECT_EQ(summaryTotal(text, what.second), amountText(sqlTotal(spec(what.first), m_taxYear + "01")));
        expectNothingBelowTheMargin(bbox);
    }
}

} // namespace

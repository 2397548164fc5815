// The tax data exports: the field tables, each value form, RFC 4180 quoting,
// the fixed-width file and its layout, workbooks read back by openpyxl and
// text files by Python's csv, and the window's run (presets, the first-row
// boxes, the save dialog's answers, a stop leaving no file).
#include "FilesFixture.h"

#include "core/Windows1252.h"
#include "db/ColumnValues.h"
#include "db/CurrentValues.h"
#include "files/ExportWindow.h"
#include "files/TaxExport.h"
#include "shell/OneLineBoxes.h"
#include "platform/Workbook.h"
#include "support/FolderWatch.h"
#include "support/ReadBackTools.h"
#include "support/ReaderCopy.h"
#include "support/TestEngine.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace files::exportdata;
using test::billNo;
using test::m;
using test::row;

namespace {



// Throws on an unknown box name, so a misspelt name ends the test with an exception instead of
// comparing some other field.
const Field& field(TaxKind kind, const QString& box)
{
    for (const Field& f : fields(kind))
        if (f.box == box)
            return f;
    throw std::runtime_error("no such box");
}

// The names only filter the table through select. A name that matches no box raises nothing here
// and just leaves the selection shorter, unlike in field().
Selection only(TaxKind kind, const QStringList& names)
{
    return select(kind, [&](const Field& f) { return names.contains(f.box); });
}

// Runs a Python program on its standard input and gives what it prints.
QString python(const QString& program, const QStringList& args)
{
    // With -c the program text is itself an argument, so the first of args reaches the program as
    // sys.argv[1].
    QProcess p;
    p.start("/usr/bin/python3", QStringList{"-c", program} + args);
    p.waitForFinished(30000);
    // EXPECT does not end this function: a program that exits with an error adds its error text to
    // the report, and what it printed before that still goes back to the caller.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(ExportFields, TablesAndDefaultTicks)
{
    const auto& re = fields(TaxKind::RealEstate);
    const auto& pc = fields(TaxKind::PerCapita);
    ASSERT_EQ(re.size(), 76u);
    ASSERT_EQ(pc.size(), 46u);
    // These counts of ticked boxes, 66 and 38, are also the column counts that Python's csv must
    // find in TextFilesReadBackWhole. A new field or a changed default tick has to change both
    // places.
    EXPECT_EQ(select(TaxKind::RealEstate, [](const Field& f) { return f.ticked; }).size(), 66u);
    const Selection pcDefault = select(TaxKind::PerCapita, [](const Field& f) { return f.ticked; });
    EXPECT_EQ(pcDefault.size(), 38u);
    EXPECT_EQ(pcDefault.front()->title, "District");
    EXPECT_EQ(pcDefault.back()->title, "Penalty School Occupation");
    // The first amount row: the discount box stands under "Discount:" like every row.
    EXPECT_EQ(field(TaxKind::RealEstate, "chkDCounty").left, 4080);
    // The left positions keep the two amount columns apart: the discount boxes at 4080, the face
    // boxes at 5640.
    EXPECT_EQ(field(TaxKind::RealEstate, "chkCounty").left, 5640);
    EXPECT_EQ(field(TaxKind::RealEstate, "chkPSch1Face").title, "School Special Penalty");
    // A box's name does not tell which column it reads: chkDLibrary reads DC1Face. Code that needs
    // the column has to take it from the field.
    EXPECT_EQ(field(TaxKind::RealEstate, "chkDLibrary").column, "DC1Face");
    // Caption and title are separate texts. Here they differ in wording, in spelling and in the
    // closing 2, so neither can be made from the other.
    EXPECT_EQ(field(TaxKind::PerCapita, "chkDTPerCapita2").caption, "Discounty Twp/Boro/City Per Capita");
    EXPECT_EQ(field(TaxKind::PerCapita, "chkDTPerCapita2").title, "Discount Twp/Boro/City Per Capita 2");
    QStringList workbookTitles;
    // A workbook may head a column with its own words, so these four go through workbookTitle()
    // and not through title.
    for (const char* box : {"chkPrefix", "chkSuffix", "chkAddr1", "chkBirthdate"})
        workbookTitles << field(TaxKind::PerCapita, box).workbookTitle();
    EXPECT_EQ(workbookTitles, QStringList({"Name Prefix", "Name Suffix", "care Of", "Birthdate"}));
}

TEST(ExportFields, EachValueForm)
{
    struct Case {
        TaxKind kind;
        const char* box;
        QVariant value;
        QString text;
    };
    // The form belongs to the field, not to the value. A real estate amount always shows two
    // decimals (1234567.891 gives 1234567.89), while a per capita amount drops trailing zeros
    // (12.5 stays 12.5). Zero is written as 0.00, but a Null is empty, so the two can be told
    // apart. The same stored day reads 7/4/1980 in one date field and 07/04/1980 in the other.
    // Blanks in texts are kept, as in a bill number padded on the left.
    const Case cases[] = {
        {TaxKind::RealEstate, "chkCounty", 1234567.891, "1234567.89"},
        {TaxKind::RealEstate, "chkCounty", -12.5, "-12.50"},
        {TaxKind::RealEstate, "chkCounty", 0, "0.00"},
        {TaxKind::RealEstate, "chkCounty", QVariant(), ""},
        {TaxKind::RealEstate, "chkBillNo", "   123", "   123"},
        {TaxKind::RealEstate, "chkAssLand", 1234567, "1234567"},
        {TaxKind::RealEstate, "chkExempt", " ", " "},
        {TaxKind::PerCapita, "chkCPerCapita", 12.5, "12.5"},
        {TaxKind::PerCapita, "chkCPerCapita", -3.25, "-3.25"},
        {TaxKind::PerCapita, "chkCPerCapita", 1234567.0, "1234567"},
        {TaxKind::PerCapita, "chkCPerCapita", 10, "10"},
        {TaxKind::PerCapita, "chkCPerCapita", QVariant(), ""},
        {TaxKind::PerCapita, "chkBirthdate", "1980-07-04", "7/4/1980"},
        {TaxKind::PerCapita, "chkChangeDate", "1980-07-04", "07/04/1980"},
        {TaxKind::PerCapita, "chkOccuValue", "250.50", "250.5"},
    };
    for (const Case& c : cases) {
        const Field& f = field(c.kind, c.box);
        // The row holds only the column under test, so fieldText must find the value by the
        // field's column name and need no other column.
        db::Row r;
        r.set(f.column, c.value);
        EXPECT_EQ(fieldText(f, r), c.text) << c.box << " " << c.value.toString().toStdString();
    }
}

TEST(ExportFields, CommaSeparatedLinesFollowRfc4180)
{
    const Selection s = only(TaxKind::RealEstate, {"chkDistrict", "chkName", "chkCounty"});
    EXPECT_EQ(csvTitleLine(s), R"("District","Name","County Face")");
    // A record stays on its line: a stored line break or tab is a blank.
    const db::Row r = row({{"District", "05"}, {"Name", "O\"BRIEN, PAT\nJR\r\nSR\tX"}, {"County", 1234.5}});
    // Each control character becomes one blank, not each line break: the lone line feed after PAT
    // gives one blank, the carriage return and line feed after JR give two, and the tab gives one.
    // The quote inside the name is doubled, and the amount is quoted like a text.
    EXPECT_EQ(csvLine(s, r), "\"05\",\"O\"\"BRIEN, PAT JR  SR X\",\"1234.50\"");
    // An empty selection gives an empty line, without even a pair of quotes.
    EXPECT_EQ(csvLine({}, r), "");
    QStringList eighths;
    for (int i = 1; i <= 8; ++i)
        eighths << percentText(i, 8);
    // The halves show the rounding: 1/8 is 12.5 and goes down to 12, 3/8 is 37.5 and goes up to
    // 38, 5/8 is 62.5 and goes down to 62, 7/8 is 87.5 and goes up to 88.
    EXPECT_EQ(eighths, QStringList({"12%", "25%", "38%", "50%", "62%", "75%", "88%", "100%"}));   // halves to the even
    // A run over no records has a total of zero, which must give 0% and not a division by zero.
    EXPECT_EQ(percentText(0, 0), "0%");
}

// Fault: a stored tax year "20/6" proposed "RETaxBills20/6.csv", which the
// dialog took as the file 6.csv in a folder RETaxBills20.
TEST(ExportFields, TheProposedNameTakesOnlyATaxYearThatCanStandInAFileName)
{
    // Only four digits count as a year; four characters are not enough, as 20/6 and ../2 show. The
    // year with a line feed behind it is a case of its own because a pattern ending in $ also
    // matches just before a final line feed. A refused year is left out of the name, and the name
    // itself still stands.
    const struct {
        const char* year;
        const char* re;
        const char* pc;
    } cases[] = {{"2024", "RETaxBills2024.csv", "PCTaxBills2024.csv"}, {"20/6", "RETaxBills.csv", "PCTaxBills.csv"},
                 {"../2", "RETaxBills.csv", "PCTaxBills.csv"},     {"2024\n", "RETaxBills.csv", "PCTaxBills.csv"},
                 {"24", "RETaxBills.csv", "PCTaxBills.csv"},       {"", "RETaxBills.csv", "PCTaxBills.csv"}};
    for (const auto& c : cases) {
        EXPECT_EQ(proposedName(TaxKind::RealEstate, c.year).toStdString(), c.re) << c.year;
        EXPECT_EQ(proposedName(TaxKind::PerCapita, c.year).toStdString(), c.pc) << c.year;
    }
}

class TaxExport : public test::FilesTest {
protected:
    // Two per capita bills whose values the tests below spell out. The first has a quote in its
    // name, a birthdate and an occupation value; the second is given neither a birthdate nor an
    // occupation value. The faces are 5.00 and 12.50, so changing them changes the expected
    // amounts in TextFilesReadBackWhole.
    void addPeople()
    {
        t.addPCBill({.control = "00002001", .billNo = billNo(1), .scBillNo = "   201", .name = "O\"BRIEN, PAT", .fName = "PAT",
                     .lName = "O\"BRIEN", .faces = {{"CPerCapita", m(5)}}, .columns = {{"Birthdate", "1980-07-04"}, {"OccuValue", "250"}}});
        t.addPCBill({.control = "00002002", .billNo = billNo(2), .scBillNo = "   202", .name = "SMITH, ANN", .fName = "ANN",
                     .lName = "SMITH", .faces = {{"CPerCapita", m(12, 50)}}});
    }
    // All exports go into the desktop() folder, whose files several tests count to show that
    // nothing extra was left behind.
    QString path(const QString& name) const { return desktop() + "/" + name; }
};

TEST_F(TaxExport, FixedWidthLinesAndTheirLayoutAgree)
{
    addPeople();
    const Selection three = only(TaxKind::PerCapita, {"chkDistrict", "chkLName", "chkCPerCapita"});
    const std::vector<int> widths = fixedWidths(three, TaxKind::PerCapita);
    // Starts count from 1, and each is the start before it plus the width before it: 1 + 2 = 3 for
    // the last name and 3 + 50 = 53 for the amount.
    EXPECT_EQ(layoutText(three, widths),
              "Quarne County Occupation/Per Capita Export File Layout\r\n\r\nLength   Start    Description\r\n"
              "======   =====    ===========\r\n\r\n"
              "   2        1     District\r\n  50        3     Last Name\r\n  12       53     County Per Capita\r\n\r\n");
    const db::Row smith = row({{"District", "05"}, {"LName", "SMITH"}, {"CPerCapita", 5}});
    // Amounts are padded on the right like texts, not aligned to the right.
    EXPECT_EQ(fixedLine(three, widths, smith), "05" + QString("SMITH").leftJustified(50) + QString("5").leftJustified(12));

    const Selection all = select(TaxKind::PerCapita, [](const Field&) { return true; });
    std::vector<int> standard;
    for (const Field* f : all)
        standard.push_back(f->width);
    // An empty row still gives a full line of blanks. The total agrees with the layout line
    // checked next: the last field starts at 941 and is 12 wide, so it ends at 941 + 12 - 1 = 952.
    EXPECT_EQ(fixedLine(all, standard, db::Row()).size(), 952);
    EXPECT_TRUE(layoutText(all, standard).contains("  12      941     Penalty School Occupation\r\n"));

    // Eight-character controls widen their field of six, in the layout and every line alike.
    const Selection control = only(TaxKind::PerCapita, {"chkControl", "chkZipCode2"});
    const std::vector<int> wide = fixedWidths(control, TaxKind::PerCapita);
    EXPECT_EQ(wide, std::vector<int>({8, 4}));
    // A Null fills its four places with blanks. Leaving it out would shorten the line and move
    // whatever follows away from the start its layout gives.
    EXPECT_EQ(fixedLine(control, wide, row({{"Control", "00002001"}, {"ZipCode2", QVariant()}})), "00002001    ");
}

TEST_F(TaxExport, TextFilesReadBackWhole)
{
    addPeople();
    const Outcome csv = runExport(TaxKind::PerCapita, Format::Csv, path("pc.csv"),
                                  select(TaxKind::PerCapita, [](const Field& f) { return f.ticked; }));
    ASSERT_EQ(csv.kind, Outcome::Kind::Written) << csv.problem.toStdString();
    EXPECT_EQ(csv.records, 2);
    // The file is opened with newline='' so that the csv module sees the line ends exactly as
    // written, and with cp1252 because the export writes that code page.
    const QString rows = python("import csv,sys\n"
                                "r=list(csv.reader(open(sys.argv[1],newline='',encoding='cp1252')))\n"
                                "print(len(r), len(r[0]), len(r[1]), r[1][5], repr(r[1][1]), r[1][7], r[1][18], r[1][19], r[2][18], r[2][19])",
                                {path("pc.csv")});
    // Three lines are the titles and two records. Reading back undoes the doubled quote in the
    // name and keeps the blanks before the bill number. The amounts 5.5 and 13.75 are 1.1 times
    // the faces 5 and 12.5.
    EXPECT_EQ(rows.trimmed(), "3 38 38 PAT '     1' O\"BRIEN 5 5.5 12.5 13.75");

    t.addBill({.billNo = "   123", .name = "O\"BRIEN, PAT", .faces = {{"County", m(1234, 50)}}});
    ASSERT_EQ(runExport(TaxKind::RealEstate, Format::Csv, path("re.csv"), select(TaxKind::RealEstate, [](const Field& f) { return f.ticked; }))
                  .kind,
              Outcome::Kind::Written);
    const QString re = python("import csv,sys\n"
                              "r=list(csv.reader(open(sys.argv[1],newline='',encoding='cp1252')))\n"
                              "print(len(r), len(r[0]), len(r[1]), r[1][6], repr(r[1][3]), r[1][r[0].index('County Face')])",
                              {path("re.csv")});
    // The amount column is looked up by its title, so this also ties the title line to the values
    // below it. Real estate keeps the closing zero in 1234.50, where the per capita file above
    // wrote 12.5.
    EXPECT_EQ(re.trimmed(), "2 66 66 O\"BRIEN, PAT '   123' 1234.50");

    const Outcome fixed = runExport(TaxKind::PerCapita, Format::FixedWidth, path("pc.txt"), only(TaxKind::PerCapita, {"chkControl", "chkLName"}));
    ASSERT_EQ(fixed.kind, Outcome::Kind::Written);
    // The fixed-width file has no title line and does not double the quote. The last name fills 50
    // places: 7 characters and 43 blanks, then 5 characters and 45 blanks.
    EXPECT_EQ(readAll(path("pc.txt")), "00002001O\"BRIEN" + QByteArray(43, ' ') + "\r\n00002002SMITH" + QByteArray(45, ' ') + "\r\n");
    EXPECT_TRUE(readAll(path("pc.txt.id")).contains("   8        1     Control #\r\n  50        9     Last Name\r\n"));
    // The four are pc.csv, re.csv, pc.txt and its layout pc.txt.id. Hidden files are listed too,
    // since a leftover temporary file could be hidden.
    EXPECT_EQ(QDir(desktop()).entryList(QDir::Files | QDir::Hidden).size(), 4);   // no temporary file left
}

// Fault: the data file took its name before its layout file, so a layout
// that could not take its name left a data file without it.
TEST_F(TaxExport, TheDataFileAndItsLayoutAppearTogetherOrNeither)
{
    addPeople();
    // In the first case the layout cannot take its name, so the data file must not stay either. In
    // the second the data file cannot, and the layout that stood there before must be back with
    // its old text. The third is the same without an earlier layout, so none may appear.
    const struct {
        const char* blocked;   // the name a folder takes while the rows are written
        const char* oldLayout;
    } cases[] = {{"pc.txt.id", nullptr}, {"pc.txt", "OLD LAYOUT"}, {"pc.txt", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blocked);
        // Each case starts from an empty folder. A folder left by the case before would still hold
        // its blocking name.
        QDir(desktop()).removeRecursively();
        QDir().mkpath(desktop());
        if (c.oldLayout)
            writeAll(path("pc.txt.id"), c.oldLayout);
        // The callback runs during the export, so the name is free when the run starts and taken
        // when the finished file needs it. mkpath also answers true when the folder is already
        // there, so a later call gives the same answer as the first.
        const Outcome out = runExport(TaxKind::PerCapita, Format::FixedWidth, path("pc.txt"), only(TaxKind::PerCapita, {"chkControl"}),
                                      [&](const RowWritten&, int, int) { return QDir().mkpath(path(c.blocked)); });
        EXPECT_EQ(out.kind, Outcome::Kind::Failed);
        EXPECT_TRUE(out.problem.startsWith("The file " + path(c.blocked) + " could not be written")) << out.problem.toStdString();
        // Asks isFile and not exists, because in some cases a folder of this very name stands
        // there as the obstacle.
        EXPECT_FALSE(QFileInfo(path("pc.txt")).isFile());
        if (c.oldLayout)
            EXPECT_EQ(readAll(path("pc.txt.id")), c.oldLayout);
        else
            EXPECT_FALSE(QFileInfo(path("pc.txt.id")).isFile());
        // QDir::Files leaves the blocking folder out of the count, so only the old layout may be
        // found.
        EXPECT_EQ(QDir(desktop()).entryList(QDir::Files | QDir::Hidden).size(), c.oldLayout ? 1 : 0);   // nothing set aside is left
    }
}

TEST_F(TaxExport, WorkbooksReadBackWithTheirCellKinds)
{
    REQUIRE_TOOLS("python3");
    addPeople();
    t.addBill({.control = "00001001", .billNo = "   123", .name = "O\"BRIEN, PAT", .faces = {{"County", m(1234, 50)}}});
    // Without a WHERE this changes every bill in the table, which here is the one just added. It
    // gives the workbook a number that was set as text and a Null to write.
    db::exec("UPDATE TCMaster SET Acreage = '2.5', CoOwner = NULL");
    const Outcome re = runExport(TaxKind::RealEstate, Format::Workbook, path("re.xlsx"),
                                 only(TaxKind::RealEstate, {"chkBillNo", "chkName", "chkCoOwner", "chkAcreage", "chkAssLand", "chkCounty", "chkExcFace"}));
    ASSERT_EQ(re.kind, Outcome::Kind::Written) << re.problem.toStdString();
    // repr shows the kind of each cell: texts come back in quotes, numbers without, an empty cell
    // as None. The cell's number format follows the colon.
    const QString reCells = python("import openpyxl,sys\n"
                                   "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                   "for row in ws.iter_rows():\n"
                                   "  print('|'.join(repr(c.value)+':'+c.number_format for c in row))\n",
                                   {path("re.xlsx")});
    const QStringList lines = reCells.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "'CT Bill #':@|'Name':@|'Co Owner':@|'Acreage':@|'Assessed Land':@|'County Face':@|'Exclusion Face':@");
    // The bill number stays a text, so its leading blanks survive. The Null is an empty cell that
    // still has the text format. The acreage set as '2.5' arrives as a number. The two faces
    // differ on purpose in this expectation: County Face is a number shown as money, Exclusion
    // Face a text.
    EXPECT_EQ(lines[1], "'   123':@|'O\"BRIEN, PAT':@|None:@|2.5:0.###|10000:0|1234.5:$0.00|'0':@");

    const Outcome pc = runExport(TaxKind::PerCapita, Format::Workbook, path("pc.xlsx"),
                                 only(TaxKind::PerCapita, {"chkBillNo", "chkPrefix", "chkBirthdate", "chkOccuValue", "chkSPerCapita"}));
    ASSERT_EQ(pc.kind, Outcome::Kind::Written);
    const QString pcCells = python("import openpyxl,sys\n"
                                   "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                   "for row in ws.iter_rows():\n"
                                   "  print('|'.join(repr(c.value)+':'+c.number_format for c in row))\n"
                                   "print(ws.column_dimensions['A'].width > 8)\n",
                                   {path("pc.xlsx")});
    const QStringList pcLines = pcCells.trimmed().split('\n');
    // Four lines: the titles, the two bills and the answer to the question about the column width.
    ASSERT_EQ(pcLines.size(), 4);
    EXPECT_EQ(pcLines[0], "'CT Bill #':General|'Name Prefix':General|'Birthdate':General|'Occupation Value':General|'School Per Capita':@");
    // The birthdate must be a real date cell, which openpyxl gives back as a datetime, and not a
    // text that looks like a date. The amount was never set on this bill and comes as the number
    // 0, while the missing prefix is an empty cell.
    EXPECT_EQ(pcLines[1].toStdString(), "'     1':General|None:General|datetime.datetime(1980, 7, 4, 0, 0):m/d/yyyy|250:General|0:$0.00");
}

// Fault: a line break stored in a text (an older database, the school
// billing source) went raw into the comma-separated files, so a record ran
// over two lines.
TEST_F(TaxExport, AStoredLineBreakOrTabLeavesEveryRecordOnItsLine)
{
    REQUIRE_TOOLS("python3");
    // Both texts are 14 characters long, because each line break character and the tab is replaced
    // by exactly one blank. That is why the two blanks stand before JR, and why the fixed-width
    // columns below do not move.
    const QString broken = "DOE\nJOHN\r\nJR\tX", mended = "DOE JOHN  JR X";
    t.addBill({.billNo = "   123", .name = broken});
    t.addBill({.billNo = "   124", .name = "SMITH, ANN"});
    t.addPCBill({.control = "00002001", .billNo = billNo(1), .name = broken, .lName = broken});
    t.addPCBill({.control = "00002002", .billNo = billNo(2), .name = "SMITH, ANN", .lName = "SMITH"});
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita}) {
        const QString name = path(kind == TaxKind::RealEstate ? "re.csv" : "pc.csv");
        ASSERT_EQ(runExport(kind, Format::Csv, name, select(kind, [](const Field&) { return true; })).kind, Outcome::Kind::Written);
        const QByteArray csv = readAll(name);
        // Three line ends are the titles and two records. With the same count for the pair, for
        // line feeds alone and for carriage returns alone, no single one of either can be left
        // inside a record.
        EXPECT_EQ(csv.count("\r\n"), 3) << name.toStdString();
        EXPECT_EQ(csv.count('\n'), 3) << name.toStdString();
        EXPECT_EQ(csv.count('\r'), 3) << name.toStdString();
        EXPECT_FALSE(csv.contains('\t')) << name.toStdString();
        // The commas on both sides show that the mended name is a whole field in the middle of the
        // line, not a part of one.
        EXPECT_TRUE(csv.contains(",\"" + mended.toLatin1() + "\",")) << name.toStdString();
    }
    const Selection names = only(TaxKind::PerCapita, {"chkControl", "chkLName"});
    ASSERT_EQ(runExport(TaxKind::PerCapita, Format::FixedWidth, path("pc.txt"), names).kind, Outcome::Kind::Written);
    EXPECT_EQ(readAll(path("pc.txt")), "00002001" + mended.leftJustified(50).toLatin1() + "\r\n00002002SMITH" + QByteArray(45, ' ') + "\r\n");

    ASSERT_EQ(runExport(TaxKind::RealEstate, Format::Workbook, path("re.xlsx"), only(TaxKind::RealEstate, {"chkBillNo", "chkName"})).kind,
              Outcome::Kind::Written);
    // B2 is the name of the first record: row 1 holds the titles, and column A the bill number.
    const QString cells = python("import openpyxl,sys\n"
                                 "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "print(repr(ws['B2'].value))\n",
                                 {path("re.xlsx")});
    EXPECT_EQ(cells.trimmed(), "'" + mended + "'");
}

TEST_F(TaxExport, ValuesReadAsStoredAreWrittenAsTheGeneralFormsWriteThem)
{
    if (!db::isSqlite())
        GTEST_SKIP() << "rows read through the driver take the general forms only";
    // Each value in every column of a bill of its own, as the columns' kinds
    // store it: amounts, whole numbers and ASCII texts take the short way,
    // anything else the general one.
    const QVariant values[] = {QVariant(), "", " 7 ", "O\"BRIEN, PAT\r\nJR\t&<>\"", QString("\x01") + QChar(0) + "x", "JOS\u00c9 \u20ac \u2603 \U0001D11E",
                               "12.5", "abc", "1980-07-04", " 1980-07-04", "1980-07-04T10:00", "2023-02-30", "0999-12-31", "1980-7-04", "0100", "007", "123456789012345", "0000123456789012", "4.03", "-0.5", "00.25", "-0", "1.", ".5", "0.30000000000000004", QString(60, 'W'), 1234567LL, -5LL, 123456789012LL, 0.0, -0.0,
                               12.5, -3.25, 0.1 + 0.2, 1234567.891, 0.005, -0.004, 1e-7, 4.9, 99999999999.99, 123456789012.34, 1e13};
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita}) {
        const Selection all = select(kind, [](const Field&) { return true; });
        const QString table = db::masterTable(kind);
        QStringList mustHold;   // the columns that refuse a Null keep their own value
        // NOTNULL is a keyword in SQLite, so the column of that name has to be quoted.
        for (const db::Row& c : db::select("SELECT name FROM pragma_table_info(?) WHERE \"notnull\"", {table}))
            mustHold << c.text("name");
        // One transaction holds all the inserts and updates of this kind. Otherwise SQLite would
        // commit each statement by itself, which is far slower.
        db::Transaction write;
        for (int i = 0; i < int(std::size(values)); ++i) {
            const QString bill = billNo(i + 1);
            if (kind == TaxKind::RealEstate)
                t.addBill({.billNo = bill});
            else
                t.addPCBill({.billNo = bill});
            QStringList set;
            db::Params params;
            for (const QString& column : exportColumns(all).names) {
                // BillNo keeps its value because the UPDATE finds the bill by it. Names are
                // compared without regard to case, as SQLite compares column names.
                if (column.compare("BillNo", Qt::CaseInsensitive) != 0 && !(values[i].isNull() && mustHold.contains(column, Qt::CaseInsensitive))) {
                    set << column + " = ?";
                    params.push_back(values[i]);
                }
            }
            // The bill number comes last because its question mark stands in the WHERE, after
            // those of the SET list.
            params.push_back(bill);
            db::exec(QString("UPDATE %1 SET %2 WHERE BillNo = ?").arg(table, set.join(", ")), params);
        }
        write.commit();
        const QString prefix = kind == TaxKind::RealEstate ? "re" : "pc";
        // The files are compared byte for byte, so this order must be the one the export writes
        // in. District is among the columns overwritten above, so the rows do not simply follow
        // the list of values; BillNo settles equal districts.
        const std::vector<db::Row> rows = db::select(QString("SELECT * FROM %1 ORDER BY District, BillNo").arg(table));
        const std::vector<int> widths = fixedWidths(all, kind);
        // Only the comma-separated text starts with titles; the fixed-width text starts empty, as
        // that file has no title line.
        QString csv = csvTitleLine(all) + "\r\n", fixed;
        for (const db::Row& r : rows) {
            csv += csvLine(all, r) + "\r\n";
            fixed += fixedLine(all, widths, r) + "\r\n";
        }
        ASSERT_EQ(runExport(kind, Format::Csv, path(prefix + ".csv"), all).kind, Outcome::Kind::Written);
        EXPECT_EQ(readAll(path(prefix + ".csv")), toWindows1252(csv)) << prefix.toStdString();
        if (kind == TaxKind::PerCapita) {
            ASSERT_EQ(runExport(kind, Format::FixedWidth, path("pc.txt"), all).kind, Outcome::Kind::Written);
            EXPECT_EQ(readAll(path("pc.txt")), toWindows1252(fixed));
        }

        // The workbook's rows, once as stored and once as the driver's values.
        const ExportColumns columns = exportColumns(all);
        platform::Workbook stored(path(prefix + "-stored.xlsx")), general(path(prefix + "-general.xlsx"));
        ASSERT_TRUE(stored.open() && general.open());
        int r = 0;
        // The columns are selected in the order of columns.names, because ColumnValues are read by
        // position and writeWorkbookRow is given the same columns to match them.
        db::forEachRow(QString("SELECT %1 FROM %2 ORDER BY District, BillNo").arg(columns.names.join(", "), table), {}, {},
                       [&](const db::ColumnValues& row) {
                           // Both calls must write the same row number, so r only moves on in the
                           // second one.
                           writeWorkbookRow(stored, r, all, columns, row);
                           QVariantList read;
                           // Copying each value into a QVariant takes away the stored form, so the
                           // second workbook has to go through the general way.
                           for (int k = 0; k < row.size(); ++k)
                               read << row.at(k);
                           writeWorkbookRow(general, r++, all, columns, db::ColumnValues(read, {}));
                       });
        EXPECT_EQ(r, int(rows.size()));
        ASSERT_TRUE(stored.close() && general.close());
        // Only the sheet inside each workbook is compared. A workbook is a zip archive, and its
        // entries carry times that can differ between two files with the same cells. The length is
        // printed to help read a failure.
        const QString sheets = python("import zipfile,sys\n"
                                      "a,b=(zipfile.ZipFile(f).read('xl/worksheets/sheet1.xml') for f in sys.argv[1:])\n"
                                      "print(a==b, len(a))\n",
                                      {path(prefix + "-stored.xlsx"), path(prefix + "-general.xlsx")});
        EXPECT_TRUE(sheets.startsWith("True ")) << prefix.toStdString() << " " << sheets.toStdString();
    }
}

// Replaces the save dialog by a recorded answer. The hook is static and its lambda holds this, so
// it must be put back before the fixture goes, or a later window would call into a destroyed
// object.
class ExportWindowTest : public TaxExport {
protected:
    void SetUp() override
    {
        TaxExport::SetUp();
        m_program = files::ExportWindow::s_chooseFile;
        files::ExportWindow::s_chooseFile = [this](const files::SaveRequest& r) -> std::optional<files::SaveChoice> {
            requests.push_back(r);
            // An empty path stands for Cancel, which is also what a test gets that sets no answer.
            // The request is recorded before this, so a cancelled dialog still counts.
            if (answer.path.isEmpty())
                return std::nullopt;
            return answer;
        };
    }
    void TearDown() override
    {
        // A window may already be gone by now. The QPointer is then null, and deleting null does
        // nothing.
        delete w.data();
        // The program's own Save As again, for the tests after this one.
        files::ExportWindow::s_chooseFile = m_program;
        TaxExport::TearDown();
    }
    decltype(files::ExportWindow::s_chooseFile) m_program;
    std::vector<files::SaveRequest> requests;
    files::SaveChoice answer;
    QPointer<files::ExportWindow> w;
};

TEST_F(ExportWindowTest, TheDiscountBoxOfTheFirstRowExportsTheDiscount)
{
    t.addBill({.billNo = billNo(1), .faces = {{"County", m(100)}}});
    // Kept under its own type as well, because lblDiscount is reached through it below, while w is
    // a pointer to the base class.
    auto* re = new frmREExportTaxData;
    w = re;
    EXPECT_EQ(w->txtTaxYear->text(), "2024");
    for (QCheckBox* c : w->boxes)
        c->setChecked(false);
    // The box a collector finds under "Discount:" in the first row.
    QCheckBox* underDiscount = nullptr;
    // The box is found by its place and not by its name: the same left edge as the label and less
    // than 40 pixels below the label's top. A box with the right name in the wrong column would
    // therefore fail here.
    for (QCheckBox* c : w->boxes)
        if (c->geometry().left() == re->lblDiscount->geometry().left() && c->geometry().top() < re->lblDiscount->geometry().top() + 40)
            underDiscount = c;
    ASSERT_TRUE(underDiscount);
    underDiscount->setChecked(true);
    // The number is the index of the chosen file type in the request's filters: here 0 is
    // comma-separated and 1 the workbook.
    answer = {path("re.csv"), 0};
    // The answer is queued before the click because click() returns only after the run and its
    // closing message.
    msgs.then(ui::Answer::Ok);
    w->cmdExport->click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].proposedName, "RETaxBills2024.csv");
    EXPECT_EQ(requests[0].filters, QStringList({"Comma-Separated Value File (*.csv)", "Excel Spreadsheet (*.xlsx)"}));
    // With one box ticked, the file is one title and one value. 98.00 is the discount amount of
    // the face of 100; the box beside it would have given 100.00.
    EXPECT_TRUE(readAll(path("re.csv")).startsWith("\"County Discount\"\r\n\"98.00\"\r\n"));
    EXPECT_EQ(msgs.last()->text, "Real Estate Tax Data File '" + path("re.csv") + "' CREATED containing 1 records.");
    EXPECT_EQ(w->lblTotalPercentage->text(), "100%");

    // The presets set their two groups and leave every other box alone.
    w->optSchool->setChecked(true);
    EXPECT_FALSE(w->box("chkCounty")->isChecked());
    EXPECT_TRUE(w->box("chkSchool")->isChecked());
    EXPECT_TRUE(w->box("chkDCounty")->isChecked() == false);
    w->optBoth->setChecked(true);
    EXPECT_TRUE(w->box("chkDLibrary")->isChecked());
    // This box was cleared by the loop at the start, so finding it still clear shows that the
    // preset did not touch it.
    EXPECT_FALSE(w->box("chkC1Face")->isChecked());
}

TEST_F(ExportWindowTest, CancelOverwriteAndRefusedNamesLeaveFilesAlone)
{
    addPeople();
    w = new frmPCExportTaxData;
    // No answer is set yet, so the dialog returns as cancelled: one request is recorded and no
    // message follows.
    w->cmdExport->click();   // Cancel: nothing
    EXPECT_TRUE(msgs.boxes().empty());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].filters.size(), 3);
    EXPECT_EQ(requests[0].folder, QDir::homePath());

    writeAll(path("old.csv"), "OLD");
    answer = {path("old.csv"), 2};   // the workbook entry, whatever the extension says
    // No answers the question about overwriting, Ok closes the message that the process was
    // aborted.
    msgs.then(ui::Answer::No).then(ui::Answer::Ok);
    w->cmdExport->click();
    EXPECT_EQ(msgs.last()->text, "Process aborted");
    EXPECT_EQ(readAll(path("old.csv")), "OLD");

    // The folder does not exist, so the name is refused with a single message and nothing is asked
    // about overwriting.
    answer = {desktop() + "/missing/pc.xlsx", 2};
    msgs.then(ui::Answer::Ok);
    w->cmdExport->click();
    EXPECT_EQ(msgs.last()->text, "You have entered an invalid filename. Please Try again.");
    EXPECT_EQ(msgs.last()->title, "Create Excel File");

    answer = {path("old.csv"), 1};   // fixed width under a .csv name, overwrite accepted
    msgs.then(ui::Answer::Yes).then(ui::Answer::Ok);
    w->cmdExport->click();
    EXPECT_EQ(msgs.last()->text, "ASCII Per Capita Data File '" + path("old.csv") + "' CREATED succesfully containing 2 records.");
    EXPECT_EQ(msgs.last()->title, "Per Capita");
    // The layout's name is the whole data file name with .id added, so the .csv stays in it.
    EXPECT_TRUE(QFile::exists(path("old.csv.id")));
    // The name with a single quote also shows which format was written: a comma-separated file
    // would hold O""BRIEN, in which this text does not occur.
    EXPECT_NE(readAll(path("old.csv")).indexOf("O\"BRIEN"), -1);
}

TEST_F(ExportWindowTest, ExitStopsARunLeavingNoFileAndBoxesChangedMeanwhileDoNotCount)
{
    addPeople();
    w = new frmPCExportTaxData;
    w->show();
    answer = {path("pc.csv"), 0};
    bool exportWasDisabled = false;
    // The timer must be set before the click, since click() does not return until the run ends. It
    // fires when the run lets events through, which is the only moment Exit can be pressed.
    QTimer::singleShot(0, w, [this, &exportWasDisabled] {
        exportWasDisabled = !w->cmdExport->isEnabled();
        w->cmdExit->click();
    });
    w->cmdExport->click();
    EXPECT_TRUE(exportWasDisabled);
    // A stopped run ends without a message. One shown here would have been recorded.
    EXPECT_TRUE(msgs.boxes().empty());
    EXPECT_TRUE(QDir(desktop()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // Stopped over earlier files: the data and layout files stay as they were.
    writeAll(path("pc.txt"), "OLD DATA");
    writeAll(path("pc.txt.id"), "OLD LAYOUT");
    w = new frmPCExportTaxData;
    answer = {path("pc.txt"), 1};
    // Only the question about overwriting is answered. The run is then stopped, so no closing
    // message is expected.
    msgs.then(ui::Answer::Yes);
    QTimer::singleShot(0, w, [this] { w->cmdExit->click(); });
    w->cmdExport->click();
    EXPECT_EQ(readAll(path("pc.txt")), "OLD DATA");
    EXPECT_EQ(readAll(path("pc.txt.id")), "OLD LAYOUT");
    // Just the two old files: nothing the stopped run had begun to write may remain, hidden or
    // not.
    EXPECT_EQ(QDir(desktop()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    QFile::remove(path("pc.txt"));
    QFile::remove(path("pc.txt.id"));

    w = new frmPCExportTaxData;
    answer = {path("pc.csv"), 0};
    // Unticks a box while the run is going on. The columns must stay those ticked when the export
    // was started.
    QTimer::singleShot(0, w, [this] { w->box("chkDistrict")->setChecked(false); });
    msgs.then(ui::Answer::Ok);
    w->cmdExport->click();
    const QList<QByteArray> lines = readAll(path("pc.csv")).split('\n');
    // Three lines that each end in a line feed split into four parts, the last one empty.
    ASSERT_EQ(lines.size(), 4);
    // Had the change counted, the title line or a later record would begin with another field than
    // the district.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(lines[i].startsWith(i == 0 ? "\"District\"" : "\"14\"")) << lines[i].toStdString();
}

// Fault: disabling Export File for the run passed the focus on to Exit,
// where it stayed, so the next key pressed there closed the window.
TEST_F(ExportWindowTest, AfterARunTheFocusIsBackOnExportFile)
{
    addPeople();
    w = new frmPCExportTaxData;
    w->show();
    w->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the check
    // of the focus has to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->cmdExport->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w->cmdExport);
    answer = {path("pc.csv"), 0};
    msgs.then(ui::Answer::Ok);
    // Pressed with the space bar, as someone working from the keyboard would, so that the focus
    // starts and must end on the same button.
    QTest::keyClick(w->cmdExport, Qt::Key_Space);
    ASSERT_TRUE(test::pressesRun());
    ASSERT_FALSE(msgs.boxes().empty());
    EXPECT_TRUE(msgs.last()->text.startsWith("ASCII Per Capita Data File"));
    EXPECT_EQ(QApplication::focusWidget(), w->cmdExport);
}

TEST_F(ExportWindowTest, AnUnwritableFileIsNamed)
{
    addPeople();
    writeAll(path("plain.txt"), "NOT A FOLDER");
    w = new frmPCExportTaxData;
    for (int filter : {0, 1}) {
        // plain.txt is a file, so no path below it can be created. Comma-separated and fixed width
        // are both tried, as the second also has a layout to write.
        answer = {path("plain.txt") + "/pc.csv", filter};
        msgs.then(ui::Answer::Ok);
        w->cmdExport->click();
        EXPECT_EQ(msgs.last()->text.left(9), "The file ");
        EXPECT_TRUE(msgs.last()->text.contains(path("plain.txt") + "/pc.csv")) << msgs.last()->text.toStdString();
    }
    EXPECT_EQ(readAll(path("plain.txt")), "NOT A FOLDER");
    // The one file is plain.txt itself; neither run may leave a temporary file beside it.
    EXPECT_EQ(QDir(desktop()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(TaxExport, ACharacterOutsideTheCodePageIsOneQuestionMarkAndKeepsTheWidths)
{
    // The last character lies beyond U+FFFF, so a QString holds it as two units. Replacing unit by
    // unit would give two question marks and make the fixed-width line one character too long.
    t.addPCBill({.control = "00002001", .billNo = billNo(1), .name = "X", .lName = QString::fromUtf8("JOS\u00c9 \U0001F600")});
    const Selection two = only(TaxKind::PerCapita, {"chkControl", "chkLName"});
    ASSERT_EQ(runExport(TaxKind::PerCapita, Format::Csv, path("pc.csv"), two).kind, Outcome::Kind::Written);
    EXPECT_TRUE(readAll(path("pc.csv")).endsWith("\"00002001\",\"JOS\xC9 ?\"\r\n")) << readAll(path("pc.csv")).toStdString();
    ASSERT_EQ(runExport(TaxKind::PerCapita, Format::FixedWidth, path("pc.txt"), two).kind, Outcome::Kind::Written);
    // The name takes 6 places, with the accented letter as the single byte C9, and 44 blanks fill
    // it up to 50.
    EXPECT_EQ(readAll(path("pc.txt")), "00002001JOS\xC9 ?" + QByteArray(44, ' ') + "\r\n");
}

// Fault: a copy that could only read wrote the whole workbook under a hidden
// name in the program folder and only then refused, naming the hidden file.
TEST_F(ExportWindowTest, ACopyThatCanOnlyReadRefusesTheProgramFolderBeforeAnythingIsWritten)
{
    TAX_SQLITE_ONLY("a database file this user may only read");
    t.addBill({.billNo = billNo(1), .faces = {{"County", m(100)}}});
    const QString program = folder("program");
    settings::setValue("Folders/ProgramFolder", program);
    // A file of the chosen name already stands there, so a question about overwriting would come
    // up if the refusal did not come first.
    writeAll(program + "/REexport.xlsx", "the collector's old workbook");
    w = new frmREExportTaxData;
    test::FolderWatch watch(program);
    test::ReaderCopy reader(t.file());
    // Called once with its result dropped, so that changes made while setting up are not counted
    // against the exports below.
    watch.changes();
    // Each refusal names the folder the file is in.
    const QString databaseFolder = QFileInfo(t.file()).absolutePath();
    // The real estate window has two file types, so 1 is the workbook here, whereas in the per
    // capita window 1 is the fixed-width file.
    const struct {
        files::SaveChoice choice;
        const char* folder;
    } cases[] = {{{program + "/REexport.xlsx", 1}, "the program folder"},
                 {{program + "/RE.csv", 0}, "the program folder"},
                 {{databaseFolder + "/RE.csv", 0}, "the tax database's folder"}};
    for (const auto& [choice, folderName] : cases) {
        SCOPED_TRACE(choice.path.toStdString());
        answer = choice;
        // Messages of the case before are cleared, so the count of one below belongs to this case
        // alone.
        msgs.clear();
        msgs.then(ui::Answer::Ok);
        w->cmdExport->click();
        ASSERT_EQ(msgs.boxes().size(), 1u) << "no question of overwriting first";
        EXPECT_EQ(msgs.last()->text.toStdString(),
                  ("The file " + choice.path + " could not be written: this copy of the program can only read the tax "
                                               "database, so it changes no file of " + folderName + ".")
                      .toStdString());
        EXPECT_EQ(watch.changes().join(", ").toStdString(), "");
    }
    EXPECT_FALSE(QFileInfo::exists(databaseFolder + "/RE.csv"));
    EXPECT_EQ(readAll(program + "/REexport.xlsx"), "the collector's old workbook");

    // Elsewhere the copy that reads exports as any other.
    answer = {path("re.xlsx"), 1};
    msgs.clear();
    msgs.then(ui::Answer::Ok);
    w->cmdExport->click();
    EXPECT_EQ(msgs.last()->text, "Real Estate Tax Data File '" + path("re.xlsx") + "' CREATED containing 1 records.");
}

// Fault: a tax year stored as "2024" and a line feed was taken as the box's
// trimmed copy of it and proposed RETaxBills2024.csv, where every other file
// named after the stored year refuses that year. Once the window was shown,
// the one-line rule had rewritten the box ("2024 "), which was then taken
// for a year the collector typed: RETaxBills.csv was proposed and written.
TEST_F(ExportWindowTest, AStoredTaxYearThatCannotNameAFileIsRefusedAsEveryFileRefusesIt)
{
    // The window as the collector has it: shown, under the one-line rule of every box.
    shell::installOneLineBoxes();
    addPeople();
    t.addBill({.billNo = billNo(1), .faces = {{"County", m(100)}}});
    // In the shown text each line break character or tab has become one blank, so a carriage
    // return with a line feed gives two. Blanks before or after the year are not trimmed away to
    // make it pass, and five digits are refused as well as a slash.
    const struct {
        QString stored, shown;
    } cases[] = {{"2024\n", "2024 "}, {"2024\r\n", "2024  "}, {"2024\t", "2024 "}, {" 2024", " 2024"},
                 {"2024 ", "2024 "},   {"20/24", "20/24"},     {"20/6", "20/6"},     {"20245", "20245"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        db::exec("UPDATE Millfile SET TaxYear = ?", {c.stored});
        for (bool re : {true, false}) {
            delete w.data();
            // The cast gives the conditional a common type: pointers to two different derived
            // windows do not convert to each other.
            w = re ? static_cast<files::ExportWindow*>(new frmREExportTaxData) : new frmPCExportTaxData;
            w->show();
            // Lets the shown window handle its events, so that the one-line rule has rewritten the
            // box before Export File is pressed. The stored year and the text in the box then
            // differ, though nobody typed anything.
            QCoreApplication::processEvents();
            requests.clear();
            msgs.clear();
            msgs.then(ui::Answer::Ok);
            // A usable answer is ready although no dialog is expected. If the year were let
            // through, the file would really be written and the check below would find it.
            answer = {path("export.csv"), 0};
            w->cmdExport->click();
            ASSERT_EQ(msgs.boxes().size(), 1u);
            // The message quotes the year as the box shows it, with blanks, so a line break does
            // not split the message.
            EXPECT_EQ(msgs.last()->text.toStdString(),
                      ("The tax year stored in Millfile, \"" + c.shown +
                       "\", is not four digits, so no file can be named after it. Nothing was exported.")
                          .toStdString());
            EXPECT_EQ(msgs.last()->title, "Export Data");
            EXPECT_TRUE(requests.empty()) << "no file is asked for";
            EXPECT_FALSE(QFileInfo::exists(path("export.csv")));
        }
    }

    // A year the collector types names the file as typed.
    w->txtTaxYear->setText("2025");
    // Cancels the dialog, as only the proposed name matters here. The requests were cleared in the
    // last case, which is why exactly one is expected.
    answer = {};
    w->cmdExport->click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].proposedName, "PCTaxBills2025.csv");
}

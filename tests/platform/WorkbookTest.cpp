// platform::Workbook: cells of each kind and format read back by openpyxl, a
// sheet of many compressed blocks read back whole, and what a dropped or a
// failed workbook leaves on the disk.
#include "platform/Workbook.h"
#include "platform/Zip.h"
#include "support/ReadBackTools.h"
#include "support/SizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// What a Python program prints of the workbook, which it finds opened as ws.
QString python(const QString& book, const QString& program, bool readOnly = false)
{
    const QString open = QStringLiteral("import openpyxl,sys\nws=openpyxl.load_workbook(sys.argv[1]%1).active\n")
                             .arg(readOnly ? QStringLiteral(",read_only=True") : QString());
    return test::runTool("/usr/bin/python3", {"-c", open + program, book}).trimmed();
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Rows of a text, a number, a date and an amount: about 190 bytes of the
// sheet's XML each, so a few thousand fill several compressed blocks.
void writeRows(platform::Workbook& book, int rows)
{
    for (int r = 0; r < rows; ++r) {
        book.text(r, 0, QStringLiteral("BILL %1").arg(r, 6, 10, QLatin1Char('0')), QStringLiteral("@"));
        book.number(r, 1, r, QStringLiteral("0"));
        book.date(r, 2, QDate(2024, 1, 1).addDays(r % 366), QStringLiteral("m/d/yyyy"));
        book.number(r, 3, r / 100.0, QStringLiteral("$0.00"));
    }
}

} // namespace

TEST(Workbook, CellsReadBackWithTheirValuesAndFormats)
{
    REQUIRE_TOOLS("python3");
    QTemporaryDir dir;
    const QString path = dir.filePath("book.xlsx");
    platform::Workbook book(path);
    ASSERT_TRUE(book.open());
    // Text keeps its spaces, leading zeros and markup characters.
    book.text(0, 0, "  0012", "@");
    book.text(0, 1, "O'BRIEN & <SONS> \"LLC\"");
    book.text(0, 2, QString::fromUtf8("Caf\u00e9 \U0001F600"));
    book.text(0, 3, "", "@");   // an empty text is a blank that keeps its format
    book.blank(0, 4);           // a blank without a format is no cell at all
    book.blank(0, 5, "$0.00");
    // Numbers come back as the same doubles, whole ones as integers.
    const std::vector<double> numbers{9.3, 1234.5, -5.25, 1.0 / 3, 1e20, 12345678901.0, 0};
    for (size_t i = 0; i < numbers.size(); ++i)
        book.number(1, int(i), numbers[i], i % 2 ? "$0.00" : "0.###");
    book.number(1, int(numbers.size()), 42, "0");
    // Dates as Excel's day numbers, across its 1900 leap day that never was.
    book.date(2, 0, QDate(1900, 2, 28), "m/d/yyyy");
    book.date(2, 1, QDate(1900, 3, 1), "m/d/yyyy");
    book.date(2, 2, QDate(1980, 7, 4), "m/d/yyyy");
    book.text(4, 1, "after a row left out");
    ASSERT_TRUE(book.close()) << book.error().toStdString();

    // Every row, value:format per cell.
    const QStringList rows = python(path, "for row in ws.iter_rows():\n"
                                          "  print('|'.join(repr(c.value)+':'+c.number_format for c in row))\n"
                                          "print(ws.dimensions, [ws.column_dimensions[c].width for c in 'ABH'])")
                                 .split('\n');
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], QString::fromUtf8("'  0012':@|'O\\'BRIEN & <SONS> \"LLC\"':General|'Caf\u00e9 \U0001F600':General|None:@|None:General|None:$0.00|None:General|None:General"));
    EXPECT_EQ(rows[1], "9.3:0.###|1234.5:$0.00|-5.25:0.###|0.3333333333333333:$0.00|1e+20:0.###|12345678901:$0.00|0:0.###|42:0");
    EXPECT_EQ(rows[2], "datetime.datetime(1900, 2, 28, 0, 0):m/d/yyyy|datetime.datetime(1900, 3, 1, 0, 0):m/d/yyyy|"
                       "datetime.datetime(1980, 7, 4, 0, 0):m/d/yyyy|None:General|None:General|None:General|None:General|None:General");
    EXPECT_EQ(rows[4], "None:General|'after a row left out':General|None:General|None:General|None:General|None:General|None:General|None:General");
    // Columns as wide as their longest value and a character more (Excel's
    // default at the least), in whole pixels as Excel keeps them.
    EXPECT_EQ(rows[5], "A1:H5 [11.7109375, 23.7109375, 9.140625]");
}

TEST(Workbook, NumbersKeepTheirSixteenDigitText)
{
    REQUIRE_TOOLS("python3");
    // Short fractions whose double prints as itself and those it does not
    // (8.13 comes out 8.130000000000001), beside powers of ten, the doubles
    // next to them and fractions too long or too small to be short.
    const std::vector<double> numbers{8.13, 8.2, 9.99, -8.13, 0.1 + 0.2, 1.005, 0.0001, 2.0000000000000004,
                                      99999999999.99, 123456789012.34, 1e-5, 0.1, std::nextafter(0.1, 0.0),
                                      std::nextafter(1.0, 0.0), std::nextafter(1.0, 2.0), std::nextafter(0.0001, 0.0),
                                      1.0 / 3, -2.5e-7, 1e15 + 0.5, 12.3456};
    QTemporaryDir dir;
    const QString path = dir.filePath("numbers.xlsx");
    {
        platform::Workbook column(path);
        ASSERT_TRUE(column.open());
        for (size_t i = 0; i < numbers.size(); ++i)
            column.number(int(i), 0, numbers[i]);
        ASSERT_TRUE(column.close()) << column.error().toStdString();
    }
    QStringList expected;
    for (double n : numbers) {
        char text[32];
        std::snprintf(text, sizeof text, "%.16G", n);
        expected << QString::fromLatin1(text);
    }
    const QString values = test::runTool("/usr/bin/python3", {"-c",
                                                              "import zipfile,re,sys\n"
                                                              "xml=zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').decode()\n"
                                                              "print(' '.join(re.findall('<v>([^<]*)</v>',xml)))",
                                                              path})
                               .trimmed();
    EXPECT_EQ(values.toStdString(), expected.join(' ').toStdString());
}

TEST(Workbook, ASheetOfManyBlocksReadsBackWhole)
{
    REQUIRE_TOOLS("python3");
    QTemporaryDir dir;
    const QString path = dir.filePath("many.xlsx");
    platform::Workbook book(path);
    ASSERT_TRUE(book.open());
    constexpr int kRows = 30000;
    writeRows(book, kRows);
    ASSERT_TRUE(book.close()) << book.error().toStdString();

    QString why;
    const auto entries = platform::readZipEntries(path, &why);   // each entry's CRC checked as it is read
    ASSERT_TRUE(entries) << why.toStdString();
    const QString out = python(path,
                               "rows=list(ws.iter_rows(values_only=True))\n"
                               "print(len(rows), sum(r[1] for r in rows), round(sum(r[3] for r in rows),2), rows[-1])\n",
                               true);
    EXPECT_EQ(out, "30000 449985000 4499850.0 ('BILL 029999', 29999, datetime.datetime(2024, 12, 19, 0, 0), 299.99)");
}

TEST(Workbook, ADroppedOrFailedWorkbookLeavesTheFolderAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("book.xlsx");
    {
        platform::Workbook dropped(path);
        ASSERT_TRUE(dropped.open());
        writeRows(dropped, 100);
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("OLD");
    old.close();
    platform::Workbook book(path);
    ASSERT_TRUE(book.open());
    writeRows(book, 20000);
    {
        test::SizeLimit disk(4096);
        EXPECT_FALSE(book.close());
    }
    EXPECT_FALSE(book.error().isEmpty());
    EXPECT_EQ(contents(path), "OLD");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"book.xlsx"});
}

// Reading a servicer's payment file: the fields of each layout, the line
// ends a file may have, and the lines that stop the run before it posts.
#include "intake/ServicerFile.h"

#include <gtest/gtest.h>

using intake::ServicerBoxes;
using intake::readServicerFile;

namespace {

// A long record of 244 characters (line end not included).
QByteArray longRecord(const char* control, const char* bill, const char* amount, char code, const char* payor = "FIRST MORTGAGE SERVICING")
{
    // The widths add up to 8+6+12+1+1+20+50+50+50+35+2+5+4 = 244. Passing true to the justify
    // calls cuts an overlong argument to its field, so a bad value can't shift the fields after
    // it. The amount is padded on the left, the other arguments on the right, so a bill of "1"
    // reaches the reader as "1" and five spaces.
    QByteArray r = QByteArray(control).leftJustified(8, ' ', true) + QByteArray(bill).leftJustified(6, ' ', true)
                   + QByteArray(amount).rightJustified(12, ' ', true) + code + ' ' + QByteArray("REF0001").leftJustified(20, ' ')
                   + QByteArray(payor).leftJustified(50, ' ', true) + QByteArray("1 MAIN ST").leftJustified(50, ' ')
                   + QByteArray(50, ' ') + QByteArray("TESTVILLE").leftJustified(35, ' ') + "PA" + "16999" + "1234";
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_EQ(r.size(), intake::kLongRecordLength);
    return r;
}

// The result is dereferenced unchecked, so the text must be one that fromDecimalText can parse.
Money m(const char* text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }

} // namespace

// The cases fix how raw fields are normalised. The first two control digits become zeros (99001001
// gives 00001001), and the bill number loses its leading zeros and is right-aligned in six places
// ("001234" gives "  1234"). An amount with a point is read as dollars, one without as cents:
// "1234.5" is 1234.50, but "12" is 0.12.
TEST(ServicerFile, LongRecordFields)
{
    struct Case {
        QByteArray line;
        QString control, billNo;
        Money amount;
        QChar payCode;
    } cases[] = {
        {longRecord("12345678", "001234", "1234.5", 'D'), "00345678", "  1234", m("1234.50"), 'D'},
        {longRecord("99001001", "  1234", "000000123450", 'P'), "00001001", "  1234", m("1234.50"), 'P'},
        {longRecord("00001001", "000001", "12", 'F'), "00001001", "     1", m("0.12"), 'F'},
        // Any other pay code is paid at face, and written so.
        {longRecord("00001001", "1", ".5", ' '), "00001001", "     1", m("0.50"), 'F'},
        {longRecord("00001001", "1", "100", 'X'), "00001001", "     1", m("1.00"), 'F'},
        {longRecord("00001001", "1", "100", 'd'), "00001001", "     1", m("1.00"), 'F'},
    };
    for (const Case& c : cases) {
        const auto read = readServicerFile(c.line + "\r\n", {});
        // Fatal, like the size check after it, since records[0] must not be touched when nothing
        // was read.
        ASSERT_TRUE(read.ok()) << c.line.constData() << ": " << read.fault.toStdString();
        ASSERT_EQ(read.records.size(), 1u);
        const intake::ServicerRecord& r = read.records[0];
        EXPECT_EQ(r.control, c.control);
        EXPECT_EQ(r.billNo, c.billNo);
        EXPECT_EQ(r.amount, c.amount) << c.line.constData();
        EXPECT_EQ(r.payCode, c.payCode);
        // The payor keeps its padding to the full 50 characters; the reader does not trim it.
        EXPECT_EQ(r.payor, QString("FIRST MORTGAGE SERVICING").leftJustified(50, ' '));
        EXPECT_EQ(r.line, 1);
    }
}

TEST(ServicerFile, LineEndsAndTrailingBlankLines)
{
    const QByteArray a = longRecord("00001001", "000001", "100", 'D'), b = longRecord("00001002", "000002", "200", 'D');
    // CRLF, bare LF, a last record with no line end, and a mix of both ends must all give the same
    // two records. Blank lines after the last record are ignored, even one holding only spaces.
    for (const QByteArray& file : {a + "\r\n" + b + "\r\n", a + "\n" + b + "\n", a + "\r\n" + b, a + "\n" + b + "\r\n\r\n  \r\n\n"}) {
        const auto read = readServicerFile(file, {});
        ASSERT_TRUE(read.ok()) << read.fault.toStdString();
        ASSERT_EQ(read.records.size(), 2u);
        EXPECT_EQ(read.records[1].billNo, "     2");
        EXPECT_EQ(read.records[1].line, 2);
    }
    // An empty file is no fault: it reads as ok with no records.
    EXPECT_TRUE(readServicerFile("", {}).ok());
    EXPECT_TRUE(readServicerFile("", {}).records.empty());
}

// A blank line is a fault only when a record follows it; the trailing ones are accepted in the
// test above. Line numbers count from 1, and the quoted field in a message is shown without its
// padding.
TEST(ServicerFile, ALineThatIsNoRecordStopsTheFileAndIsNamed)
{
    const QByteArray good = longRecord("00001001", "000001", "100", 'D');
    struct Case {
        QByteArray file;
        int line;
        const char* fault;
    } cases[] = {
        {good + "\r\n" + good.left(243) + "\r\n" + good, 2, "the record is 243 characters long, not 244"},
        {good + "X\r\n", 1, "the record is 245 characters long, not 244"},
        {good + "\r\n\r\n" + good, 2, "the line is blank"},
        {longRecord("00001001", "A00012", "100", 'D'), 1, "the bill number \"A00012\" is not a number"},
        {good + "\n" + longRecord("00001001", "1.5", "100", 'D'), 2, "the bill number \"1.5\" is not a number"},
        {longRecord("00001001", "0001.6", "100", 'D'), 1, "the bill number \"0001.6\" is not a number"},
        {longRecord("00001001", "", "100", 'D'), 1, "the bill number \"\" is not a number"},
        {longRecord("00001001", "1", "12.3.4", 'D'), 1, "the amount \"12.3.4\" is not a number"},
        {longRecord("00001001", "1", "-12", 'D'), 1, "the amount \"-12\" is not a number"},
        {longRecord("00001001", "1", "1,234.50", 'D'), 1, "the amount \"1,234.50\" is not a number"},
        {longRecord("00001001", "1", "", 'D'), 1, "the amount \"\" is not a number"},
    };
    // Checks are non-fatal here, so one wrong message doesn't hide the cases after it.
    for (const Case& c : cases) {
        const auto read = readServicerFile(c.file, {});
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.faultLine, c.line) << c.fault;
        EXPECT_EQ(read.fault, QLatin1String(c.fault));
        EXPECT_TRUE(read.records.empty());
    }
}

// Control numbers of six digits gain two leading zeros, and five-digit bill numbers come out in
// the same six-place form as in the long layout. These layouts carry no pay code, so the records
// are expected to have 'D'.
TEST(ServicerFile, ShortLayoutsOfTheServicers)
{
    // Control 6, bill 5, amount 9 (cents), reference 6, payor up to 30.
    const QByteArray lereta = "001001" "01234" "000123450" "REF001" "LERETA TAX SERVICE PAYOR NAME X" "Y";
    // When lereta and farets are both set, the FARETS layout is used, as the last case shows: its
    // map field is 17 characters, control stays empty and the amount has a written point.
    struct Case {
        ServicerBoxes boxes;
        QByteArray file;
        QString control, map, billNo, payor;
        Money amount;
    } cases[] = {
        // A Lereta payor field of 31 characters: the first 30 are the payor.
        {{.lereta = true}, lereta.left(57) + "\r\n", "00001001", "", "  1234", "LERETA TAX SERVICE PAYOR NAME ", m("1234.50")},
        {{.wellsFargo = true}, "001001" "01234" "000123450" "REF001" "WF" "\r\n", "00001001", "", "  1234", "WF", m("1234.50")},
        // An empty payor, the line end right after the fixed fields.
        {{.lereta = true}, "001001" "    7" "000000050" "REF001" "\n", "00001001", "", "     7", "", m("0.50")},
        // FARETS: the map number in place of the control number, the amount as written.
        {{.lereta = true, .farets = true}, "14-001-001-000   " "01234" "  1234.50" "REF001" "FARETS PAYOR\r\n", "",
         "14-001-001-000   ", "  1234", "FARETS PAYOR", m("1234.50")},
    };
    for (const Case& c : cases) {
        const auto read = readServicerFile(c.file, c.boxes);
        ASSERT_TRUE(read.ok()) << c.file.constData() << ": " << read.fault.toStdString();
        ASSERT_EQ(read.records.size(), 1u);
        const intake::ServicerRecord& r = read.records[0];
        EXPECT_EQ(r.control, c.control);
        EXPECT_EQ(r.map, c.map);
        EXPECT_EQ(r.billNo, c.billNo);
        EXPECT_EQ(r.payor, c.payor);
        EXPECT_EQ(r.amount, c.amount);
        EXPECT_EQ(r.payCode, 'D');
    }
    // Shorter than the fixed fields, or longer than a record.
    EXPECT_EQ(readServicerFile("001001" "01234" "000123450" "REF0\r\n", {.lereta = true}).faultLine, 1);
    // The fixed fields take 26 characters and the payor text 32, so the added Z makes 59, two more
    // than the 57 accepted in the first case.
    EXPECT_EQ(readServicerFile(lereta + "Z\r\n", {.lereta = true}).faultLine, 1);
    // FARETS alone takes no character after a full payor; Corelogic alone is the long layout.
    EXPECT_EQ(readServicerFile("14-001-001-000   " "01234" "  1234.50" "REF001" + QByteArray(31, 'P') + "\r\n", {.farets = true}).faultLine, 1);
    // The last record here also has no line end, and is still read.
    EXPECT_EQ(readServicerFile(longRecord("00001001", "1", "100", 'D'), {.corelogic = true}).records.size(), 1u);
}

// Bytes 0x93 and 0x94 are curly quotes in Windows-1252 but control characters in Latin-1, so
// decoding as Latin-1 would fail this test.
TEST(ServicerFile, TextIsWindows1252)
{
    // The literal is split after \x93 because a hex escape takes in every hex digit that follows,
    // and C, A and F are all hex digits. Each of these characters is one byte, so padding by bytes
    // still gives a 244-character record.
    const auto read = readServicerFile(longRecord("00001001", "1", "100", 'D', "\x93" "CAF\xC9" "\x94 MORTGAGE") + "\r\n", {});
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.records[0].payor.trimmed(), QString::fromUtf8("\u201CCAF\u00C9\u201D MORTGAGE"));
}

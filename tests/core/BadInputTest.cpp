// Every reader of what comes from outside the program (typed amounts, dates,
// bill and control numbers, scanned codes, servicer files, the school billing
// source, the settings file) against malformed, empty, over-long and
// non-ASCII values: each is refused in its own words, nothing is written and
// nothing breaks (the suite also runs under the sanitizers).
#include "../shell/ShellTestSupport.h"
#include "batch/SchoolFixture.h"
#include "core/Parse.h"
#include "core/Settings.h"
#include "db/TaxDatabase.h"
#include "intake/ScanCodes.h"
#include "intake/ServicerFile.h"
#include "support/InterruptedWrites.h"
#include "support/TestDatabase.h"
#include "taxbill/AdjustRecord.h"
#include "taxbill/BillLookup.h"

#include <gtest/gtest.h>

namespace {

// Values no typed box, scanned code or file field may take for a number.
QStringList badTexts()
{
    // The strings holding NUL are built from QChar(0), because a plain literal would end at the
    // NUL. "\xe2\x82\xac" and "5" stay separate literals, as a hex escape takes in every hex digit
    // that follows it and would swallow the 5.
    return {"", "   ", "abc", "1..2", "$$5", "--5", "5-5", "1e5", "0x1F", "nan", "inf", ".", "$", "-", "1,2.3.4",
            QString(5000, '7') + "x", QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92\xef\xbc\x93"),   // full-width digits
            QString::fromUtf8("\xd9\xa3\xd9\xa4"),                                                  // Arabic-Indic digits
            QString::fromUtf8("\xe2\x82\xac" "5"), QString::fromUtf8("5\xc2\xa0" "000"), QString(QChar(0)) + "5",
            "5" + QString(QChar(0)), QString::fromUtf8("\xf0\x9f\x92\xb0"), "'; DROP TABLE TCMaster; --"};
}

// Shortens a value for failure messages: up to 40 characters pass whole, while 5000 sevens and an
// x print as 40 sevens and "... (5001 characters)".
QString show(const QString& s)
{
    return s.size() > 40 ? s.left(40) + QStringLiteral("... (%1 characters)").arg(s.size()) : s;
}

} // namespace

TEST(BadInput, TypedAmountsAndNumbersAreRefusedInTheirWords)
{
    // The caller supplies these words, and the refusal must hand back exactly them. An accepted
    // text gives an empty optional, which value_or turns into "taken", so the comparison fails
    // legibly.
    const QString notNumber = QStringLiteral("Amounts must be numeric");
    for (const QString& text : badTexts()) {
        EXPECT_FALSE(ParseAmount(text)) << show(text).toStdString();
        EXPECT_FALSE(ParseNumber(text)) << show(text).toStdString();
        EXPECT_EQ(AmountEntryRefusal(text, notNumber).value_or("taken"), notNumber) << show(text).toStdString();
    }
    // Digits, but more than an amount box holds: refused as too large, not as garbage.
    for (const QString& text : {QString(5000, '9'), "1" + QString(400, '0') + ".00", "-" + QString(30, '9')})
        EXPECT_EQ(AmountEntryRefusal(text, notNumber).value_or("taken"), AmountTooLargeText()) << show(text).toStdString();
}

TEST(BadInput, TypedDatesAreRefused)
{
    // Dates must refuse the general list too. The additions are mostly near misses: a month 13, a
    // February 30, other field orders or separators, years of one or five digits, trailing text,
    // and non-ASCII digits in an otherwise well-formed date.
    QStringList dates = badTexts();
    dates << "13/01/2024" << "02/30/2024" << "2024-01-01" << "1/1/1" << "01/01/20245" << "01/01/2024 x" << "01-01-2024"
          << QString::fromUtf8("\xef\xbc\x90\xef\xbc\x91/01/2024") << QString::fromUtf8("\xd9\xa0\xd9\xa1/01/2024")
          << "01/01/" + QString(3000, '2') << QString(QChar(0)) + "01/01/2024";
    for (const QString& text : dates)
        EXPECT_FALSE(ParseDate(text)) << show(text).toStdString();
}

TEST(BadInput, BillAndControlNumbersAndScannedCodesFindNothingAndWriteNothing)
{
    test::TestDatabase t;
    t.addInstallation();
    t.addBill({});
    t.addPCBill({});
    // Taken after the two bills are added, so the comparison at the end covers their rows as well
    // as any new ones.
    const QStringList before = test::databaseContents();
    QStringList numbers = badTexts();
    // Seven ones is one character more than a stored bill number. The six "ÿ" and the five blanks
    // with a NUL are exactly six characters wide, so width alone cannot be the reason they find
    // nothing.
    numbers << QString(7, '1') << QString(100000, '1') << QString::fromUtf8("\xc3\xbf\xc3\xbf\xc3\xbf\xc3\xbf\xc3\xbf\xc3\xbf")
            << "     " + QString(QChar(0)) << "*4000000001" << "*41" + QString(200, '0');
    for (const QString& text : numbers) {
        // Each text goes through all four pairings of school flag and tax kind, since a number
        // that misses in one could still be found in another.
        for (const bool school : {false, true})
            for (const TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita})
                EXPECT_EQ(taxbill::findBill(text, school, std::nullopt, kind).outcome, taxbill::FoundBill::Outcome::NotOnFile)
                    << show(text).toStdString();
        // Here the bill number is well formed and the bad text is the optional third argument,
        // which must be enough to stop a match.
        EXPECT_EQ(taxbill::findBill(test::billNo(1), false, text).outcome, taxbill::FoundBill::Outcome::NotOnFile) << show(text).toStdString();
        // The result is not checked: the call only has to come back from every text without
        // breaking.
        taxbill::normalisedControl(text);
        // Only HandOver is ruled out; which of the other outcomes a bad code gets is left open.
        for (const auto action : {intake::ScanAction::Payment, intake::ScanAction::VoidReceipt})
            EXPECT_NE(intake::lookUpScan(text, action).outcome, intake::ScanResult::Outcome::HandOver) << show(text).toStdString();
    }
    EXPECT_EQ(test::databaseContents(), before);
}

TEST(BadInput, ServicerFilesThatCannotBeRecordsNameTheirLine)
{
    // Builds one valid record by byte position: 14 bytes of leading fields, the amount
    // right-aligned in bytes 14 to 25, "D " in 26 and 27, 20 blanks, the name in 50 bytes from 48,
    // then blanks up to the record length.
    const QByteArray good = (QByteArray("00001001     1") + QByteArray("159.74").rightJustified(12) + "D " + QByteArray(20, ' ')
                             + QByteArray("O'NEIL MORTGAGE CO").leftJustified(50))
                                .leftJustified(intake::kLongRecordLength, ' ');
    // leftJustified pads but does not cut, so a field made too wide above would show here. The
    // next check proves the undamaged record is readable, so later refusals come from the damage.
    ASSERT_EQ(good.size(), intake::kLongRecordLength);
    ASSERT_TRUE(intake::readServicerFile(good + "\r\n", {}).ok());
    QByteArray badAmount = good;
    // Twelve bytes replace twelve, so the record keeps its length and only the amount is wrong.
    badAmount.replace(14, 12, QByteArray("12x.4").rightJustified(12));
    QByteArray nonAscii = good;
    // Justifying counts bytes, not characters: the two full-width digits take six bytes and get
    // six blanks, which again keeps the record length.
    nonAscii.replace(14, 12, QByteArray("\xef\xbc\x91\xef\xbc\x92").rightJustified(12));
    const QByteArray cases[] = {
        "x\r\n", QByteArray(intake::kLongRecordLength, '\xff'), QByteArray(intake::kLongRecordLength, '\0'),
        good + "tail", QByteArray(100000, 'A'), badAmount, nonAscii, QByteArray(3, '\x1a'),
    };
    for (const QByteArray& bytes : cases) {
        // Each bad record is read alone and then behind a good line. The expected fault line moves
        // from 1 to 2, which shows that lines are counted and that a good first line does not save
        // the file.
        for (const QByteArray& file : {bytes, good + "\r\n" + bytes}) {
            const intake::ServicerFileRead read = intake::readServicerFile(file, {});
            EXPECT_FALSE(read.ok()) << file.left(40).toStdString();
            EXPECT_EQ(read.faultLine, file == bytes ? 1 : 2) << file.left(40).toStdString();
            EXPECT_FALSE(read.fault.isEmpty());
        }
    }
}

namespace {
// Gives these tests a suite name of their own; the database, messages and sink used below come
// from the fixture.
class BadSchoolSource : public test::SchoolFixture {};
} // namespace

TEST_F(BadSchoolSource, MalformedSourceRowsStopTheUpdateAndWriteNothing)
{
    // The school bill number is 1234 padded to six characters, the same number the source rows
    // below carry.
    t.addBill({.control = "A", .billNo = "    11", .scBillNo = "  1234", .columns = {{"LatePayment1", "40.00"}}});
    // Refused: the job stops with its words and writes nothing. Taken: a Null
    // amount is 0, and a row of another district is not the installation's.
    struct Case {
        const char* column;
        QVariant value;
        bool refused;
    } cases[] = {
        {"BillNo", QString(300, '9'), true},
        {"BillNo", QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92\xef\xbc\x93"), true},
        {"BillNo", QVariant(), true},
        {"Payment1", QStringLiteral("abc"), true},
        {"Payment1", QString(400, '9'), true},
        {"Payment1", QString::fromUtf8("\xef\xbc\x91"), true},
        {"PenPayment2", QStringLiteral("1e400"), true},
        {"Payment1", QVariant(), false},
        {"District", QString::fromUtf8("\xe2\x82\xac"), false},
    };
    // Taken once, before the loop, and compared only for refused rows. Keep the refused cases
    // ahead of the taken ones: a taken row may write, and a refused case after it would then be
    // compared with stale contents.
    const QStringList before = test::databaseContents();
    for (const Case& c : cases) {
        // A fresh source for every case, so a bad row from an earlier pass cannot be what stops
        // this one.
        test::SchoolBillingSource source;
        test::SourceRow row = test::sourceBill(test::kDistrict, "1234", test::m("1.00"), test::m("1.00"), test::m("1.00"));
        // Only this column departs from an otherwise ordinary row, so the outcome can be put down
        // to it.
        row[c.column] = c.value;
        source.addSchool(row);
        // Without this, messages from earlier cases would add to the count of one expected below.
        messages.clear();
        messages.answerUnplannedWithDefault();
        const std::string what = c.column + std::string(" ") + show(c.value.toString()).toStdString();
        const bool done = batch::copyLateSchoolBilling(source.connection(), sink(), messages);
        EXPECT_EQ(done, !c.refused) << what;
        if (c.refused) {
            // An ASSERT, not an EXPECT, because the next line calls front(), which must not run on
            // an empty list.
            ASSERT_EQ(messages.texts().size(), 1) << what;
            EXPECT_TRUE(messages.texts().front().contains("Nothing was written")) << messages.texts().front().toStdString();
            EXPECT_EQ(test::databaseContents(), before) << what;
        }
    }
}

TEST(BadInput, SettingsThatNameNoDatabaseOpenNothing)
{
    shelltest::TempSettings folder;
    // The length of 3 is needed: without it the conversion would stop at the NUL and give just
    // "x".
    const QString embeddedNul = QString::fromUtf8("x\0y", 3);
    const QString values[] = {"", QString(5000, 'x'), QString::fromUtf8("\xc3\xa9t\xc3\xa9"), "DSN=x;DRIVER=/bin/sh", embeddedNul,
                              folder.folder(), folder.folder() + "/missing.db", folder.folder() + "/x" + embeddedNul, "/dev/null"};
    for (const QString& dataSource : values) {
        // Both settings run through the same nine values, 81 pairs in all, so neither can make up
        // for a bad value in the other.
        for (const QString& file : values) {
            settings::setValue("Database/DataSource", dataSource);
            settings::setValue("Database/File", file);
            // Declared inside the loop so it starts empty for each pair; text found in it
            // afterwards was set by this very call.
            QString error;
            EXPECT_FALSE(db::openTaxDatabase(&error)) << show(dataSource).toStdString() << " / " << show(file).toStdString();
            EXPECT_FALSE(error.isEmpty());
            EXPECT_FALSE(db::isOpen());
        }
    }
    EXPECT_FALSE(QFileInfo::exists(folder.folder() + "/missing.db")) << "a missing database is never made";
    EXPECT_FALSE(QFileInfo::exists(folder.folder() + "/x")) << "a name is never cut at its NUL";
}

/*
 * Checks small helpers for text, Null values, files and stored numbers. ProperCase sets capitals
 * in names, NullToString and NullToZero replace database Nulls, FileExists looks for a file, and
 * NumberText writes a stored number without needless zeros or exponents.
 */
#include "core/Procedures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ProperCase, CapitalisesWordsSeparatedByBlanks)
{
    struct Case { const char* in; const char* out; };
    // Only a blank starts a new word: the letter after an apostrophe, a hyphen or a tab becomes
    // small, as in O'neil and Smith-jones. Runs of blanks inside the text are kept, while blanks
    // at the end are dropped.
    const Case cases[] = {
        {"JOHN Q SMITH", "John Q Smith"},
        {"mary  o'neil", "Mary  O'neil"},
        {"SMITH-JONES", "Smith-jones"},
        {"PARK AVE   ", "Park Ave"},
        {"st. MARY'S", "St. Mary's"},
        {"A\tB", "A\tb"},
        {"   ", ""},
        {"", ""},
        // Leading blanks stay and the text keeps its last characters.
        {"  SMITH JR", "  Smith Jr"},
        {" x ", " X"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProperCase(c.in), c.out) << c.in;
}

TEST(NullValues, NullGivesEmptyTextOrZeroAndOtherValuesStay)
{
    // This variant has a type but no value, so a test for an invalid QVariant alone would miss it.
    const QVariant sqlNull(QMetaType::fromType<QString>()); // how a Null field arrives
    ASSERT_TRUE(sqlNull.isNull());
    EXPECT_EQ(NullToString(QVariant()), "");
    EXPECT_EQ(NullToString(sqlNull), "");
    EXPECT_EQ(NullToString(QVariant(0)), "0");
    // Text passes through untouched, trailing blank included; trimming is left to the caller.
    EXPECT_EQ(NullToString(QVariant(QString("Smith "))), "Smith ");
    EXPECT_EQ(NullToString(QVariant(QDate(2018, 3, 1))), "03/01/2018");

    EXPECT_EQ(NullToZero(QVariant()), QVariant(0));
    EXPECT_EQ(NullToZero(sqlNull), QVariant(0));
    const QVariant empty(QString(""));
    // Empty text is not Null, so it must not turn into 0; the type is checked to show that the
    // value was not converted.
    EXPECT_EQ(NullToZero(empty).typeId(), QMetaType::QString);
    EXPECT_EQ(NullToZero(empty).toString(), "");
    EXPECT_EQ(NullToZero(QVariant(5.5)), QVariant(5.5));
}

TEST(FileExists, OnlyReadableFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("dist.txt");
    {
        // The inner block ends the life of f, which closes the file before it is looked for.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    EXPECT_TRUE(FileExists(file));
    // A directory exists as a path but does not count as a file.
    EXPECT_FALSE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(dir.filePath("missing.txt")));
    EXPECT_FALSE(FileExists(""));
}

TEST(NumberText, StoredNumbersShowPlain)
{
    const QVariant sqlNull(QMetaType::fromType<QString>());
    struct Case { QVariant in; const char* out; };
    // Trailing zeros go, but not those of the whole part: 10.00 becomes 10. The sum 0.1 + 0.2 is
    // not exactly 0.3 in binary and must still read 0.3. Negative zero loses its sign, very small
    // values are written without an exponent, and text that is no number is returned trimmed.
    const Case cases[] = {
        {7.25, "7.25"},
        {QStringLiteral("7.2500"), "7.25"},   // a currency column read as text
        {QStringLiteral("10.00"), "10"},
        {7, "7"},
        {qlonglong(-42), "-42"},
        {qlonglong(1234567890123), "1234567890123"},
        {1.375, "1.375"},
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {0.1 + 0.2, "0.3"},
        {0.0, "0"},
        {-0.0, "0"},
        {1e-7, "0.0000001"},
        {sqlNull, ""},
        {QStringLiteral(" abc "), "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberText(c.in), c.out) << c.in.toString().toStdString();
}

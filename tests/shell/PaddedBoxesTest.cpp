// A box the program padded with blanks to its length ("     5" for bill 5,
// six blanks for none) takes the collector's keys wherever the caret stands:
// the padding gives way, the caret staying by the same character. A box full
// of what was typed still refuses the key.
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Keys at the caret; \x01 is Home, \x7f Delete, \b Backspace.
void press(QLineEdit* box, const char* keys)
{
    for (const char* k = keys; *k; ++k) {
        if (*k == '\x01')
            QTest::keyClick(box, Qt::Key_Home);
        else if (*k == '\x7f')
            QTest::keyClick(box, Qt::Key_Delete);
        else if (*k == '\b')
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, QString(QLatin1Char(*k)));
    }
}

} // namespace

// The program's blanks that the collector's edits left never stand between
// typed characters either; blanks the collector typed stay where typed.
TEST(PaddedBoxes, ThePaddingGivesWayToAKeyTypedAtTheCaret)
{
    struct Case {
        const char* held;
        int length, caret;
        const char* typed;
        const char* after;
    } cases[] = {
        {"      ", 6, 0, "1", "1"},            // an empty bill box padded on leaving
        {"      ", 6, 6, "2", "2"},
        {"     5", 6, 6, "7", "57"},           // caret after the number
        {"     5", 6, 2, "7", "75"},           // caret among the blanks before it
        {"  12  ", 6, 4, "3", "123"},
        {"A00002  ", 8, 8, "X", "A00002X"},    // a control number padded on the right
        {"123456", 6, 6, "7", "123456"},       // full of typed characters: refused as before
        {"12 456", 6, 6, "7", "12 456"},       // a blank inside is no padding
        {"     7", 6, 0, "\x01\x7f\x7f" "3", "37"},  // padded on leaving, two blanks deleted
        {"     7", 6, 2, "\b" "3", "37"},
        {"A002    ", 8, 8, "\b\b" "X", "A002X"},
        {"", 10, 0, "  7\x01" "3", "3  7"},     // blanks typed are no padding
        {"", 20, 0, "JOHN S", "JOHN S"},
    };
    QLineEdit box;
    box.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        box.setMaxLength(c.length);
        box.setText(QString::fromLatin1(c.held));
        box.setCursorPosition(c.caret);
        press(&box, c.typed);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.after));
    }
}

TEST(PaddedBoxes, AClickIntoThePaddingPutsTheKeyThere)
{
    QLineEdit box;
    box.setMaxLength(6);
    box.resize(200, 24);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.setText(QStringLiteral("      "));
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(190, 12));
    QTest::keyClick(&box, Qt::Key_9);
    EXPECT_EQ(box.text(), QStringLiteral("9"));
    // A read-only box takes nothing.
    box.setText(QStringLiteral("     5"));
    box.setReadOnly(true);
    QTest::keyClick(&box, Qt::Key_1);
    EXPECT_EQ(box.text(), QStringLiteral("     5"));
}


// Every one-line box of every window: a line break or a tab pasted, or put in
// by the program, becomes a blank; a box with a typing rule of its own (money,
// digits) then refuses the text or takes it as its rule says, never with the
// break.
#include "app/Windows.h"
#include "shell/frmTaxCollector.h"
#include "support/EveryWindow.h"
#include "support/RegisteredWindows.h"

#include <QClipboard>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

namespace {

class OneLineBoxes : public test::EveryWindowTest {};

} // namespace

TEST_F(OneLineBoxes, ALineBreakOrTabPutIntoAnyBoxBecomesABlank)
{
    frmTaxCollector main;
    registerWindows(main);
    const auto unregister = qScopeGuard([] { test::unregisterWindows(); });
    main.show();
    QTest::qWait(10);

    const QString twoLines = QStringLiteral("A\nB\tC");
    int pasted = 0, inserted = 0;
    QStringList faults;
    test::visitEveryWindow(main, t, [&](QWidget* w) {
        for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
            const QString where = w->objectName() + u'.' + box->objectName();
            // Held as the box's length allows, or refused whole by its own rule.
            const QString whole = QStringLiteral("A B C").left(box->maxLength());
            const auto judge = [&](const char* how) {
                const QString held = box->text();
                if (held != whole && !held.isEmpty())
                    faults << QStringLiteral("%1 (%2): holds \"%3\"").arg(where, QLatin1String(how), QString(held).toHtmlEscaped());
                return held == whole;
            };
            box->clear();
            box->insert(twoLines);
            inserted += judge("insert") ? 1 : 0;
            if (box->isEnabled() && !box->isReadOnly() && box->isVisible()) {
                box->clear();
                QApplication::clipboard()->setText(twoLines);
                // As the X server sends it: the key's text is the control character.
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
                pasted += judge("Ctrl+V") ? 1 : 0;
            }
        }
    });
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    // The plain text boxes did take the text: the rule was tried, not dodged.
    EXPECT_GT(inserted, 0);
    EXPECT_GT(pasted, 0);
}

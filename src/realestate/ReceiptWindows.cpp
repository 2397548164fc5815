#include "realestate/ReceiptWindows.h"

#include "realestate/frmREQueryReceipts.h"
#include "realestate/frmREReprintReceipt.h"
#include "realestate/frmREVoidReceipt.h"
#include "shell/frmTaxCollector.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace re::receiptui {

namespace {

class EnterPresses : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (auto* b = qobject_cast<QPushButton*>(watched); b && b->isEnabled()) {
                    b->click();
                    return true;
                }
            }
        }
        return false;
    }
};

} // namespace

void showOnly(QLineEdit* box)
{
    box->setEnabled(false);
    QPalette p = box->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(64, 64, 64));
    box->setPalette(p);
}

void enterPressesButtons(QWidget* window)
{
    auto* filter = new EnterPresses(window);
    for (QPushButton* b : window->findChildren<QPushButton*>())
        b->installEventFilter(filter);
}

bool leaveRuleRuns(const QWidget* window, const QFocusEvent* event, const QList<const QWidget*>& pressButtons, bool busy)
{
    if (busy)
        return false;
    // The window itself loses the focus (a message box, another window): no field is left.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return false;
    const QWidget* next = QApplication::focusWidget();
    if (!next || !window->isAncestorOf(next))
        return false;
    // A button pressed with the mouse acts on the fields as they stand.
    return !(event->reason() == Qt::MouseFocusReason && pressButtons.contains(next));
}

QWidget* findWindow(const QString& formName)
{
    if (const frmTaxCollector* main = frmTaxCollector::instance())
        return main->childForm(formName);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == formName && w->isVisible())
            return w;
    return nullptr;
}

QWidget* openWindow(const QString& formName, const std::function<QWidget*()>& factory)
{
    if (frmTaxCollector* main = frmTaxCollector::instance())
        return main->openChild(formName, factory);
    QWidget* w = findWindow(formName);
    if (!w) {
        w = factory();
        if (!w)
            return nullptr;
        w->show();
    }
    w->raise();
    w->activateWindow();
    w->setFocus();
    return w;
}

} // namespace re::receiptui

namespace re {

void registerReceiptWindows()
{
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREPaymentsVoidReceipt"), QStringLiteral("frmREVoidReceipt"),
                                   [] { return new frmREVoidReceipt; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREPaymentsReprintReceipt"), QStringLiteral("frmREReprintReceipt"),
                                   [] { return new frmREReprintReceipt; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREQueryReceipts"), QStringLiteral("frmREQueryReceipts"),
                                   [] { return new frmREQueryReceipts; });
}

} // namespace re

/*
 * Supplies the behaviour the receipt windows share and connects them to the rest of the program.
 * registerReceiptWindows ties menu items to window factories and hooks printPaymentReceipt into
 * the payment window, so it has to run before either is used. openWindow and findWindow work
 * through the main window when there is one and through the application's top-level windows
 * otherwise. The remaining helpers set up boxes and buttons and decide when leaving a field
 * counts.
 */
#include "realestate/ReceiptWindows.h"

#include "db/Db.h"
#include "realestate/ReceiptPrint.h"
#include "realestate/frmREQueryReceipts.h"
#include "realestate/frmREReceivePayment.h"
#include "realestate/frmREReprintReceipt.h"
#include "realestate/frmREVoidReceipt.h"
#include "shell/FormFocus.h"
#include "shell/ShowOnlyBox.h"
#include "shell/frmTaxCollector.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>

namespace re::receiptui {

namespace {

// An event filter that makes both the main Enter key and the keypad one click the button that has
// the focus.
class EnterPresses : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // A disabled button is not clicked; its key event falls through to the normal
                // handling.
                if (auto* b = qobject_cast<QPushButton*>(watched); b && b->isEnabled()) {
                    b->click();
                    // Reports the key as handled, so it goes no further and cannot also trigger
                    // something else in the window.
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
    // The colour belongs to the Disabled group because the box was disabled above; the other
    // groups would have no effect on how it looks now.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(64, 64, 64));
    box->setPalette(p);
    shell::showFromStart(box);
}

void enterPressesButtons(QWidget* window)
{
    // The window owns the filter, which therefore lives as long as its buttons do. Only buttons
    // that exist at this moment get it, so call this after the window is built.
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
    // The question is where the focus has gone: with no focus widget, or one outside this window,
    // the rule is skipped.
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
    // Without a main window the name is looked for among visible top-level windows, so a hidden
    // one does not count as open.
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
        // A factory may decline by returning null; nothing is shown then and the caller gets
        // nullptr.
        if (!w)
            return nullptr;
        w->show();
    }
    w->raise();
    w->activateWindow();
    shell::giveFocus(w);
    return w;
}

} // namespace re::receiptui

namespace re {

void registerReceiptWindows()
{
    // The lambda is only stored here; a window is made when the factory is called.
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREPaymentsVoidReceipt"), QStringLiteral("frmREVoidReceipt"),
                                   [] { return new frmREVoidReceipt; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREPaymentsReprintReceipt"), QStringLiteral("frmREReprintReceipt"),
                                   [] { return new frmREReprintReceipt; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREQueryReceipts"), QStringLiteral("frmREQueryReceipts"),
                                   [] { return new frmREQueryReceipts; });
    frmREReceivePayment::s_printReceipt = printPaymentReceipt;
}

void printPaymentReceipt(frmREReceivePayment* w, const QString& recnum)
{
    const std::optional<int> copies = askReceiptCopies();
    // Without an answer, or with a number below 1, it ends before anything is read from the
    // database.
    if (!copies || *copies < 1)
        return;
    const auto receipt = db::selectOne(QStringLiteral("SELECT * FROM TCReceipt WHERE Recnum = ?"), {recnum});
    if (!receipt)
        return;
    // The join on both District and Ward picks the municipality of the installation. If there is
    // none, an empty row goes on to the print.
    const db::Row municipality =
        db::selectOne(QStringLiteral("SELECT t.* FROM tbl_Twpboro t JOIN tbl_District d ON d.District = t.District AND d.Ward = t.Ward"))
            .value_or(db::Row());
    // These texts are taken from the boxes as they stand now, so the payment window must still
    // show the bill just paid.
    REReceiptForm form;
    form.payor = w->txtPayor->text();
    form.pAddr1 = w->txtPAddr1->text();
    form.pAddr2 = w->txtPAddr2->text();
    form.pCity = w->txtPCity->text();
    form.pState = w->cboPState->currentText();
    form.pZipCode = w->txtPZipCode->text();
    form.pZipCode2 = w->txtPZipCode2->text();
    form.name = w->txtName->text();
    form.coOwner = w->txtCoOwner->text();
    form.addr1 = w->txtAddr1->text();
    form.addr2 = w->txtAddr2->text();
    form.city = w->txtCity->text();
    form.state = w->cboState->currentText();
    form.zipCode = w->txtZipCode->text();
    form.zipCode2 = w->txtZipCode2->text();
    form.checknum = w->txtChecknum->text();
    form.control = w->txtControl->text();
    form.billNo = w->txtBillNo->text();
    form.map = w->txtMap->text();
    form.desc1 = w->txtDesc1->text();
    form.desc2 = w->txtDesc2->text();
    form.desc3 = w->txtDesc3->text();
    form.assLand = w->txtAssLand->text();
    form.assImpr = w->txtAssImpr->text();
    PrintREReceipt(form, *receipt, municipality);
}

} // namespace re

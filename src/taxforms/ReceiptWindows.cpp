/*
 * Holds the rules that receipt windows share: watching their number and date boxes, laying out an
 * address, carrying out a void, reprinting, and finding or opening a window. The functions work on
 * the controls and callbacks handed to them. Box events pass through a ReceiptBoxWatch owned by
 * the window, which puts off the window's own rules until a focus change is over. Lookup and void
 * outcomes become messages plus a VoidStep that tells the caller whether to show, clear or close.
 */
#include "taxforms/ReceiptWindows.h"

#include "core/Clock.h"
#include "core/Format.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "db/CurrentValues.h"
#include "db/Db.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "shell/FormFocus.h"
#include "shell/HandlerWait.h"
#include "shell/LeaveRule.h"
#include "shell/ScanStar.h"
#include "shell/ShowOnlyBox.h"
#include "shell/frmTaxCollector.h"
#include "taxbill/DateRules.h"
#include "taxbill/ReceiptPrint.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>

namespace taxforms::receiptui {

namespace {

// One filter serves both boxes. It has no Q_OBJECT, so stopWatchingReceiptBoxes finds it by object
// name instead of by type.
class ReceiptBoxWatch : public QObject {
public:
    // The window is the parent, so the watch goes when the window does. The rules are copied, but
    // the window and boxes they point to must outlive the watch.
    ReceiptBoxWatch(const ReceiptBoxRules& rules) : QObject(rules.window), r(rules) { setObjectName(kName); }
    static constexpr const char* kName = "receiptBoxWatch";
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == r.recnum && event->type() == QEvent::KeyPress)
            return receiptNumberKey(r.recnum, static_cast<QKeyEvent*>(event));
        if (event->type() != QEvent::FocusOut)
            return false;
        const shell::Leaving how =
            shell::leaving(r.window, static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event), r.pressButtons, r.busy());
        // The leave rule says this departure is not to be checked, so neither the lookup nor the
        // date rule runs.
        if (how == shell::Leaving::Unchecked)
            return false;
        // After the focus change, so that the message boxes of the rule do
        // not run inside it.
        if (watched == r.recnum) {
            // Leaving the box with the number already shown starts no new lookup. busy is asked
            // again when the deferred call runs, since the window may have become busy in between.
            if (r.shownRecnum() != r.recnum->text())
                shell::later(r.window, [this] { if (!r.busy()) r.lookUp(); });
        } else if (watched == r.voidDate) {
            // Worked out now and captured by value, as the deferred call runs after this event has
            // ended.
            const bool onward = how == shell::Leaving::Onward;
            shell::later(r.window, [this, onward] { if (!r.busy()) r.voidDateLeft(onward); });
        }
        // The focus event still goes on to the box, which needs it for its own cursor and
        // selection.
        return false;
    }

    const ReceiptBoxRules r;
};

} // namespace

// recnum and the complete callback are required; voidDate may be null for a window without that
// box.
void watchReceiptBoxes(const ReceiptBoxRules& rules)
{
    auto* watch = new ReceiptBoxWatch(rules);
    rules.recnum->installEventFilter(watch);
    if (rules.voidDate)
        rules.voidDate->installEventFilter(watch);
    // Copied out of rules because the connection outlives this call and the caller's struct may
    // not.
    QLineEdit* box = rules.recnum;
    const std::function<void()> complete = rules.complete;
    // The watch is the connection's context, so deleting the watch ends this connection too.
    QObject::connect(box, &QLineEdit::textChanged, watch, [box, complete] {
        if (box->text().trimmed() == QStringLiteral("*")) {
            // Clearing emits textChanged once more, with an empty text that passes both tests
            // without effect.
            box->clear();
            return;
        }
        // Runs for text set by code as well as typed text, because textChanged is emitted for
        // both.
        if (box->text().size() == 12)
            complete();
    });
}

// Deleting a watch is enough: Qt then drops its event filters and connections. The search stops at
// direct children, so watches of windows nested deeper are left alone.
void stopWatchingReceiptBoxes(QWidget* window)
{
    for (QObject* watch : window->findChildren<QObject*>(QLatin1String(ReceiptBoxWatch::kName), Qt::FindDirectChildrenOnly))
        delete watch;
}

// Lays out one row every 315 units from top. Without a co-owner the zip code row is at top + 1260;
// a non-null coOwner adds a row under the name and moves it to top + 1575.
void buildAddressBlock(QWidget* f, bool payor, int top, const AddressBlock& b, QLineEdit** coOwner)
{
    const char* p = payor ? "P" : "";
    // The payor's controls carry a P after the prefix, as in txtPAddr1 beside txtAddr1, so both
    // blocks can stand in one window under different names.
    auto name = [&](const char* kind, const char* what) { return QByteArray(kind) + p + what; };
    int y = top;
    b.name = payor ? labelledBox(f, "txtPayor", "lblPayor", QStringLiteral("Payor:"), 60, 1080, y, 3255, 50)
                   : labelledBox(f, "txtName", "lblName", QStringLiteral("Name:"), 60, 1080, y, 3255, 50);
    if (coOwner) {
        y += 315;
        *coOwner = labelledBox(f, "txtCoOwner", "lblCoOwner", QStringLiteral("Co Owner:"), 60, 1080, y, 3255, 50);
    }
    // y is advanced within the argument list; no other argument reads it, so their order of
    // evaluation does not matter.
    b.addr1 = labelledBox(f, name("txt", "Addr1").constData(), name("lbl", "Addr1").constData(), QStringLiteral("Address 1:"), 60, 1080,
                          y += 315, 3255, 50);
    b.addr2 = labelledBox(f, name("txt", "Addr2").constData(), name("lbl", "Addr2").constData(), QStringLiteral("Address 2:"), 60, 1080,
                          y += 315, 3255, 50);
    b.city = labelledBox(f, name("txt", "City").constData(), name("lbl", "City").constData(), QStringLiteral("City:"), 60, 1080,
                         y += 315, 2055, 35);
    // Uses y as the city left it, so both stand on one row.
    label(f, name("lbl", "State").constData(), QStringLiteral("State:"), 3135, y, 465);
    b.state = make<QComboBox>(f, name("cbo", "State").constData());
    // An editable combo box can show a state that is not in its list.
    b.state->setEditable(true);
    b.state->setEnabled(false);
    place(b.state, 3660, y, 735, 285);
    b.zip = labelledBox(f, name("txt", "ZipCode").constData(), name("lbl", "ZipCode").constData(), QStringLiteral("Zipcode:"), 60, 1080,
                        y += 315, 615, 5);
    // The parts of the zip code join up: the first box ends at 1080 + 615 = 1695, where the dash
    // begins, and the dash ends at 1845, where the second box begins.
    label(f, name("lbl", "ZipDash").constData(), QStringLiteral("-"), 1695, y, 150, 255, Qt::AlignCenter);
    b.zip2 = make<QLineEdit>(f, name("txt", "ZipCode2").constData());
    b.zip2->setMaxLength(4);
    place(b.zip2, 1845, y, 495, 285);
}

// Gives the text to show when the date is refused, or nothing when it may be used. Text that is no
// date is refused before the comparison with the credit date and today.
std::optional<QString> voidDateRefusal(const QString& text, const QDate& credited)
{
    const std::optional<QDate> date = ParseDate(text);
    if (!date)
        return QStringLiteral("Invalid Date Voided");
    return taxbill::voidDateRefusal(*date, credited, Clock::today());
}

// False means the entry stays open, for correction or after a failure. True means the request was
// answered, which includes a receipt that is not on file or already voided.
bool acceptVoid(TaxKind kind, const QString& recnum, const QDate& credited, QLineEdit* reason, QLineEdit* voidDate,
                const std::function<void()>& refreshQuery)
{
    const QString title = QStringLiteral("Void Receipt");
    if (platform::readerCopyStops(QStringLiteral("The void cannot be stored in %1"), title))
        return false;
    if (reason->text().trimmed().isEmpty()) {
        ui::warn(QStringLiteral("Reason must be specified"), QStringLiteral("Enter Reason"));
        reason->setFocus();
        return false;
    }
    if (const std::optional<QString> refused = voidDateRefusal(voidDate->text(), credited)) {
        ui::warn(*refused, title);
        voidDate->setFocus();
        return false;
    }
    taxbill::VoidResult result;
    try {
        // The date can be dereferenced because voidDateRefusal has just parsed the same text.
        result = taxbill::voidReceipt(recnum, reason->text(), *ParseDate(voidDate->text()), shared().gTaxYear.text(), kind);
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("The receipt could not be voided; nothing was changed.\n\n") + e.message(), title);
        return false;
    }
    if (tellVoidResult(result) != VoidStep::Show)
        return true;
    // The query is read again before the message, so its grid is up to date while the message box
    // waits. The callback may be empty.
    if (refreshQuery)
        refreshQuery();
    ui::msg(QStringLiteral("Receipt Voided"), ui::Buttons::Ok, ui::Icon::None, title);
    return true;
}

bool receiptNumberKey(QLineEdit* box, const QKeyEvent* key)
{
    // The scanner key is tested first, so it is taken before its text could be inserted. True
    // tells the caller to swallow the key.
    if (shell::startsScan(box, key))
        return true;
    const QString typed = key->text();
    if (!typed.isEmpty() && typed != typed.toUpper()) {
        box->insert(typed.toUpper());
        return true;
    }
    return false;
}

// The sign chooses the wording and the amount is shown without it: -12.50 gives an underpayment of
// 12.50. Zero gives an empty string.
QString tenderedLine(Money overage)
{
    if (overage.isZero())
        return {};
    const QString amount = FormatNumber(overage < Money() ? -overage : overage, QStringLiteral("#.00"));
    return (overage > Money() ? QStringLiteral("***  Overpayment of ") : QStringLiteral("***  Underpayment of ")) + amount +
           QStringLiteral(" tendered  ***");
}

// False means that the question for copies was cancelled. Zero copies skips print and ends in the
// warning, yet still returns true.
bool reprint(const std::function<taxbill::ReceiptPrintResult()>& print)
{
    const std::optional<int> copies = taxbill::askReceiptCopies();
    if (!copies)
        return false;
    taxbill::ReceiptPrintResult printed;
    if (*copies > 0)
        printed = print();
    // Said only of copies that reached the printer: none asked for, no
    // receipt printer, a refused document are no printed receipt.
    if (printed.printed())
        ui::msg(QStringLiteral("Receipt Printed"), ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Reprint Receipt"));
    else
        ui::warn(QStringLiteral("Receipt NOT printed."), QStringLiteral("Reprint Receipt"));
    return true;
}

VoidStep tellVoidLookup(const taxbill::VoidLookup& found, bool voidWording)
{
    const QString title = QStringLiteral("Void Receipt");
    switch (found.outcome) {
    case taxbill::VoidLookup::Outcome::NotOnFile:
        ui::warn(QStringLiteral("Receipt Number Not On File"), title);
        return VoidStep::Clear;
    case taxbill::VoidLookup::Outcome::AlreadyVoided:
        ui::warn(QStringLiteral("Receipt Has Already Been Voided on ") + FormatDate(found.voidedOn), title);
        return VoidStep::Clear;
    case taxbill::VoidLookup::Outcome::IncompleteAdjustment:
        ui::error(db::integrityErrorText(db::IntegrityError::IncompleteAdjustment, voidWording), db::kIntegrityErrorTitle);
        return VoidStep::Close;
    case taxbill::VoidLookup::Outcome::Found:
        break;
    }
    // Reached for a receipt that was found. Both refund messages just inform; the receipt is shown
    // either way.
    if (!found.refunds.empty()) {
        if (found.refundsDistributed)
            ui::error(QStringLiteral("There are DISTRIBUTED REFUNDS with this receipt. Refunds will NOT be removed."), title);
        else
            ui::warn(QStringLiteral("There are refunds with this receipt. Refunds will be removed."), title);
    }
    return VoidStep::Show;
}

// A plain success is silent here, because acceptVoid gives its message after refreshing the query.
VoidStep tellVoidResult(const taxbill::VoidResult& result)
{
    const QString title = QStringLiteral("Void Receipt");
    switch (result.outcome) {
    case taxbill::VoidResult::Outcome::NotOnFile:
        ui::warn(QStringLiteral("Receipt Number Not On File"), title);
        return VoidStep::Clear;
    case taxbill::VoidResult::Outcome::AlreadyVoided:
        ui::warn(QStringLiteral("Receipt Has Already Been Voided on ") + FormatDate(result.voidedOn), title);
        return VoidStep::Clear;
    case taxbill::VoidResult::Outcome::Voided:
        break;
    }
    return VoidStep::Show;
}

// With a main window, its child forms decide. Otherwise the visible top-level widgets are searched
// by object name, so a hidden window counts as not open; null means none was found.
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
        // The factory runs when no open window was found, so asking twice brings the first window
        // forward instead of making another. It may return null, which is passed on.
        w = factory();
        if (!w)
            return nullptr;
        w->show();
    }
    w->raise();
    w->activateWindow();
    shell::giveFocus(w);
    return w;
}

} // namespace taxforms::receiptui

#include "taxforms/AdjustWindowKit.h"

#include "taxbill/StoredRates.h"

#include "core/Clock.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "taxbill/AdjustRecord.h"
#include "refunds/frmRERefundPaid.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/HandlerWait.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTimer>

namespace taxforms::adjustkit {

void enable(std::initializer_list<QWidget*> widgets, bool on)
{
    for (QWidget* w : widgets)
        if (w)
            w->setEnabled(on);
}

QComboBox* combo(QWidget* parent, const QString& name, int l, int t, int w)
{
    auto* c = formkit::make<QComboBox>(parent, name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    formkit::place(c, l, t, w, 315);
    return c;
}

namespace {

class ActionList : public QComboBox {
public:
    ActionList(QWidget* parent, const QStringList& items, const std::function<void()>& chosen)
        : QComboBox(parent), m_chosen(chosen)
    {
        addItems(items);
        setCurrentIndex(-1);
        connect(this, &QComboBox::currentIndexChanged, this, [this] {
            if (m_browsing) {
                m_waiting = true;
                return;
            }
            m_waiting = false;
            m_chosen();
        });
    }

    void hidePopup() override
    {
        const bool wasOpen = view()->isVisible();
        QComboBox::hidePopup();
        // A pick from the list arrives after it closes and takes effect
        // itself; closed without a pick, the entry shown takes effect.
        if (wasOpen)
            QTimer::singleShot(0, this, [this] { takeEffect(); });
    }

    // The entry shown was reached by a key and has not taken effect.
    bool waiting() const { return m_waiting; }
    // The program chooses an entry; one shown without effect takes it now.
    void choose(int index)
    {
        if (index != currentIndex())
            setCurrentIndex(index);
        else
            takeEffect();
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && m_waiting) {
                takeEffect();
                // The reaction put the focus where work goes on; the Tab is spent.
                if (!hasFocus())
                    return true;
            }
        }
        return QComboBox::event(e);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (m_waiting) {
                takeEffect();
                e->accept();
                return;
            }
            QComboBox::keyPressEvent(e);
            return;
        }
        if (isDigit(e)) {
            typedOn(e);
            return;
        }
        m_browsing = true;
        QComboBox::keyPressEvent(e);
        m_browsing = false;
    }

private:
    // A digit begins a bill number: no entry of the list begins with one,
    // so it never moves through the list. Letters still do.
    static bool isDigit(const QKeyEvent* e)
    {
        const QString t = e->text();
        return t.size() == 1 && t[0] >= u'0' && t[0] <= u'9' &&
               !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    }

    // The collector typed on from the entry shown into the bill number: the
    // entry takes effect, which puts the focus where the number goes, and the
    // digit follows it there. It goes on as the same event, never a new one:
    // the order of keys knows that event as the key it is delivering, whereas
    // a new key would wait behind the keys typed ahead of it and the number
    // would come out of order. A digit with nowhere to go (no entry waiting,
    // or an effect that left the focus in no box) rings the bell, so that a
    // number typed too soon is not found short without a sign.
    void typedOn(QKeyEvent* e)
    {
        e->accept();
        if (m_waiting) {
            takeEffect();
            auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (box && box->isEnabled() && !box->isReadOnly() && parentWidget()->isAncestorOf(box)) {
                QApplication::sendEvent(box, e);
                return;
            }
        }
        QApplication::beep();
    }

    void takeEffect()
    {
        if (!m_waiting)
            return;
        m_waiting = false;
        m_chosen();
    }

    std::function<void()> m_chosen;
    bool m_browsing = false;   // a key moves through the closed list
    bool m_waiting = false;    // the entry shown has not taken effect yet
};

} // namespace

QComboBox* actionList(QWidget* parent, const QStringList& items, int l, int t, int w, const std::function<void()>& chosen)
{
    auto* list = new ActionList(parent, items, chosen);
    list->setObjectName(QStringLiteral("cboAction"));
    formkit::place(list, l, t, w, 315);
    return list;
}

bool amountsWorkedOut(Unheld& unheld, const std::optional<QString>& rateRefusal, const std::function<void()>& procedure,
                      const QString& title, bool startsAfresh, bool whileTyping)
{
    // Told once: one edit runs several procedures, and each key of a box
    // typed into runs them again; ACCEPT tells it once more.
    const auto refuse = [&](const QString& text) {
        if (!unheld)
            unheld = Unheld{text, false};
        if (!whileTyping)
            tellUnheld(unheld, title);
        return false;
    };
    if (rateRefusal)
        return refuse(*rateRefusal);
    try {
        procedure();
    } catch (const MoneyOverflow&) {
        return refuse(taxbill::amountNotHeldText());
    }
    if (startsAfresh)
        unheld = {};
    return true;
}

void tellUnheld(Unheld& unheld, const QString& title)
{
    if (!unheld || unheld.told)
        return;
    unheld.told = true;
    ui::warn(*unheld.why, title);
}

bool amountsHeld(const Unheld& unheld, const std::optional<QString>& rateRefusal, const QString& title)
{
    if (rateRefusal)
        ui::warn(*rateRefusal, title);
    else if (unheld)
        taxbill::tellAmountNotHeld(title);
    return !rateRefusal && !unheld;
}

void ratesMissing(const QString& missing, const QString& title)
{
    ui::msg(QStringLiteral("The rates of this installation could not be read (%1).").arg(missing), ui::Buttons::Ok,
            ui::Icon::Critical, title);
}

void placeOnFirstShow(QWidget* window, bool& placed, int widthTwips, int heightTwips, QWidget* first)
{
    if (placed)
        return;
    placed = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->adjustSize();
    shell::centreOverMain(window, widthTwips, heightTwips, 390);
    if (first)
        first->setFocus();
}

bool actionChosen(QComboBox* action)
{
    if (action->currentIndex() >= 0)
        return true;
    ui::msg(QStringLiteral("Action must be selected"), ui::Buttons::Ok, ui::Icon::Warning, QStringLiteral("Select Action"));
    action->setFocus();
    return false;
}

bool readerCopyStopsAccept(bool adding)
{
    return adding ? platform::readerCopyStops(QStringLiteral("The bill cannot be added to %1"), taxbill::kAddTitle)
                  : platform::readerCopyStops(QStringLiteral("The adjustment cannot be stored in %1"), taxbill::kAdjustTitle);
}

bool readerCopyStopsRefund()
{
    return platform::readerCopyStops(QStringLiteral("No refund can be stored in %1"), taxbill::kAdjustTitle);
}

bool goOnToRefund(const db::Row& master, bool& wanted, bool& county, bool& twp, bool& school)
{
    if (readerCopyStopsRefund())
        return false;
    if (ui::msg(QStringLiteral("This account has already been paid in full. Do you want to continue and create a refund?"),
                ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Adjust A Tax Bill"))
        != ui::Answer::Yes)
        return false;
    wanted = true;
    county = !master.text("CPayFlag").trimmed().isEmpty();
    twp = !master.text("TPayFlag").trimmed().isEmpty();
    school = !master.text("SPayFlag").trimmed().isEmpty();
    return true;
}

void showRefusal(QWidget* window, const taxbill::Refusal& r)
{
    ui::msg(r.text, ui::Buttons::Ok, r.icon, r.title);
    if (!r.focus.isEmpty())
        if (auto* w = window->findChild<QWidget*>(r.focus))
            w->setFocus();
}

QWidget* leavingTo(QWidget* window, QObject* watched, QEvent* focusOut, QPointer<QObject>& focus)
{
    // Only the leaving of a field that had the focus reacts; a field that
    // lost a focus it never received (focus sent back by a reaction) does not.
    if (watched != focus)
        return nullptr;
    focus = nullptr;
    const auto reason = static_cast<QFocusEvent*>(focusOut)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return nullptr;
    QWidget* to = QApplication::focusWidget();
    if (!to || !window->isAncestorOf(to))
        return nullptr;
    return to;
}

bool interimDateLeft(QLineEdit* date, const QString& who)
{
    if (blank(date->text()))
        return true;
    const std::optional<QString> refused = taxbill::interimDateEntryRefusal(date->text(), who, Clock::today());
    if (!refused)
        return true;
    ui::msg(*refused, ui::Buttons::Ok, ui::Icon::Warning, taxbill::kAdjustTitle);
    date->setFocus();
    return false;
}

void lookUpOnce(bool& quiet, QLineEdit* billNo, const QString& text, const std::function<void()>& lookUp)
{
    {
        Quiet still(quiet);
        billNo->setText(text);
    }
    lookUp();
}

void setBillOption(QRadioButton* countyBill, QRadioButton* schoolBill, std::optional<bool> school)
{
    if (school)
        (*school ? schoolBill : countyBill)->setChecked(true);
}

void scannedForAdjusting(bool& quiet, QComboBox* action, QRadioButton* countyBill, QRadioButton* schoolBill,
                         std::optional<bool> school, QLineEdit* billNo, const QString& text,
                         const std::function<void()>& lookUp)
{
    auto* list = dynamic_cast<ActionList*>(action);
    if (action->currentIndex() != 0 || (list && list->waiting())) {
        {
            Quiet still(quiet);
            billNo->setText(QString());
        }
        if (list)
            list->choose(0);
        else
            action->setCurrentIndex(0);
    }
    setBillOption(countyBill, schoolBill, school);
    lookUpOnce(quiet, billNo, text, lookUp);
}

NewBillPrint::NewBillPrint(const Printer& print, const QCheckBox* wanted, const QLineEdit* billNo, const QRadioButton* countyBill)
    : m_print(wanted->isChecked() ? print : Printer()), m_billNo(billNo->text()), m_early(countyBill->isChecked())
{
}

void NewBillPrint::operator()() const
{
    if (m_print)
        m_print(m_billNo, m_early);
}

std::optional<taxbill::RefundPaidRow> offerPaidRefund(QWidget* window, const db::Row& master, const db::Row& current,
                                                      const std::array<bool, kBodyCount>& bodies,
                                                      const taxbill::NewAmounts& adjusted,
                                                      const std::function<taxbill::RefundPaidBill()>& bill, TaxKind kind)
{
    const taxbill::PaidRefund refund = taxbill::computePaidRefund(master, current, bodies, adjusted, kind);
    // Nothing is offered without a receipt to refund, or without money to give back.
    if (!refund.worthOffering())
        return std::nullopt;
    taxbill::handOverPaidRefund(refund);
    if (kind == TaxKind::PerCapita) {
        frmPCRefundPaid w(bill(), window);
        return shell::runModal(window, w) == QDialog::Accepted ? w.refund() : std::nullopt;
    }
    frmRERefundPaid w(bill(), window);
    return shell::runModal(window, w) == QDialog::Accepted ? w.refund() : std::nullopt;
}

taxbill::RefundPaidBill refundBill(TaxKind kind, const RefundHead& head)
{
    taxbill::RefundPaidBill b;
    b.kind = kind;
    b.control = head.control;
    b.billNo = head.billNo;
    b.adjNo = head.adjNo;
    b.countyBill = head.countyBill;
    b.name = head.name;
    b.addr1 = head.addr1;
    b.addr2 = head.addr2;
    b.city = head.city;
    b.state = head.state;
    b.zipCode = head.zipCode;
    b.zipCode2 = head.zipCode2;
    return b;
}

} // namespace taxforms::adjustkit

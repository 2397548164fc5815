#pragma once
// The window glue the adjustment and address-change windows of both tax
// kinds share: standing reactions still, opening on the installation's
// rates, the first placing, refusals, leaving a field, bills handed over,
// the new bill's print and the refund of paid portions. Each window keeps
// only its own fields and what its kind does differently.

#include "db/Db.h"
#include "platform/Messages.h"
#include "taxbill/PaidRefund.h"
#include "taxbill/AdjustRecord.h"

#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>

class QCheckBox;
class QComboBox;
class QEvent;
class QLineEdit;
class QObject;
class QRadioButton;
class QWidget;

namespace taxforms::adjustkit {

inline bool blank(const QString& t) { return t.trimmed().isEmpty(); }
void enable(std::initializer_list<QWidget*> widgets, bool on);

// An editable list that typing adds nothing to, placed by twips.
QComboBox* combo(QWidget* parent, const QString& name, int l, int t, int w);

// The action list of an adjustment window, "cboAction": no typing, no entry
// chosen. `chosen` runs at once when the program sets an entry or one is
// picked from the opened list. The arrows (and the other keys) move through
// the closed list without it, so every entry can be reached; the entry shown
// then takes effect on Enter, on Tab or Shift+Tab, or when the opened list
// closes. A digit typed while it waits gives it its effect too and goes on
// to the box the effect focuses (the bill number); a digit with nowhere to
// go rings the bell.
QComboBox* actionList(QWidget* parent, const QStringList& items, int l, int t, int w, const std::function<void()>& chosen);

// Stands a window's reactions still for a scope and gives the flag back as
// it was, so that no path can leave it set.
class Quiet {
public:
    explicit Quiet(bool& flag) : m_flag(flag), m_old(flag) { flag = true; }
    ~Quiet() { m_flag = m_old; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

// Why the window's last tax procedures could not work their amounts out
// (nothing: they could), and whether the collector has been told.
struct Unheld {
    std::optional<QString> why;
    bool told = false;
    explicit operator bool() const { return why.has_value(); }
};

// Runs one of the window's tax procedures. A stored rate beyond the rate
// bound (`rateRefusal`) stops it before it starts, and an amount it works
// out beyond what the program holds (MoneyOverflow) stops it on the way:
// nothing of it reaches the boxes, and `unheld` is set, so that ACCEPT stores
// nothing. It is told in words once, until amounts work out again: at once,
// or, for a procedure run by each key typed into a box (`whileTyping`), when
// the collector leaves the box (tellUnheld), never between two keys. It is
// cleared only by a procedure that `startsAfresh`, working every amount out
// from what was typed (the taxes of an assessment); one that works on from
// the amounts shown (a split into installments) leaves it as it was.
bool amountsWorkedOut(Unheld& unheld, const std::optional<QString>& rateRefusal, const std::function<void()>& procedure,
                      const QString& title, bool startsAfresh = true, bool whileTyping = false);
// A box typed into is left: what its keys could not work out is told, once.
void tellUnheld(Unheld& unheld, const QString& title);
// ACCEPT on a stored rate beyond the bound, or while the last procedure could
// not work its amounts out: told, false.
bool amountsHeld(const Unheld& unheld, const std::optional<QString>& rateRefusal, const QString& title);

// The user is told which row of the installation is missing.
void ratesMissing(const QString& missing, const QString& title);

// ACCEPT running: the reactions stand still and the window knows ACCEPT is
// pressed; both flags end clear whatever happens.
class AcceptRunning {
public:
    AcceptRunning(bool& suppress, bool& accepting) : m_suppress(suppress), m_accepting(accepting) { suppress = accepting = true; }
    ~AcceptRunning() { m_suppress = m_accepting = false; }
    AcceptRunning(const AcceptRunning&) = delete;
    AcceptRunning& operator=(const AcceptRunning&) = delete;

private:
    bool& m_suppress;
    bool& m_accepting;
};

// Reads the installation's rates and makes the window; nullptr (the user has
// been told) when a row it needs is missing.
template <class Window, class Rates>
Window* makeWithRates(QWidget* parent, const QString& title)
{
    QString missing;
    std::optional<Rates> rates;
    try {
        rates = Rates::load(&missing);
    } catch (const db::Error& e) {
        missing = e.message();
    }
    if (!rates) {
        ratesMissing(missing, title);
        return nullptr;
    }
    return new Window(std::move(*rates), parent);
}

// The first show fits the sub-window round the form, centres it over the
// main window and gives `first` (when given) the focus.
void placeOnFirstShow(QWidget* window, bool& placed, int widthTwips, int heightTwips, QWidget* first = nullptr);

// "Action must be selected" unless one is: false (the user has been told) when none is.
bool actionChosen(QComboBox* action);

// A bill paid in full: false when the collector does not go on to a refund
// (or this copy can only read, which it has told instead of asking);
// otherwise the refund is wanted, of each body paid so far.
bool goOnToRefund(const db::Row& master, bool& wanted, bool& county, bool& twp, bool& school);
// A copy that can only read the tax database tells so before an adjustment
// window asks or checks anything that leads to a write: the first step of
// ACCEPT (adding: a new bill), and instead of asking to refund a paid bill
// or body. True when it told.
bool readerCopyStopsAccept(bool adding);
bool readerCopyStopsRefund();

// A check that stops the action: its box, then its field focused.
void showRefusal(QWidget* window, const taxbill::Refusal& r);

// A focus-out the window reacts to: the widget inside the window that takes
// the focus, or nullptr when the leaving does not react (the field never had
// the focus, or the focus left for another window, a popup or the menu).
QWidget* leavingTo(QWidget* window, QObject* watched, QEvent* focusOut, QPointer<QObject>& focus);

// Leaving an interim date box: a date that is none, or lies outside the
// range of an interim date, is refused in words and the box keeps the focus.
// A blank box is left alone (ACCEPT tells what the pair lacks). who:
// "County" or "School". False when refused.
bool interimDateLeft(QLineEdit* date, const QString& who);

// A bill number handed to the window: written with the reactions stood still
// and looked up once.
void lookUpOnce(bool& quiet, QLineEdit* billNo, const QString& text, const std::function<void()>& lookUp);
// A query window's hand-over: the bill option set (when given), then the number looked up once.
void setBillOption(QRadioButton* countyBill, QRadioButton* schoolBill, std::optional<bool> school);
// The scanner's bill on an adjustment window: "Adjust An Existing Tax Bill"
// chosen (its box emptied quietly first, so choosing looks nothing up), the
// bill option its number belongs to (when given), then the number looked up
// once.
void scannedForAdjusting(bool& quiet, QComboBox* action, QRadioButton* countyBill, QRadioButton* schoolBill,
                         std::optional<bool> school, QLineEdit* billNo, const QString& text,
                         const std::function<void()>& lookUp);

// "Print A New Tax Bill": taken before the screen is cleared, run after it,
// the bill waits in the tax-bill window for the collector.
class NewBillPrint {
public:
    using Printer = std::function<void(const QString& billNo, bool early)>;
    NewBillPrint(const Printer& print, const QCheckBox* wanted, const QLineEdit* billNo, const QRadioButton* countyBill);
    void operator()() const;

private:
    Printer m_print;
    QString m_billNo;
    bool m_early = true;
};

// Offers the refund of a paid bill's lowered portions before the adjustment
// is written: nothing without a receipt to refund or money to give back;
// otherwise the refund window of the bill's kind, modal over `window`.
// Returns the refund row the collector applied, for the adjustment to write
// with its own rows. Throws db::Error when the receipts cannot be read.
std::optional<taxbill::RefundPaidRow> offerPaidRefund(QWidget* window, const db::Row& master, const db::Row& current,
                                                      const std::array<bool, kBodyCount>& bodies,
                                                      const taxbill::NewAmounts& adjusted,
                                                      const std::function<taxbill::RefundPaidBill()>& bill, TaxKind kind);

// The refund window's bill: the number, version and owner's address as the
// window shows them (the tax columns are the window's own); the control
// number as the bill holds it, since the refund row names its bill by it.
struct RefundHead {
    QString control, billNo, adjNo;
    bool countyBill = true;
    QString name, addr1, addr2, city, state, zipCode, zipCode2;
};
taxbill::RefundPaidBill refundBill(TaxKind kind, const RefundHead& head);

} // namespace taxforms::adjustkit

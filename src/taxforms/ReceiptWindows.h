#pragma once
// What the receipt windows of both kinds (void, reprint, receipt query)
// share: opening one another inside the main window, the leave rule of their
// receipt boxes, the void and reprint steps and what they tell. The menu
// items that open each kind's windows are registered with the other windows.

#include "core/Money.h"
#include "shell/FormKit.h"
#include "shell/ShowOnlyBox.h"
#include "taxbill/ReceiptPrint.h"
#include "taxbill/VoidReceipt.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QFocusEvent;
class QKeyEvent;

namespace taxforms::receiptui {

// The receipt windows are built with the form kit.
using formkit::button;
using formkit::label;
using formkit::labelledBox;
using formkit::make;
using formkit::place;
using formkit::setOuterSize;

inline QFont boldFace(const QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    return f;
}

// Boxes that only show values (shell/ShowOnlyBox).
using shell::showOnly;

// Opens a receipt window the way a menu item does: the open one is brought
// forward unchanged, otherwise the factory makes it. Inside the main window's
// frame when there is one; standing alone otherwise.
QWidget* openWindow(const QString& formName, const std::function<QWidget*()>& factory);
// The open window of that name, or nullptr.
QWidget* findWindow(const QString& formName);

// The keys of a receipt number box: "*" in the empty box opens the scanner,
// letters arrive in capitals. True when the key was dealt with here.
bool receiptNumberKey(QLineEdit* box, const QKeyEvent* key);

// The receipt number box of a void or reprint window, and its void date box
// when it has one. Keys as receiptNumberKey; a box holding only "*" is
// emptied and one reaching twelve characters runs complete; leaving the
// receipt box runs lookUp (unless the number is the one shown already), and
// leaving the void date box runs voidDateLeft (told whether it was left
// onward), both after the focus change and as shell::leaving says.
struct ReceiptBoxRules {
    QWidget* window = nullptr;
    QLineEdit* recnum = nullptr;
    QLineEdit* voidDate = nullptr;
    QList<const QWidget*> pressButtons;
    std::function<bool()> busy;
    std::function<QString()> shownRecnum;
    std::function<void()> lookUp;
    std::function<void()> complete;
    std::function<void(bool onward)> voidDateLeft;
};
void watchReceiptBoxes(const ReceiptBoxRules& rules);
// Removes the watch; a window calls it from its destructor, since focus
// leaves its boxes while the widget underneath is being taken down.
void stopWatchingReceiptBoxes(QWidget* window);

// A name and address block of a reprint window: the owner's (txtName ...
// cboState ... txtZipCode2, with a co-owner line when coOwner is given) or
// the payor's (txtPayor, txtPAddr1 ... txtPZipCode2), a line every 315 twips
// from top.
// The boxes are written into the window's members named in out.
struct AddressBlock {
    QLineEdit *&name, *&addr1, *&addr2, *&city;
    QComboBox*& state;
    QLineEdit *&zip, *&zip2;
};
void buildAddressBlock(QWidget* frame, bool payor, int top, const AddressBlock& out, QLineEdit** coOwner = nullptr);

// The void windows' line of an accepted over- or underpayment
// ("***  Overpayment of .50 tendered  ***"); empty for none.
QString tenderedLine(Money overage);

// Print of a reprint window: asks the number of copies and prints them by
// print (when more than 0), then says whether a receipt was printed. False
// when the collector cancelled the copies question (the screen stays).
bool reprint(const std::function<taxbill::ReceiptPrintResult()>& print);

// Why the void date typed cannot be taken for a receipt credited on
// credited: not a date ("Invalid Date Voided"), or outside the range a void
// date lies in; nothing when it can.
std::optional<QString> voidDateRefusal(const QString& text, const QDate& credited);

// Accept of a void window: a reason and a void date are needed, then the
// receipt shown (credited on credited) is voided; refreshQuery runs after a
// void. True when the screen is to be cleared (voided, or gone or voided
// since its look-up).
bool acceptVoid(TaxKind kind, const QString& recnum, const QDate& credited, QLineEdit* reason, QLineEdit* voidDate,
                const std::function<void()>& refreshQuery);

// What a void look-up tells the collector, and what the window does next:
// show the receipt (after telling of its refunds), clear the screen (not on
// file, voided before) or close (an incomplete adjustment).
enum class VoidStep { Show, Clear, Close };
VoidStep tellVoidLookup(const taxbill::VoidLookup& found, bool voidWording);
// The same for the void itself: Show means voided; Clear a receipt gone or
// voided since its look-up.
VoidStep tellVoidResult(const taxbill::VoidResult& result);

} // namespace taxforms::receiptui

#pragma once
// What the receipt windows (void, reprint, receipt query) share: placing
// controls by twips, opening one another inside the main window, the leave
// rule of their receipt boxes, and the menu items that open them.

#include "core/Twips.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

class QFocusEvent;

namespace re::receiptui {

inline void place(QWidget* w, int left, int top, int width, int height) { w->setGeometry(twips::rect(left, top, width, height)); }

template <class T>
T* make(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

inline QLabel* label(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                     Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter)
{
    auto* l = make<QLabel>(parent, name);
    l->setText(caption);
    l->setAlignment(align);
    place(l, left, top, width, 255);
    return l;
}

// A box with its label standing to its left at the same top, right-aligned,
// 255 high; labelLeft is where the label begins.
inline QLineEdit* labelledBox(QWidget* parent, const char* boxName, const char* labelName, const QString& caption,
                              int labelLeft, int left, int top, int width, int maxLength = 0,
                              QLabel** labelOut = nullptr)
{
    auto* l = make<QLabel>(parent, labelName);
    l->setText(caption);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(l, labelLeft, top, left - 60 - labelLeft, 255);
    auto* e = make<QLineEdit>(parent, boxName);
    place(e, left, top, width, 285);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    if (labelOut)
        *labelOut = l;
    return e;
}

inline QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top,
                           int width = 1095, int height = 375)
{
    auto* b = make<QPushButton>(parent, name);
    b->setText(caption);
    b->setAutoDefault(false);
    place(b, left, top, width, height);
    return b;
}

// The fixed size of a child window whose outer size is given in twips (the
// frame takes its borders and title bar).
inline void setOuterSize(QWidget* w, int widthTwips, int heightTwips)
{
    w->setFixedSize(twips::toPixels(widthTwips - 120), twips::toPixels(heightTwips - 450));
}

inline QFont boldFace(const QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    return f;
}

// Boxes that only show values: disabled, so they take neither input nor the
// focus, but written dark enough to read.
void showOnly(QLineEdit* box);

// Enter pressed on one of the window's buttons presses it, as the keyboard
// user of these screens expects.
void enterPressesButtons(QWidget* window);

// Whether leaving a field is to run its leave rule. It is not run while the
// window itself is busy, when the whole window loses the focus, or when one
// of the window's own buttons that act on the fields as they stand (pressButtons)
// takes the focus with the mouse.
bool leaveRuleRuns(const QWidget* window, const QFocusEvent* event, const QList<const QWidget*>& pressButtons, bool busy);

// Opens a receipt window the way a menu item does: the open one is brought
// forward unchanged, otherwise the factory makes it. Inside the main window's
// frame when there is one; standing alone otherwise.
QWidget* openWindow(const QString& formName, const std::function<QWidget*()>& factory);
// The open window of that name, or nullptr.
QWidget* findWindow(const QString& formName);

} // namespace re::receiptui

class frmREReceivePayment;

namespace re {
// Enables the menu items of the receipt windows and plugs the receipt print
// into the payment window.
void registerReceiptWindows();

// After a payment is stored with "Print A Receipt" ticked: asks for the
// number of copies and prints them from the stored receipt and what the
// payment window shows.
void printPaymentReceipt(frmREReceivePayment* window, const QString& recnum);
}

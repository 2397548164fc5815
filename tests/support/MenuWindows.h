#pragma once
// Window cases that open a window from the main window's menu and drive it
// with the keyboard: opening it with the focus in a named box, and ending the
// case whatever box or window a failed step left waiting.
#include "core/Clock.h"
#include "core/SharedState.h"
#include "shell/frmTaxCollector.h"
#include "support/Keyboard.h"
#include "support/ReceiptFixture.h"
#include "support/RegisteredWindows.h"
#include "support/TestDatabase.h"
#include "taxbill/RefundRows.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace test {

inline QString focusName()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("none");
}

// Both kinds levied (a county per capita tax beside the millages) on the
// clock of 07/20/2024: a real-estate and a per capita bill, each with a
// receipt, so every window that looks up a bill or a receipt finds one.
inline void addBothKindsWithReceipts(TestDatabase& t)
{
    Clock::setFixed(QDateTime(QDate(2024, 7, 20), QTime(10, 0)));
    resetSharedState();
    shared().gTaxYear = kTaxYear;
    t.addCountyMillfile({.spc = Money::dollars(5)});
    t.addDistrictMillfile();
    t.addDistrict();
    t.addCounty();
    t.addReceiptCounters();
    db::insert("tbl_States", {{"State", "PA"}});
    t.addBill({.faces = {{"County", Money::dollars(100)}}});
    t.addPCBill({.faces = {{"CPerCapita", Money::dollars(5)}}});
    addReceipt({.recnum = "202407150001", .amounts = {{"County", Money::dollars(100)}}});
    addReceipt({.recnum = "202407150002", .control = "00002001", .name = "TEST RESIDENT",
                .amounts = {{"CPerCapita", Money::dollars(5)}}},
               TaxKind::PerCapita);
}

// A refund of $5.00 on the fixture's bill of the kind, from its receipt (or
// another receipt of that bill), waiting for its distribution.
inline void addWaitingRefund(TaxKind kind, const QString& recnum = "202407150001")
{
    taxbill::RefundRow r;
    r.control = kind == TaxKind::RealEstate ? "00001001" : "00002001";
    r.billNo = "     1";
    r.scBillNo = "      ";
    r.recnum = recnum;
    r.name = "PAT PAYEE";
    r.reason = "Overpaid";
    r.refund = Money::dollars(5);
    r.disbNum = taxbill::undistributedKey(shared().gTaxYear);
    r.recorded = Clock::today();
    taxbill::insertRefund(kind, r);
}

// Opens the window from its menu with the keyboard in its box; `choose` names
// an option to click or an action list to set to its first entry first.
inline QWidget* openWithFocusIn(frmTaxCollector& main, const char* menuItem, const char* formName, const char* boxName,
                                const char* choose = nullptr)
{
    main.closeOtherWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    main.chooseMenuItem(QLatin1String(menuItem));
    QWidget* form = main.childForm(QLatin1String(formName));
    if (!form)
        return nullptr;
    if (auto* option = choose ? form->findChild<QRadioButton*>(QLatin1String(choose)) : nullptr)
        option->click();
    else if (auto* action = choose ? form->findChild<QComboBox*>(QLatin1String(choose)) : nullptr)
        action->setCurrentIndex(0);
    auto* box = form->findChild<QWidget*>(QLatin1String(boxName));
    if (!box)
        return nullptr;
    box->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(box->hasFocus()) << focusName().toStdString();
    return form;
}

// A box or scanner window a failed case left waiting is turned away, so the
// next case starts on the main window alone.
inline void endMenuWindowCase(frmTaxCollector& main)
{
    for (int i = 0; i < 5 && test::inFront(); ++i) {
        if (auto* d = qobject_cast<QDialog*>(test::inFront()))
            d->reject();
        QTest::qWait(50);
    }
    main.closeOtherWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::unregisterWindows();
    resetSharedState();
    Clock::setFixed({});
}

// Where a child window's frame draws its close box, as the frame finds it
// (a border of four pixels around a title bar of the style's height).
inline QPoint closeBoxOf(QMdiSubWindow* frame)
{
    QStyleOptionTitleBar o;
    o.initFrom(frame);
    o.subControls = QStyle::SC_All;
    o.titleBarFlags = frame->windowFlags();
    o.titleBarState = int(frame->windowState());
    constexpr int kBorder = 4;
    o.rect = QRect(kBorder, kBorder, frame->width() - 2 * kBorder, frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, frame));
    return frame->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarCloseButton, frame).center();
}

// A click on the frame's close box: the mouse comes over it first, as the
// frame knows which of its buttons a press is on by where the mouse moved.
inline void clickCloseBox(QMdiSubWindow* frame)
{
    const QPoint at = closeBoxOf(frame);
    QMouseEvent over(QEvent::MouseMove, QPointF(at), frame->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &over);
    QTest::mouseClick(frame, Qt::LeftButton, {}, at);
}

} // namespace test

#pragma once
// The payment window on the payment tests' installation: opened fresh for a
// test, with the scripted message boxes and helpers to type a bill and a payor.

#include "core/SharedState.h"
#include "realestate/PayFixture.h"
#include "realestate/frmREReceivePayment.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

class ReceivePaymentWindow : public PayDb {
protected:
    void SetUp() override
    {
        PayDb::SetUp();
        resetSharedState();
        shared().gTaxYear = "2024";
    }
    void TearDown() override
    {
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PayDb::TearDown();
    }
    frmREReceivePayment* open()
    {
        w = frmREReceivePayment::create();
        return w;
    }
    // Types a bill number the way a scanner does: the sixth character looks it up.
    void type(const QString& billNo) { w->txtBillNo->setText(billNo); }
    void payor(const QString& name, const QString& check, const QString& amount)
    {
        w->txtPayor->setText(name);
        w->txtChecknum->setText(check);
        w->txtAmount->setText(amount);
    }
    db::Row onlyReceipt()
    {
        EXPECT_EQ(count("SELECT count(*) FROM TCReceipt"), 1);
        return row("SELECT * FROM TCReceipt");
    }

    ScriptedMessages boxes;
    QPointer<frmREReceivePayment> w;
};

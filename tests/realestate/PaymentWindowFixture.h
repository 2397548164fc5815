#pragma once
// The payment window on the payment tests' installation: opened fresh for a
// test, with the scripted message boxes and helpers to type a bill and a payor.

#include "core/SharedState.h"
#include "realestate/frmREReceivePayment.h"
#include "support/PayFixture.h"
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

// District 39: the municipal tax can be paid as its township part and its
// street-light part (S3Face).
class StreetLightWindow : public ReceivePaymentWindow {
protected:
    void SetUp() override
    {
        ReceivePaymentWindow::SetUp();
        db::exec("UPDATE tbl_District SET District = '39'");
        db::exec("UPDATE Millfile SET District = '39' WHERE District = '21'");
        db::exec("UPDATE tbl_Twpboro SET District = '39'");
        db::exec("UPDATE Spectax SET District = '39' WHERE District = '21'");
        db::insert("Spectax", {{"District", "39"}, {"Ward", "0"}, {"TaxKey", "2"}, {"ShortDesc1", "Spec 2"}, {"Mill", 0.1}});
        db::insert("Spectax", {{"District", "39"}, {"Ward", "0"}, {"TaxKey", "3"}, {"Desc1", "STREET LIGHT"}, {"ShortDesc1", "St Light"}, {"Mill", 0.2}});
        bill({{"District", "39"}, {"S3Face", "7"}, {"DS3Face", "6.86"}, {"PS3Face", "7.70"}});
    }
};

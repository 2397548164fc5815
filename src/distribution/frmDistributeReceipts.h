#pragma once
// Distribute Receipts (frmREDistributeReceipts, frmPCDistributeReceipts): the
// collector ticks the bodies, gives each its date and number, and Distribute
// checks them all and then runs one pass per ticked body (distribution/Run.h).

#include "distribution/FormBase.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmDistributeReceipts : public distribution::FormBase {
    Q_OBJECT
public:
    // nullptr, after saying which, when an installation row is missing.
    static QWidget* create(TaxKind kind);
    frmDistributeReceipts(TaxKind kind, const distribution::Installation& installation, QWidget* parent = nullptr);

    QCheckBox *chkCounty, *chkTwp, *chkSchool;
    QGroupBox *fraCounty, *fraTwp, *fraSchool;
    QLineEdit *txtCDisbDate, *txtCDisbNum, *txtCPrevDisbDate, *txtCPrevDisbNum;
    QLineEdit *txtTDisbDate, *txtTDisbNum, *txtTPrevDisbDate, *txtTPrevDisbNum;
    QLineEdit *txtSDisbDate, *txtSDisbNum, *txtSPrevDisbDate, *txtSPrevDisbNum;
    QPushButton *cmdDistribute, *cmdCancel;
    QLabel* lblRecnum;
    QLineEdit *txtRecnum, *txtVoid;

public slots:
    void cmdDistribute_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct BodyControls {
        QCheckBox* check;
        QGroupBox* frame;
        QLineEdit *date, *number, *prevDate, *prevNumber;
    };
    void buildControls();
    void formLoad();
    // The last distributions as the register now holds them, and the proposals.
    void showRegister();
    bool distributeEmpty(Body body, const QString& dateText);
    // Leaving a body's date box: a date the run would refuse is refused now.
    void dateLeft(int body);

    std::array<BodyControls, kBodyCount> m_bodies{};
    std::array<std::optional<distribution::RegisterEntry>, kBodyCount> m_last{};
};

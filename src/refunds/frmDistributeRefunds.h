#pragma once
// Distribute Refunds, for either tax kind (frmREDistributeRefunds on
// TCRefund, frmPCDistributeRefunds on PCRefund): shows the number of the
// refund distribution it is about to make, then walks through the tax year's
// waiting refunds one at a time and asks for each whether to distribute it.
// Every press of "DISTRIBUTE REFUNDS" ends with the window closed.

#include "core/Bodies.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmDistributeRefunds : public QWidget {
    Q_OBJECT
public:
    // The window with the next refund distribution number; nullptr, after
    // telling the collector, when the tax year's numbers are used up or the
    // refunds cannot be read.
    static frmDistributeRefunds* create(TaxKind kind, QWidget* parent = nullptr);

    TaxKind kind() const { return m_kind; }
    // The refund distribution key of this run (tax year and two digits).
    QString key() const { return m_key; }

    QLabel *lblControl, *lblMap = nullptr, *lblBillNo, *lblAdjNo, *lblRecnum, *lblDisbNum;
    QLineEdit *txtControl, *txtMap = nullptr, *txtBillNo, *txtAdjNo, *txtRecnum, *txtRecNumID;
    QGroupBox* fraRefundInfo;
    QLineEdit *txtRefund, *txtDisbNum, *txtName, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode, *txtZipCode2, *txtDesc1;
    QComboBox* cboState;
    QPushButton *cmDistributeRefunds, *cmdCancel;

public slots:
    void cmDistributeRefunds_Click();
    void cmdCancel_Click();

private:
    frmDistributeRefunds(TaxKind kind, const QString& key, QWidget* parent);
    void buildControls();

    TaxKind m_kind;
    QString m_key;
};

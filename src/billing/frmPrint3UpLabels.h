#pragma once
// The two "Print 3 Up Labels" windows, per capita and real estate: the same
// window over the label logic, each with its kind's policy, its colours and
// the places of its two buttons.

#include "billing/MailingLabels.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmPrint3UpLabels : public QWidget {
    Q_OBJECT
public:
    QRadioButton *optPrintAll, *optPrintUnpaids;
    QLabel *lblBill, *lblNumberOfLabels, *lblStartLabelNumber, *lblRecords;
    QLineEdit *txtBillNo, *txtNumberOfLabels, *txtStartLabelNumber, *txtRecords;
    QCheckBox* chkPrintExempts;
    QPushButton *cmdPrint, *cmdExit;

public slots:
    void cmdPrint_Click();
    void cmdExit_Click();

protected:
    frmPrint3UpLabels(const billing::LabelPolicy& policy, const QString& formName, int printLeft, int exitLeft, QWidget* parent);

private:
    const billing::LabelPolicy& m_policy;
};

class frmPCPrint3UpLabels : public frmPrint3UpLabels {
    Q_OBJECT
public:
    explicit frmPCPrint3UpLabels(QWidget* parent = nullptr);
};

class frmREPrint3UpLabels : public frmPrint3UpLabels {
    Q_OBJECT
public:
    explicit frmREPrint3UpLabels(QWidget* parent = nullptr);
};

#pragma once
// Recreate Distribution File (frmRECreateDistributionFile,
// frmPCCreateDistributionFile): writes the files of one distribution number
// anew from its distribution rows, for the ticked bodies (distribution/Run.h).

#include "distribution/FormBase.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmCreateDistributionFile : public distribution::FormBase {
    Q_OBJECT
public:
    static QWidget* create(TaxKind kind);
    frmCreateDistributionFile(TaxKind kind, const distribution::Installation& installation, QWidget* parent = nullptr);

    QGroupBox* fraCreateCTS;
    QCheckBox *chkCounty, *chkTwp, *chkSchool;
    QLabel* lblDisbNum;
    QLineEdit* txtDisbNum;
    QPushButton* cmdCreate;

public slots:
    void cmdCreate_Click();
};

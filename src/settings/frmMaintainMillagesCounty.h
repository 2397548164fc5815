#pragma once
// The county's rates of the tax year: the ten columns of the county row of
// Millfile that this window alone writes.

#include "settings/MillageWindow.h"

class frmMaintainMillagesCounty : public millage::MillageWindow {
    Q_OBJECT
public:
    explicit frmMaintainMillagesCounty(QWidget* parent = nullptr);

    QLabel* lblCountyName;
    QLineEdit *txtCMR, *txtCD, *txtCP, *txtC1MR, *txtC1TaxName, *txtLMR, *txtCPC, *txtCMO, *txtPCCD, *txtPCCP;
};

#pragma once
// Zip And Email Data File (frmEmailDataFile, Utilities > "Zip and Email Data
// File To &Vorn") and its county twin (frmEmailDataFileCounty, whose menu item
// is never shown): one window, two sets of texts (care/DataFileMail.h).

#include "care/DataFileMail.h"

#include <QWidget>

class QPushButton;

class frmEmailDataFile : public QWidget {
    Q_OBJECT
public:
    static QWidget* create(const care::DataFileVariant& variant);
    explicit frmEmailDataFile(const care::DataFileVariant& variant, QWidget* parent = nullptr);

    QPushButton* cmdZipAndEmail;

public slots:
    void cmdZipAndEmail_Click();

private:
    care::DataFileVariant m_variant;
};

#pragma once
// "Create Tax Returns File": the left-for-collection file of one taxing body
// and one choice of accounts, written to the desktop (files/ReturnsFile).
// The hidden e-mail box, when ticked, sends the file to the support mailbox.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmRECreateReturnsFile : public QWidget {
    Q_OBJECT
public:
    explicit frmRECreateReturnsFile(QWidget* parent = nullptr);

    QLabel *lblCreate, *lblReportType;
    QComboBox* cboReportType;
    QGroupBox* fraAccounts;
    QRadioButton *optAll, *optRegular, *optInterim;
    QCheckBox* chkEmail;
    QPushButton* cmdCreate;

public slots:
    void cmdCreate_Click();

private:
    void emailFile(const QString& path, const QString& district, const QString& taxYear);
};

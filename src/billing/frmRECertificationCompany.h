#pragma once
// "Add/Edit Company": the modal window in which the collector adds a company
// that orders lien certifications, or changes the address of one on file. It
// opens with the name the certification window hands it and loads that
// company, when it is on file, once as it is shown.

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmRECertificationCompany : public QDialog {
    Q_OBJECT
public:
    explicit frmRECertificationCompany(const QString& name, QWidget* parent = nullptr);

    QLineEdit *txtName, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode, *txtPhone, *txtFax, *txtEmail;
    QComboBox* cboState;
    QPushButton *cmdAccept, *cmdCancel;

public slots:
    void cmdAccept_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_loaded = false;
    // The window it was opened for (inside the main window, its parent is its frame).
    QPointer<QWidget> m_owner;
    bool m_forAWindow = false;
};

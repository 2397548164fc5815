#pragma once
// Printer selection: the letter, receipt and PDF printers chosen from the
// installed printers and kept in tbl_Printers, the table's only writer.
// The lists are drop-down lists that take no typing. Each starts locked:
// opening it (F4, Alt+Down or the mouse) unlocks it, so a device can be
// picked from the list but never typed.

#include <QComboBox>
#include <QWidget>

class QLabel;
class QPushButton;

// A drop-down list that tells when it opens and when a key is typed. Its
// text is the entry chosen, or a stored device that is no longer installed
// and so has no entry.
class PrinterCombo : public QComboBox {
    Q_OBJECT
public:
    explicit PrinterCombo(QWidget* parent = nullptr);
    bool isLocked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    QString text() const;
    void setText(const QString& device);
    void showPopup() override;
signals:
    void dropDown();
    void keyPress();
protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void initStyleOption(QStyleOptionComboBox* option) const override;
private:
    bool m_locked = false;
    QString m_missing;
};

class frmSelectPrinter : public QWidget {
    Q_OBJECT
public:
    explicit frmSelectPrinter(QWidget* parent = nullptr);

    QLabel* lblLetter;
    PrinterCombo* cboLetter;
    QLabel* lblReceipt;
    PrinterCombo* cboReceipt;
    QLabel* lblPDF;
    PrinterCombo* cboPDF;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;


public slots:
    void Form_Load();
    void cboLetter_DropDown();
    void cboReceipt_DropDown();
    void cboPDF_DropDown();
    void cboLetter_KeyPress();
    void cboReceipt_KeyPress();
    void cboPDF_KeyPress();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void placeWindow();
    void closeWindow();
    bool m_placed = false;
};

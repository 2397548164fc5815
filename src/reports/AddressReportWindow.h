#pragma once
// What the two change-of-address report windows share: the date range, the
// reportable-only box, Print and Exit (also Esc), and the progress lines that
// show the change being printed. Each window lays these out and runs its own
// report (reports/AddressChangeReports).

#include "db/Db.h"
#include "platform/PageSurface.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QRadioButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace reports {

class AddressReportWindow : public QWidget {
    Q_OBJECT
public:
    QGroupBox* fraPrintOrder;
    QLabel *lblStartDate, *lblEndDate;
    QLineEdit *txtStartDate, *txtEndDate;
    QCheckBox* chkReportable;
    QPushButton *cmdPrint, *cmdExit;
    QLabel *lblControl, *lblName, *lblBillNo;
    QLineEdit *txtControl, *txtName, *txtBillNo;

public slots:
    virtual void cmdPrint_Click() = 0;
    void cmdExit_Click();

protected:
    AddressReportWindow(const QString& formName, int widthTwips, int heightTwips, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // The next order option, below the ones added before it.
    QRadioButton* addOrderOption(const char* name, const QString& caption);
    // Places everything below the order frame: the check box, the buttons and
    // the progress lines (and a window's own extra line among them).
    void layOut(QLabel* extraLabel = nullptr, QLineEdit* extraBox = nullptr);

    // The installation's tbl_District row and its municipality's tbl_Twpboro
    // row (empty rows when missing: their columns print blank).
    struct Installation {
        db::Row district, municipality;
    };
    static Installation installation();

    // Reads the two dates in turn: a box that holds no date is told and gets
    // the focus (false); each date read is written back as MM/dd/yyyy.
    bool readDates(QDate* start, QDate* end);
    // Makes a progress line visible (from the first run that reached the printer).
    static void showLine(QLabel* label, QLineEdit* box);
    // The change being printed, in the progress lines.
    void showChange(const db::Row& change);
    // Draws the report on the current printer as one document and says when it is done.
    void printReport(const QString& documentTitle, const std::function<void(printing::PageSurface&)>& draw);
    void closeWindow();

    int m_width, m_height;

private:
    bool m_placed = false;
    int m_options = 0;
};

} // namespace reports

#pragma once
// The master query grid: every real-estate bill of the duplicate in one
// positioned list (realestate/QueryMasterList), ordered by the chosen search
// type and placed on the first row at or after the typed value. From the
// current row a bill goes to the payment, adjustment or address window, to
// the caller log or the amount display, or shows its payment history
// (taxforms/QueryHandOff). The grid holds the page it shows.

#include "realestate/QueryMasterList.h"
#include "taxforms/QueryHandOff.h"
#include "taxforms/QueryParts.h"

#include <QWidget>
#include <optional>

class frmREQueryTC : public QWidget {
    Q_OBJECT
public:
    explicit frmREQueryTC(QWidget* parent = nullptr);
    ~frmREQueryTC() override;

    // Opens the grid as the menu item does (an open grid comes forward as it
    // was), and refreshes the open grid after a payment or an adjustment.
    static frmREQueryTC* open();
    static void refreshOpen();

    QGroupBox *fraSearchType, *fraName, *fraSitus, *fraBill, *fraMap, *fraControl;
    QRadioButton *optName, *optSitus, *optBill, *optMap, *optControl;
    QLabel *lblName, *lblSitusStreetNumber, *lblSitus, *lblBillNo, *lblSCBillNo, *lblMap, *lblControl;
    QLineEdit *txtName, *txtSitusStreetNumber, *txtSitus, *txtBillNo, *txtSCBillNo, *txtMap, *txtControl;
    QTableView* dtgMasterList;
    QPushButton *cmdSearch, *cmdBackward, *cmdForward, *cmdClearScreen, *cmdPrintScreen, *cmdExit;
    QLineEdit* txtSearch;
    QLabel* txtSearching;
    QPushButton *cmdPayment, *cmdAdjust, *cmdAddress, *cmdPrintTaxBill, *cmdLienCert, *cmdPaymentInfo, *cmdDisplayAmounts,
        *cmdComments;

    // The grid's current row on its page (-1 when it shows none), the rows on
    // the page, a row's columns, and the bill of the current row.
    int currentRow() const;
    int rowCount() const;
    const db::Row& row(int r) const;
    std::optional<taxforms::QueryBill> currentBill() const;

public slots:
    // Reads the listing again and places it as the last search did (after a
    // payment or an adjustment, so the new flags and amounts show).
    void Query_ReQuery();

    void cmdSearch_Click();
    void cmdForward_Click();
    void cmdBackward_Click();
    void cmdClearScreen_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();

    // The hand-offs of the current row; without a current row they do nothing.
    void cmdPayment_Click();
    void cmdAdjust_Click();
    void cmdAddress_Click();
    void cmdPrintTaxBill_Click();
    void cmdLienCert_Click();
    void cmdPaymentInfo_Click();
    void cmdDisplayAmounts_Click();
    void cmdComments_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void optionChosen(QRadioButton* option);
    void setListing(bool listing);

    taxforms::SearchTypes m_types;
    taxforms::PagedGrid* m_grid;
    std::optional<re::MasterFind> m_find;   // the last search's, which a refresh places by again
    db::Row m_municipality;                 // the installation's tbl_Twpboro row, for Payment Info
    bool m_placed = false;
};

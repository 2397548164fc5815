#pragma once
// The per capita master query grid: every per capita bill in one positioned
// list (percapita/PCQueryList), ordered by the chosen search type and placed
// on the first row at or after the typed value. From the current row a bill
// goes to the payment, adjustment, address-change or tax-bill window
// (percapita/PCQueryHandOff) or shows its payment history.

#include "percapita/PCQueryList.h"
#include "taxforms/QueryParts.h"

#include <QWidget>
#include <optional>

class frmPCQueryTC : public QWidget {
    Q_OBJECT
public:
    explicit frmPCQueryTC(QWidget* parent = nullptr);
    ~frmPCQueryTC() override;

    // Opens the grid as the menu item does, and refreshes the open grid after a payment or an adjustment.
    static frmPCQueryTC* open();
    static void refreshOpen();

    QGroupBox *fraSearchType, *fraName, *fraStreetName, *fraBill, *fraControl;
    QRadioButton *optName, *optStreetName, *optBillNo, *optControl;
    QLineEdit *txtName, *txtStreetName, *txtBillNo, *txtSCBillNo, *txtControl;
    QTableView* dtgMasterList;
    QPushButton *cmdSearch, *cmdBackward, *cmdForward, *cmdClearScreen, *cmdPrintScreen, *cmdExit;
    QLineEdit* txtSearch;
    QLabel* txtSearching;
    QPushButton *cmdPayment, *cmdAdjust, *cmdAddress, *cmdPrintTaxBill, *cmdPaymentInfo;

    int currentRow() const;
    int rowCount() const;
    const db::Row& row(int r) const;
    std::optional<taxforms::QueryBill> currentBill() const;

public slots:
    void Query_ReQuery();
    void cmdSearch_Click();
    void cmdForward_Click();
    void cmdBackward_Click();
    void cmdClearScreen_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();
    void cmdPayment_Click();
    void cmdAdjust_Click();
    void cmdAddress_Click();
    void cmdPrintTaxBill_Click();
    void cmdPaymentInfo_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void setListing(bool listing);

    taxforms::SearchTypes m_types;
    taxforms::PagedGrid* m_grid;
    std::optional<pc::MasterFind> m_find;
    db::Row m_municipality;
    bool m_placed = false;
};

#pragma once
#include "core/Bodies.h"
// The collector's search over the stored real-estate receipts, live and
// voided: a positioned listing of every receipt in the order of the chosen
// search type, from which a receipt goes to the reprint or the void window.
// The grid holds the page it shows, read as the collector searches and pages.

#include "realestate/QueryReceipts.h"
#include "taxforms/QueryParts.h"

#include <QWidget>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class frmREQueryReceipts : public QWidget {
    Q_OBJECT
public:
    explicit frmREQueryReceipts(QWidget* parent = nullptr) : frmREQueryReceipts(TaxKind::RealEstate, parent) {}
    // The per capita grid (frmPCQueryReceipts): no map search, the per
    // capita receipts, the per capita reprint and void windows.
    frmREQueryReceipts(TaxKind kind, QWidget* parent);
    ~frmREQueryReceipts() override;

    QGroupBox* fraSearchType;
    QRadioButton *optRecNum, *optDate, *optName, *optControl, *optMap, *optBill;
    QGroupBox *fraRecNum, *fraDate, *fraName, *fraControl, *fraMap, *fraBill;
    QLabel *lblRecnum, *lblDate, *lblName, *lblControl, *lblMap, *lblBill, *lblSCBillNo;
    QLineEdit *txtRecNum, *txtDate, *txtName, *txtControl, *txtMap, *txtBillno, *txtSCBillNo;
    QTableView* dtgMasterList;
    QPushButton *cmdSearch, *cmdBackward, *cmdForward, *cmdClearScreen, *cmdPrintScreen, *cmdVoidReceipt, *cmdReprintReceipt, *cmdExit;
    QLineEdit* txtSearch;
    QLabel* txtSearching;

    // The grid's current row on its page (-1 when it shows none), the rows
    // on the page, and the current row's receipt number.
    int currentRow() const;
    int rowCount() const;
    QString currentRecnum() const;

    // Reads the listing again and puts the current row back where the last
    // search placed it (after a void, so its date shows).
    void Query_ReQuery();

public slots:
    void cmdSearch_Click();
    void cmdForward_Click();
    void cmdBackward_Click();
    void cmdReprintReceipt_Click();
    void cmdVoidReceipt_Click();
    void cmdClearScreen_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void setListing(bool listing);
    // Hands the current receipt to a reprint or void window (open, cleared, looked up once).
    template <class Window>
    void handReceiptTo(const char* formName);

    bool& receiptsOpen() const;   // gREQueryReceiptsOpen or gPCQueryReceiptsOpen
    TaxKind m_kind;
    taxforms::SearchTypes m_types;
    taxforms::PagedGrid* m_grid;
    std::optional<re::FindCriterion> m_find;
};

// The per capita receipt query grid, "Query Per Capita Tax Receipts".
class frmPCQueryReceipts : public frmREQueryReceipts {
    Q_OBJECT
public:
    explicit frmPCQueryReceipts(QWidget* parent = nullptr) : frmREQueryReceipts(TaxKind::PerCapita, parent) {}
};

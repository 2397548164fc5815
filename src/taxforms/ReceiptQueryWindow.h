#pragma once
// The collector's search over the stored receipts of one tax kind, live and
// voided: a positioned listing of every receipt in the order of the chosen
// search type, from which a receipt goes to the reprint or the void window
// of its kind. The grid holds the page it shows, read as the collector
// searches and pages. Each kind states how a receipt is handed to its
// reprint and void windows.

#include "core/Bodies.h"

#include "taxbill/QueryReceipts.h"
#include "taxforms/QueryParts.h"

#include <QWidget>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace taxforms {

class ReceiptQueryWindow : public QWidget {
    Q_OBJECT
public:
    // The per capita grid has no map search.
    ReceiptQueryWindow(TaxKind kind, QWidget* parent);
    ~ReceiptQueryWindow() override;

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
    // The kind's hand-over of the current receipt (its row in the grid) to
    // the reprint or the void window.
    virtual void handToReprint(const db::Row& receipt) = 0;
    virtual void handToVoid(const db::Row& receipt) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void setListing(bool listing);
    bool& receiptsOpen() const;   // gREQueryReceiptsOpen or gPCQueryReceiptsOpen
    TaxKind m_kind;
    taxforms::SearchTypes m_types;
    taxforms::PagedGrid* m_grid;
    std::optional<taxbill::FindCriterion> m_find;
};

} // namespace taxforms

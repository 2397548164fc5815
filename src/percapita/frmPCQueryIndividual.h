#pragma once
// The per capita taxpayer browser: the PCMaster rows from a typed name, county
// bill number or control number on, one taxpayer at a time, with the amounts
// of the current bill version in the period chosen, and the hand-offs of the
// taxpayer shown (percapita/PCQueryHandOff).

#include "db/Db.h"
#include "percapita/PCAmountsDue.h"
#include "taxforms/QueryParts.h"

#include <QWidget>
#include <array>
#include <vector>

class frmPCQueryIndividual : public QWidget {
    Q_OBJECT
public:
    // Reads the installation; nullptr (the user told which row is missing) when one is.
    static frmPCQueryIndividual* create(QWidget* parent = nullptr);

    QRadioButton *optName, *optBill, *optControl, *optDiscount, *optFace, *optPenalty;
    QGroupBox *fraName, *fraBill, *fraControl;
    QLineEdit *txtName, *txtBillNo, *txtControl;
    QLineEdit *txtPControl, *txtPName, *txtPBillNo, *txtPSCBillNo, *txtCPayFlag, *txtTPayFlag, *txtSPayFlag, *txtAdjFlag,
        *txtCAddrFlag;
    std::array<QLineEdit*, pc::kTaxColumnCount> txtAmount{};
    QLineEdit *txtCTotal, *txtTTotal, *txtSTotal, *txtTotal;
    QPushButton *cmdSearch, *cmdBackward, *cmdForward, *cmdPayment, *cmdAdjust, *cmdAddress, *cmdPrintTaxBill, *cmdPaymentInfo,
        *cmdPrintScreen, *cmdClearScreen, *cmdExit;
    // "***  SEARCHING  ***" while a search reads; hidden before any box it raises.
    QLabel* txtSearching;

public slots:
    void cmdSearch_Click();
    void cmdForward_Click();
    void cmdBackward_Click();
    void cmdClearScreen_Click();
    void cmdPaymentInfo_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmPCQueryIndividual(db::Row county, db::Row district, db::Row municipality, QWidget* parent);
    void buildControls();
    void DisplayTaxpayer();
    void DisplayPeriodAmounts();
    // The taxpayer shown read again, as the grid reads its rows again: a
    // payment, an adjustment or an address change made from here since shows.
    void rereadShownBill();
    bool taxpayerShown() const { return m_searched && m_pos >= 0 && m_pos < int(m_rows.size()); }
    taxforms::QueryBill shownBill() const;

    taxforms::SearchTypes m_types;
    db::Row m_countyMill, m_districtMill, m_municipality;
    std::vector<db::Row> m_rows;        // the result list of the last search
    int m_pos = -1;                     // -1 before the first row, size() after the last
    bool m_closing = false;
    bool m_searched = false;
    std::optional<db::Row> m_master, m_current;
    QChar mPeriod;
    bool m_placed = false;
};

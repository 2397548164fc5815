#pragma once
// Handing a bill of either kind from a query window (the master query grid,
// the taxpayer browser) or the scanner to the window that acts on it:
// payment, adjustment, address change, lien certification and the tax bill.
// Each kind names its own targets (realestate/REQueryHandOff,
// percapita/PCQueryHandOff). Every hand-off runs the same steps: mark the hand-off and the
// control number picked, open the window, let it clear itself and take the
// bill number the rule below gives, look the bill up once, and end the mark
// however the hand-off ends.

#include "core/Bodies.h"
#include "core/SharedState.h"
#include "db/Db.h"
#include "taxforms/ReceiptWindows.h"

#include <QApplication>
#include <QRadioButton>
#include <QString>
#include <functional>
#include <optional>

namespace taxforms {

// The bill a query window hands over, as its row or boxes show it.
struct QueryBill {
    QString control, billNo, scBillNo;
};

// The bill number a window that takes one is given, and the option chosen
// first (school when set, county/municipal when not; none: the window's own
// choice stays). Only the county/municipal number: that number under the
// county option. Only the school number (or neither): the school number under
// the school option. Both: the number of the option the window has chosen.
struct BillChoice {
    std::optional<bool> schoolBill;
    QString billNo;
};
BillChoice billNumberRule(const QString& ctBill, const QString& scBill, bool windowOnSchool);

// While a query window fills another window: gREFromQuery (per capita:
// gPCFromQuery) set and gSelectedControl the bill's control number
// (blank-padded to its eight characters); the mark ends with the hand-off on
// every path.
class HandOffMark {
public:
    explicit HandOffMark(const QString& control, TaxKind kind = TaxKind::RealEstate);
    ~HandOffMark();
    HandOffMark(const HandOffMark&) = delete;
    HandOffMark& operator=(const HandOffMark&) = delete;

private:
    bool& m_flag;
};

// A window a scanned bill can be handed to, of either tax kind: which of a
// bill's two numbers its option shows now, and the hand-over itself (the
// number with the option it belongs to, looked up once).
class ScannedBillTaker {
public:
    virtual ~ScannedBillTaker() = default;
    virtual bool showsSchoolNumber() const = 0;
    virtual void takeScannedBill(std::optional<bool> schoolBill, const QString& billNo) = 0;
};

// The steps a bill window takes once it is open: it gets the number the rule
// gives for its current option through its handOverBill (which clears it and
// looks the bill up once), then waiting events run. Windows built later
// (lien certification) hand over through this too.
template <class Window>
void handBillTo(Window* window, const QueryBill& bill)
{
    if (!window)
        return;
    window->repaint();
    const BillChoice choice = billNumberRule(bill.billNo, bill.scBillNo, window->optSchoolBill->isChecked());
    window->handOverBill(choice.schoolBill, choice.billNo);
    QApplication::processEvents();
}

// Opens the window of that name the way its menu item does (or brings the
// open one forward) and hands it the bill, marked as a hand-off of the kind.
template <class Window>
void handToWindow(const char* formName, const std::function<QWidget*()>& create, const QueryBill& bill, TaxKind kind)
{
    HandOffMark mark(bill.control, kind);
    handBillTo(qobject_cast<Window*>(receiptui::openWindow(QLatin1String(formName), create)), bill);
}

// The windows of later subsystems plug in here; the buttons that lead to them
// stay disabled until then. The tax-bill window: askWhich when the grid asks
// whether the municipal or the school bill is printed (the browser gives the
// number by the rule instead).
inline std::function<void(const QueryBill& bill)> openLienCert;
inline std::function<void(const QueryBill& bill, bool askWhich)> openTaxBill;

// Payment Info: the payment history of the bill (its TCMaster or PCMaster
// row) in a box. An empty history is told when tellEmpty, else nothing is shown.
void showPaymentInfo(const db::Row& bill, const db::Row& municipality, bool tellEmpty, TaxKind kind = TaxKind::RealEstate);

// The bill's master row by its three numbers, as a query window lists it.
std::optional<db::Row> queryBillRow(const QueryBill& bill, TaxKind kind = TaxKind::RealEstate);

} // namespace taxforms

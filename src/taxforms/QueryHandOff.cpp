/*
 * Settles what passes from a query window to the window that acts on a bill: the number and option
 * to show, the shared mark that a hand-off is running, the payment history text and the bill's
 * master row.
 */
#include "taxforms/QueryHandOff.h"

#include "db/CurrentValues.h"
#include "platform/Messages.h"
#include "taxbill/PaymentInfo.h"

namespace taxforms {

// A number of blanks counts as none, yet the number chosen is returned untrimmed. With " " and
// "S5" the first test gives the school option and "S5".
BillChoice billNumberRule(const QString& ctBill, const QString& scBill, bool windowOnSchool)
{
    if (ctBill.trimmed().isEmpty())
        return {true, scBill};
    if (scBill.trimmed().isEmpty())
        return {false, ctBill};
    return {std::nullopt, windowOnSchool ? scBill : ctBill};
}

HandOffMark::HandOffMark(const QString& control, TaxKind kind)
    : m_flag(kind == TaxKind::PerCapita ? shared().gPCFromQuery : shared().gREFromQuery)
{
    m_flag = true;
    shared().gSelectedControl = control;
}

// The flag is cleared, not put back to an earlier value; gSelectedControl keeps the control
// number.
HandOffMark::~HandOffMark() { m_flag = false; }

void showPaymentInfo(const db::Row& bill, const db::Row& municipality, bool tellEmpty, TaxKind kind)
{
    SharedState& s = shared();
    s.gPaymentInfo = kind == TaxKind::PerCapita ? taxbill::BuildPCPaymentInfo(bill, municipality) : taxbill::BuildREPaymentInfo(bill, municipality);
    // The replacement works on a copy, so gPaymentInfo keeps its own line breaks.
    if (!s.gPaymentInfo.trimmed().isEmpty())
        // Each of the text's line breaks (LF CR) shows as one.
        ui::msg(QString(s.gPaymentInfo).replace(QStringLiteral("\n\r"), QStringLiteral("\n")), ui::Buttons::Ok, ui::Icon::None,
                QStringLiteral("Payment Information"));
    else if (tellEmpty)
        ui::inform(QStringLiteral("There have been no payments made on this account"), QStringLiteral("Payment Information"));
}

std::optional<db::Row> queryBillRow(const QueryBill& bill, TaxKind kind)
{
    return db::selectOne(QStringLiteral("SELECT * FROM %1 WHERE Control = ? AND BillNo = ? AND SCBillNo = ?").arg(db::masterTable(kind)),
                         {bill.control, bill.billNo, bill.scBillNo});
}

} // namespace taxforms

/*
 * Picks the row that holds a bill's current amounts or address, and tests whether a body is still
 * unpaid. The master's flag decides whether numbered rows count at all; only then is the highest
 * one fetched, and finding none becomes an integrity error, whose message is built here too. The
 * row-matching rule and the unpaid rule each exist in more than one form, for a row already read
 * and as SQL text for joins and selections, so a change to one form needs the same change in the
 * others.
 */
#include "db/CurrentValues.h"

#include "core/Windows1252.h"

namespace db {

QString integrityErrorText(IntegrityError error, bool voidWording)
{
    switch (error) {
    case IntegrityError::IncompleteAdjustment:
        return voidWording
            ? QStringLiteral("The system has detected an incomplete adjjustment change transaction. Please got to the UTILITIES menu and run the VERIFY DATA INTEGRITY option to correct this issue.")
            : QStringLiteral("The system has detected an incomplete adjustment transaction. Please got to the UTILITIES menu and run the VERIFY DATA INTEGRITY option to correct this issue.");
    case IntegrityError::IncompleteAddress:
        return QStringLiteral("The system has detected an incomplete address change transaction. Please got to the UTILITIES menu and run the VERIFY DATA INTEGRITY option to correct this issue.");
    case IntegrityError::None:
        break;
    }
    return {};
}

QString billNamed(const QString& control, const QString& billNo, const QString& scBillNo)
{
    // Numbers stored by hand may hold a line break; the message keeps them on its line.
    QString bill = QStringLiteral("Control #: ") + withoutLineBreaks(control.trimmed());
    if (!billNo.trimmed().isEmpty())
        bill += QStringLiteral("   CT Bill #: ") + withoutLineBreaks(billNo.trimmed());
    if (!scBillNo.trimmed().isEmpty())
        bill += QStringLiteral("   SC Bill #: ") + withoutLineBreaks(scBillNo.trimmed());
    return bill;
}

QString integrityStopText(IntegrityError error, const QString& control, const QString& billNo, const QString& scBillNo)
{
    return integrityErrorText(error) + QStringLiteral("\n\n") + billNamed(control, billNo, scBillNo);
}

QString integrityStopText(IntegrityError error, const Row& bill)
{
    return integrityStopText(error, bill.text("Control"), bill.text("BillNo"), bill.text("SCBillNo"));
}

QString masterTable(TaxKind kind) { return kind == TaxKind::RealEstate ? "TCMaster" : "PCMaster"; }
QString adjustTable(TaxKind kind) { return kind == TaxKind::RealEstate ? "TCAdjust" : "PCAdjust"; }
QString addressTable(TaxKind kind) { return kind == TaxKind::RealEstate ? "TCAddress" : "PCAddress"; }

bool isFlagSet(const QString& flag) { return flag.trimmed().toUpper() == QStringLiteral("A"); }

static bool flagSet(const Row& master, const char* column) { return isFlagSet(master.text(column)); }

static bool blank(const QString& text) { return text.trimmed().isEmpty(); }

BillRows rowsOfBill(const Row& bill)
{
    QStringList numbers;
    // Control is bound first because its placeholder stands first; the numbers follow in the order
    // their conditions are joined. A bill with BillNo 1 and a blank SCBillNo gives Control = ? AND
    // (BillNo = ?) with two values.
    Params params{bill.text("Control")};
    for (const char* column : {"BillNo", "SCBillNo"}) {
        if (blank(bill.text(column)))
            continue;
        numbers << column + QStringLiteral(" = ?");
        params.push_back(bill.text(column));
    }
    // With no number the brackets would be empty and the SQL invalid, so a condition that is false
    // for every row stands in, with no values to bind.
    if (numbers.isEmpty())
        return {QStringLiteral("1 = 0"), {}};
    return {QStringLiteral("Control = ? AND (%1)").arg(numbers.join(QStringLiteral(" OR "))), params};
}

QString rowBelongsToBill(const QString& r, const QString& m)
{
    // Only the master's number is tested for blank: the detail's must equal it, so it cannot be
    // blank either. A Null number makes the comparison Null, which matches nothing.
    return QStringLiteral("%1.Control = %2.Control AND ((trim(%2.BillNo) <> '' AND %1.BillNo = %2.BillNo) "
                          "OR (trim(%2.SCBillNo) <> '' AND %1.SCBillNo = %2.SCBillNo))")
        .arg(r, m);
}

static std::optional<Row> lastNumberedRow(const QString& table, const char* numberColumn, const Row& master)
{
    const BillRows rows = rowsOfBill(master);
    return selectOne(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3 DESC LIMIT 1").arg(table, rows.where, numberColumn),
                     rows.params);
}

CurrentRow currentBillVersion(TaxKind kind, const Row& master)
{
    // Without the flag the numbered rows are not even looked for, so any in the table have no
    // effect.
    if (!flagSet(master, "AdjFlag"))
        return {master, IntegrityError::None};
    if (auto last = lastNumberedRow(adjustTable(kind), "AdjNo", master))
        return {std::move(last), IntegrityError::None};
    return {std::nullopt, IntegrityError::IncompleteAdjustment};
}

CurrentRow currentAddress(TaxKind kind, const Row& master)
{
    if (!flagSet(master, "CAddrFlag"))
        return {master, IntegrityError::None};
    if (auto last = lastNumberedRow(addressTable(kind), "AddrID", master))
        return {std::move(last), IntegrityError::None};
    return {std::nullopt, IntegrityError::IncompleteAddress};
}

QString currentVersionJoin(TaxKind kind, const QString& m, const QString& a)
{
    // The flag and highest-number tests stand in the ON part, so a bill that fails them keeps its
    // line with the adjustment columns Null; in a WHERE they would drop it. A flagged bill without
    // rows looks the same here as one never adjusted. One line per bill holds while no two of its
    // rows share the highest AdjNo.
    return QStringLiteral("LEFT OUTER JOIN %1 %3 ON %4 AND upper(trim(%2.AdjFlag)) = 'A' "
                          "AND %3.AdjNo = (SELECT max(Adj2.AdjNo) FROM %1 Adj2 WHERE %5)")
        .arg(adjustTable(kind), m, a, rowBelongsToBill(a, m), rowBelongsToBill(QStringLiteral("Adj2"), m));
}

bool isBodyUnpaid(const Row& bill, Body body, TimeFrame frame)
{
    return isBodyUnpaid([&bill](const QString& column) { return bill.text(column); }, body, frame);
}

// The unpaid rule on flags read some way: blank(0) the pay flag, blank(n)
// the installment n of the frame; installments() the pay flag is 'I'.
template <class Blank, class Installments>
static bool unpaidBy(const Blank& blank, const Installments& installments)
{
    if (blank(0))
        return true;
    // A pay flag other than blank or 'I' settles the body whatever the installments hold. With
    // 'I', installments 1 and 2 filled and 3 blank is unpaid; all three filled is paid.
    if (!installments())
        return false;
    for (int n = 1; n <= 3; ++n)
        if (blank(n))
            return true;
    return false;
}

bool isBodyUnpaid(const std::function<QString(const QString&)>& text, Body body, TimeFrame frame)
{
    return unpaidBy([&](int n) { return blank(text(n == 0 ? payFlagColumn(body) : installmentFlagColumn(frame, n))); },
                    [&] { return text(payFlagColumn(body)).trimmed().toUpper() == QStringLiteral("I"); });
}

UnpaidFlagPlaces unpaidFlagPlaces(const ColumnValues::Places& list, Body body, TimeFrame frame)
{
    UnpaidFlagPlaces places;
    places.payFlag = ColumnValues::placeIn(list, payFlagColumn(body));
    // Installment 1 is kept at index 0. A column missing from the list throws here, while the
    // places are being found.
    for (int n = 1; n <= 3; ++n)
        places.installmentFlags[n - 1] = ColumnValues::placeIn(list, installmentFlagColumn(frame, n));
    return places;
}

bool isBodyUnpaid(const ColumnValues& bill, const UnpaidFlagPlaces& flags)
{
    return unpaidBy([&](int n) { return bill.isBlank(n == 0 ? flags.payFlag : flags.installmentFlags[n - 1]); },
                    [&] { return bill.isFlag(flags.payFlag, 'I'); });
}

QString unpaidCondition(Body body, TimeFrame frame, const QString& alias)
{
    const QString p = alias.isEmpty() ? QString() : alias + '.';
    // Without coalesce a Null flag would make the comparison Null, not true, and an unpaid bill
    // would be left out.
    auto blankCol = [&](const QString& c) { return QStringLiteral("trim(coalesce(%1%2, '')) = ''").arg(p, c); };
    // The outer brackets let a caller join this to other conditions with AND without the OR inside
    // splitting them.
    return QStringLiteral("(%1 OR (upper(trim(coalesce(%2%3, ''))) = 'I' AND (%4 OR %5 OR %6)))")
        .arg(blankCol(payFlagColumn(body)), p, payFlagColumn(body),
             blankCol(installmentFlagColumn(frame, 1)), blankCol(installmentFlagColumn(frame, 2)),
             blankCol(installmentFlagColumn(frame, 3)));
}

} // namespace db

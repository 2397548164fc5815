#include "intake/ScanCodes.h"

#include "core/FixedText.h"
#include "db/CurrentValues.h"

#include <algorithm>

namespace intake {

namespace {

enum class CodeKind { Bill, Receipt, None };

struct Prefix {
    CodeKind code = CodeKind::None;
    TaxKind kind = TaxKind::RealEstate;
};

Prefix prefixOf(const QString& text)
{
    const QString p = text.left(2);
    if (p == QLatin1String("20") || p == QLatin1String("30"))
        return {CodeKind::Bill, TaxKind::RealEstate};
    if (p == QLatin1String("21") || p == QLatin1String("31"))
        return {CodeKind::Bill, TaxKind::PerCapita};
    if (p == QLatin1String("40"))
        return {CodeKind::Receipt, TaxKind::RealEstate};
    if (p == QLatin1String("41"))
        return {CodeKind::Receipt, TaxKind::PerCapita};
    return {};
}

int lengthOf(CodeKind code) { return code == CodeKind::Bill ? 12 : 14; }

QString receiptTable(TaxKind kind) { return kind == TaxKind::RealEstate ? QStringLiteral("TCReceipt") : QStringLiteral("PCReceipt"); }

ScanResult refused(const QString& message)
{
    ScanResult r;
    r.outcome = ScanResult::Outcome::Refused;
    r.message = message;
    return r;
}

ScanResult handOver(TaxKind kind, const db::Row& bill, const QString& recnum = {})
{
    ScanResult r;
    r.outcome = ScanResult::Outcome::HandOver;
    r.kind = kind;
    r.billNo = bill.text("BillNo");
    r.scBillNo = bill.text("SCBillNo");
    r.control = bill.text("Control");
    r.recnum = recnum;
    return r;
}

ScanResult lookUpBillCode(TaxKind kind, const QString& control, ScanAction action)
{
    // The system writes control numbers of eight digits; a code carries six.
    std::optional<db::Row> master;
    for (const QString& tried : ControlNumberTexts(control)) {
        master = db::selectOne(QStringLiteral("SELECT * FROM %1 WHERE Control = ?").arg(db::masterTable(kind)), {tried});
        if (master)
            break;
    }
    if (!master)
        return refused(kScanBillNotOnFileText);
    if (!actsOnReceipt(action))
        return handOver(kind, *master);
    const db::BillRows rows = db::rowsOfBill(*master);
    const auto last = db::selectOne(
        QStringLiteral("SELECT Recnum FROM %1 WHERE %2 ORDER BY Recnum DESC LIMIT 1").arg(receiptTable(kind), rows.where), rows.params);
    if (!last)
        return refused(kNoReceiptsText);
    return handOver(kind, *master, last->text("Recnum"));
}

ScanResult lookUpReceiptCode(TaxKind kind, const QString& recnum)
{
    const auto found = db::selectOne(QStringLiteral("SELECT r.Recnum AS Recnum, m.BillNo AS BillNo, m.SCBillNo AS SCBillNo, m.Control AS Control FROM %1 r JOIN %2 m ON %3 "
                                                    "WHERE r.Recnum = ?")
                                         .arg(receiptTable(kind), db::masterTable(kind), db::rowBelongsToBill("r", "m")),
                                     {recnum});
    // A receipt without its bill is reported as a bill not on file.
    if (!found)
        return refused(kScanBillNotOnFileText);
    return handOver(kind, *found, found->text("Recnum"));
}

} // namespace

QList<shell::CodeShape> codeShapes()
{
    QList<shell::CodeShape> shapes;
    for (const char* p : {"20", "30", "21", "31", "40", "41"})
        shapes.append({QLatin1String(p), lengthOf(prefixOf(QLatin1String(p)).code)});
    return shapes;
}

bool isCompleteScan(const QString& text)
{
    const Prefix p = prefixOf(text);
    return p.code != CodeKind::None && text.trimmed().size() == lengthOf(p.code);
}

ScanResult lookUpScan(const QString& text, ScanAction action, ScanEnd end)
{
    const QString code = text.trimmed();
    if (code.size() < 2)
        return refused(kInvalidScanText);
    const Prefix p = prefixOf(text);
    if (p.code == CodeKind::None)
        return end == ScanEnd::Closed ? refused(kInvalidScanText) : ScanResult{};
    const bool digits = std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (code.size() != lengthOf(p.code) || !digits)
        return refused(kInvalidScanText);
    if (p.code == CodeKind::Bill)
        return lookUpBillCode(p.kind, text.mid(6, 6), action);
    return lookUpReceiptCode(p.kind, text.mid(2, 12));
}

} // namespace intake

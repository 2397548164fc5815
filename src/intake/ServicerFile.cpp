/*
 * Turns the bytes of a payment file into a list of records, or into one fault that names the first
 * line it cannot read. readServicerFile decodes and splits the bytes, layoutOf picks the layout
 * from the boxes, and readLong or readShort cuts the line into fields by position. Both share the
 * same checks for bill numbers and amounts and answer with either a record or a LineFault. The
 * first fault empties the list, so a caller never receives part of a file.
 */
#include "intake/ServicerFile.h"

#include "core/FixedText.h"
#include "core/Windows1252.h"

#include <QStringList>
#include <optional>
#include <variant>

namespace intake {

namespace {

// Widths of the short layout's fields ahead of the payor.
constexpr int kShortControl = 6, kFaretsMap = 17, kShortBill = 5, kShortAmount = 9, kShortReference = 6;
constexpr int kShortPayor = 30;

// Only 0 to 9 count, not the digits of other scripts, and empty text fails, so a blank field is
// refused rather than read as zero.
bool asciiDigits(const QString& text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return !text.isEmpty();
}

// A bill number field: digits only, written right-aligned in six without
// leading zeros. Rounding "1.6" to bill 2 would pay another taxpayer's bill.
std::optional<QString> readBillNo(const QString& field)
{
    const QString t = field.trimmed();
    if (!asciiDigits(t))
        return std::nullopt;
    return BillNumberText(t);
}

// An amount field: digits with at most one point. With a point (or in a
// FARETS file) it is dollars as written, otherwise a whole number of cents.
std::optional<Money> readAmount(const QString& field, bool dollars)
{
    const QString t = field.trimmed();
    const qsizetype dot = t.indexOf(u'.');
    QString digits = t;
    // One point is taken out before the digit test: "123.45" passes as 12345, while a second
    // point, a sign or a comma fails.
    if (dot >= 0)
        digits.remove(dot, 1);
    if (!asciiDigits(digits))
        return std::nullopt;
    // "12345" is 123.45 in a long record but 12345 dollars in a FARETS file.
    if (dot >= 0 || dollars)
        return Money::fromDecimalText(t);
    // Fifteen digits fit a 64-bit integer, so the conversion below cannot overflow.
    if (digits.size() > 15)
        return std::nullopt;
    return Money::fromCents(digits.toLongLong());
}

QChar payCodeOf(QChar code) { return code == u'D' || code == u'P' ? code : QChar(u'F'); }

struct LineFault {
    QString what;
};

std::variant<ServicerRecord, LineFault> readLong(const QString& line)
{
    // The exact length is checked first, which keeps each position read below inside the line.
    if (line.size() != kLongRecordLength)
        return LineFault{QStringLiteral("the record is %1 characters long, not %2").arg(line.size()).arg(kLongRecordLength)};
    ServicerRecord r;
    // The field's first two characters are dropped: "99123456" gives "00123456".
    r.control = QStringLiteral("00") + line.mid(2, 6);
    const auto bill = readBillNo(line.mid(8, 6));
    if (!bill)
        return LineFault{QStringLiteral("the bill number \"%1\" is not a number").arg(line.mid(8, 6).trimmed())};
    r.billNo = *bill;
    const auto amount = readAmount(line.mid(14, 12), false);
    if (!amount)
        return LineFault{QStringLiteral("the amount \"%1\" is not a number").arg(line.mid(14, 12).trimmed())};
    r.amount = *amount;
    r.payCode = payCodeOf(line.at(26));
    r.reference = line.mid(28, 20);
    r.payor = line.mid(48, 50);
    return r;
}

std::variant<ServicerRecord, LineFault> readShort(const QString& line, const ServicerBoxes& boxes)
{
    const bool farets = layoutOf(boxes) == ServicerLayout::Farets;
    const int keyWidth = farets ? kFaretsMap : kShortControl;
    // The payor starts here: 6 + 5 + 9 + 6 = 26, or 17 + 5 + 9 + 6 = 37 in a FARETS file. A line
    // of just this length is a record with an empty payor.
    const int fixed = keyWidth + kShortBill + kShortAmount + kShortReference;
    if (line.size() < fixed)
        return LineFault{QStringLiteral("the line is %1 characters long, shorter than the record's fixed fields (%2)")
                             .arg(line.size())
                             .arg(fixed)};
    ServicerRecord r;
    if (farets)
        r.map = line.left(kFaretsMap);
    else
        r.control = FormatRight(line.left(kShortControl), QString::fromLatin1(mask::EightDigits));
    const QString billField = line.mid(keyWidth, kShortBill);
    const auto bill = readBillNo(billField);
    if (!bill)
        return LineFault{QStringLiteral("the bill number \"%1\" is not a number").arg(billField.trimmed())};
    r.billNo = *bill;
    const QString amountField = line.mid(keyWidth + kShortBill, kShortAmount);
    const auto amount = readAmount(amountField, farets);
    if (!amount)
        return LineFault{QStringLiteral("the amount \"%1\" is not a number").arg(amountField.trimmed())};
    r.amount = *amount;
    r.reference = line.mid(keyWidth + kShortBill + kShortAmount, kShortReference);
    // A short record always pays at discount.
    r.payCode = u'D';
    QString payor = line.mid(fixed);
    // Lereta and Wells Fargo write one character more after a full payor.
    const int room = kShortPayor + (boxes.lereta || boxes.wellsFargo ? 1 : 0);
    // One CR at the line's end is already gone, so a CR found here lies inside the text and the
    // line is refused.
    if (payor.size() > room || payor.contains(u'\r'))
        return LineFault{QStringLiteral("the line is longer than a record")};
    // Cuts off the extra 31st character where one was allowed.
    r.payor = payor.left(kShortPayor);
    return r;
}

} // namespace

// FARETS wins when several boxes are ticked; Corelogic alone leaves the long layout.
ServicerLayout layoutOf(const ServicerBoxes& boxes)
{
    if (boxes.farets)
        return ServicerLayout::Farets;
    if (boxes.lereta || boxes.wellsFargo)
        return ServicerLayout::Short;
    return ServicerLayout::Long;
}

ServicerFileRead readServicerFile(const QByteArray& bytes, const ServicerBoxes& boxes)
{
    QStringList lines = fromWindows1252(bytes).split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // Only blank lines at the end go. One between records stays and becomes a fault, and a file of
    // blank lines alone reads as ok() with no records.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();

    ServicerFileRead read;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = int(i + 1);
        const QString& line = lines.at(i);
        std::variant<ServicerRecord, LineFault> one =
            line.trimmed().isEmpty() ? std::variant<ServicerRecord, LineFault>(LineFault{QStringLiteral("the line is blank")})
            : layoutOf(boxes) == ServicerLayout::Long ? readLong(line)
                                                      : readShort(line, boxes);
        if (const auto* fault = std::get_if<LineFault>(&one)) {
            // Records already read are dropped with the fault, so ignoring ok() cannot lead to
            // posting the first half of a file.
            read.records.clear();
            read.faultLine = number;
            read.fault = fault->what;
            return read;
        }
        ServicerRecord record = std::get<ServicerRecord>(std::move(one));
        record.line = number;
        read.records.push_back(std::move(record));
    }
    return read;
}

} // namespace intake

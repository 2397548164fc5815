/*
 * Accepts a stored district or tax year only if it has the exact length and consists of digits,
 * and otherwise returns the refusal text.
 */
#include "taxbill/FileNameParts.h"

#include "core/Windows1252.h"

namespace taxbill {

QString unfitForFileNames(NamePart part, const QString& stored)
{
    const bool district = part == NamePart::District;
    const qsizetype digits = district ? 2 : 4;
    bool fits = stored.size() == digits;
    // Compares with '0' to '9' because QChar::isDigit would also accept digits of other scripts.
    for (const QChar c : stored)
        fits = fits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (fits)
        return {};
    return (district ? QStringLiteral("The district stored in tbl_District, \"%1\", is not two digits, so no file can be named after it.")
                     : QStringLiteral("The tax year stored in Millfile, \"%1\", is not four digits, so no file can be named after it."))
        .arg(withoutLineBreaks(stored));
}

} // namespace taxbill

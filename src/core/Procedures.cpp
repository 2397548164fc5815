#include "core/Procedures.h"
#include "core/Parse.h"

#include <QFile>
#include <QFileInfo>

QString ProperCase(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    // The whole text is walked, leading blanks included, so none of its
    // characters is lost at the end.
    QString out;
    out.reserve(end);
    bool startOfWord = true;
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = text.at(i);
        out += startOfWord ? c.toUpper() : c.toLower();
        startOfWord = c == u' ';
    }
    return out;
}

QString NullToString(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return FormatDate(value.toDate());
    return value.toString();
}

QString NumberText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    QString text;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        // A whole number's own digits are already the plain form.
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits are what a double holds; the rest is noise.
        text = QString::number(value.toDouble(), 'g', 15);
        // Without an exponent that is already the plain form (no trailing
        // zeros, no point without digits); exports write it for every amount.
        if (!text.contains(u'e') && text != QLatin1String("-0"))
            return text;
        if (text.contains(u'e'))
            text = QString::number(value.toDouble(), 'f', 15);
        break;
    default:
        text = value.toString().trimmed();
    }
    const auto n = ParseNumericText(text);
    if (!n)
        return text;
    QString fraction = n->fraction;
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString out = n->whole.isEmpty() ? QStringLiteral("0") : n->whole;
    if (!fraction.isEmpty())
        out += u'.' + fraction;
    if (n->negative && out != QStringLiteral("0"))
        out.prepend(u'-');
    return out;
}

QVariant NullToZero(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QVariant(0);
    return value;
}

bool FileExists(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    return true;
}

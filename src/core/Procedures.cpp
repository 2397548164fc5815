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

#include "percapita/PCNames.h"

#include <initializer_list>

namespace pc {

namespace {

bool present(const QString& part) { return !part.trimmed().isEmpty(); }

// The working text: a value put into it keeps its first `width` characters
// (all of it when width is 0), and each step starts from it trimmed, so a
// blank put before a first part inside the width is cut only then.
class Working {
public:
    explicit Working(int width) : m_width(width) {}
    void put(const QString& value) { m_text = m_width > 0 ? value.left(m_width) : value; }
    void append(const QString& part)
    {
        if (present(part))
            put(m_text.trimmed() + u' ' + part.trimmed());
    }
    QString trimmed() const { return m_text.trimmed(); }

private:
    int m_width;
    QString m_text;
};

QString joined(const QString& first, std::initializer_list<QString> rest, int width)
{
    Working w(width);
    if (present(first))
        w.put(first.trimmed());
    for (const QString& part : rest)
        w.append(part);
    return w.trimmed();
}

} // namespace

QString composedName(const NameParts& p, int width)
{
    Working w(width);
    if (present(p.last))
        w.put(p.last.trimmed());
    w.append(p.suffix);
    if (!w.trimmed().isEmpty() && (present(p.prefix) || present(p.first) || present(p.middle)))
        w.put(w.trimmed() + u',');
    for (const QString& part : {p.prefix, p.first, p.middle})
        w.append(part);
    return w.trimmed();
}

QString printName(const NameParts& p, int width)
{
    return joined(p.prefix, {p.first, p.middle, p.last, p.suffix}, width);
}

QString printAddress(const QStringList& street, int width)
{
    if (street.isEmpty())
        return {};
    Working w(width);
    if (present(street.front()))
        w.put(street.front().trimmed());
    for (qsizetype i = 1; i < street.size(); ++i)
        w.append(street[i]);
    return w.trimmed();
}

} // namespace pc

#pragma once
// The texts a per capita window builds from a taxpayer's name and street
// parts: the filing name stored as Name ("SMITH JR, DR JOHN A"), the reading
// name shown as the print name ("DR JOHN A SMITH JR") and the street line
// stored as Addr2 ("12 MAIN ST"). The address change window builds them in a
// working text of 30 characters, cut at every step; the adjustment window
// cuts nothing (width 0).

#include <QString>
#include <QStringList>

namespace pc {

struct NameParts {
    QString prefix, first, middle, last, suffix;
};

inline constexpr int kAddressTextWidth = 30;

QString composedName(const NameParts& p, int width = 0);
QString printName(const NameParts& p, int width = 0);
// The street parts in order: number, name and (address change only) suffix.
QString printAddress(const QStringList& street, int width = 0);

} // namespace pc

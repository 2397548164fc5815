#pragma once
// The program's version and title as every caption writes them.

#include "core/Windows1252.h"

#include <QString>

namespace version {

constexpr int kMajor = 18;
constexpr int kMinor = 0;
constexpr int kRevision = 7;

// The three numbers in plain decimal joined by ".": 18.0.7.
inline QString text()
{
    return QString::number(kMajor) + QLatin1Char('.') + QString::number(kMinor) + QLatin1Char('.')
        + QString::number(kRevision);
}

// The title boxes and the About box show (34 characters, cut as the build stores it).
inline QString programTitle() { return QStringLiteral("Quarne County Tax Collector Softwa"); }

// The main window's caption from the first start-up step until the database has been read.
inline QString startingCaption()
{
    return QStringLiteral("Quarne County Tax Collector     Version ") + text();
}

// The caption once the database has been read: the tax year as stored, the
// county trimmed, both on one line (oneLineText), since a title bar shows one.
inline QString runningCaption(const QString& taxYear, const QString& county)
{
    return oneLineText(taxYear) + QLatin1Char(' ') + oneLineText(county.trimmed()) + QStringLiteral(" Tax Collector     Version ") +
           text();
}

} // namespace version

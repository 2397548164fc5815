/*
 * Finds the INI file and reads and writes its entries. Each read or write goes through open(),
 * which builds a fresh QSettings on filePath(), so no settings object is kept between calls. The
 * folder functions replace an empty entry by a default, and pdfFolder() builds its default on
 * programFolder().
 */
#include "core/Settings.h"

#include <QDir>
#include <QStandardPaths>

namespace settings {

QString filePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Quarne/TaxCollector.ini");
}

std::unique_ptr<QSettings> open()
{
    return std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
}

QString value(const QString& key, const QString& fallback)
{
    return open()->value(key, fallback).toString();
}

void setValue(const QString& key, const QString& v)
{
    auto s = open();
    s->setValue(key, v);
    // Writes the change out before returning instead of leaving it to the destructor of s.
    s->sync();
}

QString dataSource() { return value("Database/DataSource", "QuarneTaxColl2018"); }
QString password() { return value("Database/Password"); }
QString databaseFile() { return value("Database/File"); }

QString programFolder()
{
    QString f = value("Folders/ProgramFolder");
    // An entry that is present but empty counts as unset here, whereas the fallback passed to
    // value() serves a missing key only.
    if (f.isEmpty())
        f = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return f;
}

QString desktopFolder()
{
    QString f = value("Folders/Desktop");
    if (f.isEmpty())
        f = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return f;
}

QString pdfFolder()
{
    QString f = value("Folders/PdfFolder");
    if (f.isEmpty())
        f = programFolder() + QStringLiteral("/PDF");
    return f;
}

} // namespace settings

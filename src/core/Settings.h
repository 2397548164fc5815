#pragma once
// The settings file, $XDG_CONFIG_HOME/Quarne/TaxCollector.ini. The password is
// read here and handed to the connection only; it is never logged or shown.

#include <QSettings>
#include <QString>
#include <memory>

namespace settings {

// The INI file every reader uses.
std::unique_ptr<QSettings> open();
QString filePath();

QString value(const QString& key, const QString& fallback = {});
void setValue(const QString& key, const QString& value);

QString dataSource();          // Database/DataSource, default "QuarneTaxColl2018"
QString password();            // Database/Password, default empty
QString databaseFile();        // Database/File: the SQLite file of the built-in data source
QString programFolder();       // Folders/ProgramFolder, default the application data folder
QString desktopFolder();       // Folders/Desktop, default the desktop
QString pdfFolder();           // Folders/PdfFolder, default programFolder()/PDF

} // namespace settings

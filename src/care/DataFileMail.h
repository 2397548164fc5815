#pragma once
// The data file e-mail: the database file of the open connection, zipped into
// Taxcoll<tax year>.zip in the program folder and sent to the support
// mailbox (the setting Mail/Support), subject and text
// "<county> Tax Collector Data File - District <district>".
//
// The archive is written under a temporary name, read back (one entry, the
// database's bare name, its size, its bytes through their CRC) and only then
// renamed into place, so what is sent is always today's database: a zip that
// fails, or an archive left from before, never is.

#include "platform/Mail.h"
#include "platform/SafeFile.h"

#include <QString>
#include <optional>

namespace care {

// The two windows differ in their texts only.
struct DataFileVariant {
    QString formName;
    QString caption;
    QString county;       // the fixed county of the subject; "" reads tbl_County
    QString completion;   // said when the message went
};
const DataFileVariant& vornDataFile();     // frmEmailDataFile
const DataFileVariant& countyDataFile();   // frmEmailDataFileCounty

// "<county, trimmed> Tax Collector Data File - District <district>": subject and text alike.
QString dataFileSubject(const QString& county, const QString& district);
// "Taxcoll" + the tax year as the shared state keeps it (four characters) + ".zip".
QString dataFileArchiveName(const QString& taxYear);

// What one run sends, read before anything is zipped.
struct DataFilePlan {
    QString subject;
    QString databasePath;   // the open connection's file
    QString archivePath;    // program folder + "/" + archiveName
    QString archiveName;
    QString support;        // Mail/Support
    mail::Account account;
};

// Reads the county (unless the variant fixes it), the district, the database
// file and the mail settings. nullopt with the collector's words in *problem
// when one is missing: an empty tbl_County or tbl_District, a data source
// with no file here (an ODBC one above all), an empty Mail/Support,
// Mail/Server or Mail/Sender.
std::optional<DataFilePlan> planDataFileMail(const DataFileVariant& variant, const QString& taxYear, QString* problem);

struct DataFileZip {
    enum class Outcome { Zipped, InUse, NotWritten, NoRoom, NotReadBack };
    Outcome outcome = Outcome::NotWritten;
    QString detail;   // for the debug log
    explicit operator bool() const { return outcome == Outcome::Zipped; }
};

// Zips the database file into the plan's archive. The file is read under a
// shared lock of the connection, so no writer changes it meanwhile. Any
// failure leaves an archive already there as it was.
DataFileZip zipDataFile(const DataFilePlan& plan);

// Sends the archive (retried once on a failed first attempt).
mail::Result sendDataFile(const DataFilePlan& plan);

// What the collector is told when the zip did not come about; nothing was sent.
QString dataFileZipFailureText(const DataFileZip& zip, const DataFilePlan& plan);

}  // namespace care

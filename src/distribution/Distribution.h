#pragma once
// What every distribution window shares: the distribution number and its key,
// the distribution folder and file names, the installation's rows the keys
// and lines are made from, the bodies a window offers, and the register of
// distributions (tbl_DisbDates).
//
// A distribution number is a whole number from 1 to 99; its key is the tax
// year of the installation's own Millfile row followed by the number in two
// digits ("2018" and 3 give "201803"). No key is ever formed outside 1-99, so
// no two numbers share a key.

#include "core/Bodies.h"
#include "db/Db.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace distribution {

inline constexpr int kFirstNumber = 1;
inline constexpr int kLastNumber = 99;

// "RE" or "PC": file names and register rows.
QString kindCode(TaxKind kind);
// "County", "TwpBoroCity", "School": the body's word in file names.
QString fileWord(Body body);
// "County", "Twp/Boro/City", "School": the body in the windows' messages.
QString bodyName(Body body);
// "COUNTY", "TOWNSHIP/BOROUGH/CITY", "SCHOOL": the body in the run's questions.
QString bodyCapitals(Body body);
// "R/E" or "P/C": the tax kind in subjects and transfer messages.
QString kindWord(TaxKind kind);

// A typed distribution number.
struct NumberEntry {
    enum class Status {
        Empty,       // nothing but blanks
        NotNumeric,  // not a number at all
        OutOfRange,  // a number, but not a whole number from 1 to 99
        Valid,
    };
    Status status = Status::Empty;
    int number = 0;  // Valid only
    bool valid() const { return status == Status::Valid; }
};
NumberEntry readNumber(const QString& typed);

inline bool isDistributionNumber(int number) { return number >= kFirstNumber && number <= kLastNumber; }

// The number as its box shows it: two digits.
QString twoDigits(int number);
// The distribution key: four characters of the tax year and the number in two digits.
QString distributionKey(const QString& taxYear, int number);
// The receipt-number bound of a distribution date: yyyymmdd followed by
// "9999", so every receipt entered up to and including that day is within it.
QString receiptNumberBound(const QDate& date);

// The distribution folder: the program folder's "Distributions" followed by
// the run's tax year (gTaxYear). No window creates it.
QString distributionFolder();
// "RE05County201803.txt".
QString fileName(TaxKind kind, const QString& district, Body body, const QString& key);

// The installation's rows every distribution window reads when it opens:
// the tbl_District row, the county row and the district's own Millfile row,
// and the school district number of its own tbl_Twpboro row.
struct Installation {
    QString district;   // as stored, two characters
    QString ward;       // as stored, one character
    QString taxYear;    // TaxYear of the district's own Millfile row
    QString schoolId;   // SchoolID of the installation's tbl_Twpboro row; "" when none
    db::Row countyMill;
    db::Row districtMill;

    QString key(int number) const { return distributionKey(taxYear, number); }
    QString filePath(TaxKind kind, Body body, int number) const;
};
// Reads the rows; nullopt, with a sentence naming the missing row, when one
// of them is missing.
std::optional<Installation> loadInstallation(QString* missing);

// The bodies a tax kind levies on this installation, in the order county,
// Twp/Boro/City, school. The run, its reversal and the rebuild all offer
// these: a body distributed by the run can be reversed and rebuilt.
std::array<bool, kBodyCount> bodiesOffered(TaxKind kind, const Installation& installation);

// The mailbox a body's file is sent to, and the setting that holds it: the
// county and the municipality go to the county tax office
// (Mail/CountyTaxOffice); the school to its own district's mailbox
// (Mail/SchoolDistrict/<SchoolID>) when that setting is not empty, else to
// the county tax office too.
struct Recipient {
    QString setting;
    QString address;   // "" when the setting is empty
};
Recipient recipientFor(Body body, const QString& schoolId);

// --- The register ---------------------------------------------------------------

struct RegisterEntry {
    int number = 0;
    QDate date;
};
// The body's last distribution (greatest DisbNum), or none.
std::optional<RegisterEntry> lastDistribution(TaxKind kind, Body body);
// Whether the register holds that number for the body.
bool registerHolds(TaxKind kind, Body body, int number);
// The date of that number of the body; nullopt when the register does not hold it.
std::optional<QDate> distributionDate(TaxKind kind, Body body, int number);
// Records the distribution: a new row, or the new date of the last row when
// the number is that row's (a re-run).
void recordDistribution(TaxKind kind, Body body, int number, const QDate& date, bool rerun);

} // namespace distribution

#pragma once
// The left-for-collection file: one 250-character record for every
// real-estate bill on which the chosen taxing body still has an amount, for
// the county's tax claim office. Every record is built before a byte is
// written, so a stop (a broken adjustment or address flag, a missing row, an
// amount too wide for its field) leaves no file behind, and an earlier file of
// the same name as it was.
//
// A body paying by installments ('I') returns only its open installments:
// county and municipality their early-billing splits (TCInstallments 'E'),
// the school its late installments as the bill version holds them.

#include "core/Bodies.h"
#include "core/Money.h"
#include "db/ColumnValues.h"
#include "db/Db.h"
#include "taxbill/TaxColumns.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <array>

namespace files {

inline const QString kReturnsFileTitle = QStringLiteral("Create Left For Collections File");
inline const QString kReturnsFileDone = QStringLiteral("Left For Collections File is created and on your desktop.");
inline constexpr int kReturnsRecordLength = 250;

enum class ReturnsAccounts { All, Regular, Interim };

// What is left for collection of one bill: the face and the penalty-period
// amount of each of the eleven tax columns (taxbill::kTaxColumns order).
struct ReturnsAmounts {
    std::array<Money, taxbill::kTaxColumnCount> face{}, penalty{};
    Money faceOf(Body body) const;
    Money penaltyOf(Body body) const;
    bool anyOf(Body body) const;   // any of the body's amounts is not 0
};

// The "Report For:" entries: "County RE", the municipality's ("Township RE",
// "Borough RE" or "City RE" by tbl_Twpboro.BTFlag) and "School RE".
QStringList returnsEntries(const QString& btFlag);
Body bodyOfEntry(const QString& entry);
// County-All-Returns-05-2018.txt: the entry's body word, the accounts word,
// the district and the tax year.
QString returnsFileName(const QString& entry, ReturnsAccounts accounts, const QString& district, const QString& taxYear);

// The billing dates of the bills without an interim date.
struct ReturnsDates {
    QDate mailDate;       // county and municipal
    QDate lateMailDate;   // school
};

// One record, or why it cannot be written (naming the bill).
struct ReturnsRecord {
    QString text;      // 250 characters
    QString problem;
    bool ok() const { return problem.isEmpty(); }
};
// The record of one bill for the chosen body: version gives the situs, map,
// bill and control numbers and interim date; address the name and address.
ReturnsRecord returnsRecord(const db::Row& version, const db::Row& address, const ReturnsAmounts& amounts, Body body,
                            const ReturnsDates& dates);

// A late (school) installment as the returns take it: its face, and its
// penalty-period amount, which for a first installment stored without one
// is the second's.
struct InstallmentAmounts {
    Money face, penalty;
};
InstallmentAmounts lateInstallment(const db::Row& version, int n);
// The same of a version read with the columns of returnsVersionColumns() (or
// of returnsMasterColumns(), which begin with them).
InstallmentAmounts lateInstallment(const db::ColumnValues& version, int n);

// The amounts of every body due on the bill (flags from the master, amounts
// from the current version, installment splits looked up by the master).
// problem names a missing installment split.
struct BillReturns {
    ReturnsAmounts amounts;
    bool anyDue = false;
    QString problem;
};
BillReturns billReturns(const db::Row& master, const db::Row& version);

// A whole file, built in memory.
struct ReturnsFile {
    QString fileName;      // the bare name, e.g. County-All-Returns-05-2018.txt
    QString taxYear, district;
    QByteArray bytes;      // Windows-1252, CR LF after every record
    int records = 0;
    QString problem;       // why there is no file
    QString problemTitle;  // the box title of the problem
    bool ok() const { return problem.isEmpty(); }
};
// Selects the bills of the entry's body and accounts (every district, in
// Name, BillNo order), checks each bill's current address and version and
// builds the records. Throws db::Error.
ReturnsFile buildReturnsFile(const QString& entry, ReturnsAccounts accounts);

// The columns the records are built from: of the bill's current version (the
// master or its adjustment row), of its current address (the master or its
// address row), and of the master row, which also gives the flags and keys.
QStringList returnsVersionColumns();
QStringList returnsAddressColumns();
QStringList returnsMasterColumns();

// The selection's condition on TCMaster (the body unpaid, the accounts).
QString returnsSelection(Body body, ReturnsAccounts accounts);

} // namespace files

#pragma once
// The six distribution passes (real estate and per capita, each to county,
// Twp/Boro/City and school) as one table of parameters, and the one line
// writer of the distribution files.
//
// A distribution file holds one line per distribution row of its body and
// key, live rows first and void rows after them, each group ordered by bill
// number (school bill number for the school), bill version and receipt
// number. The order is the program's own, so every database gives the same
// bytes: the run and the rebuild write the same file.
//
// Line syntax: fields joined by a bare comma; a text field between double
// quotes as stored, nothing trimmed, a quote inside it doubled (RFC 4180); the bill version as a bare
// whole number; an amount through the mask "######.00" (0 gives .00, -0.4
// gives -.40); Windows-1252 text; CR LF after every line.

#include "core/Bodies.h"
#include "db/Db.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace distribution {

struct PassSpec {
    TaxKind kind;
    Body body;
    QString receipts;        // TCReceipt, PCReceipt
    QString voids;           // TCVoidReceipt, PCVoidReceipt
    QString rows;            // TCDistribution, PCDistribution
    QString voidRows;        // TCVoidDistribution, PCVoidDistribution
    QStringList taxColumns;  // the body's face columns; each is copied with its D and P twins
    // Columns a row copies from its receipt or void as they stand, beyond the
    // identity, the body's amounts, pay flag and key (the school's installment
    // flags and late-billing amounts).
    QStringList alsoCopied;
    // Columns a void row copies and a live row leaves at 0 (the school's
    // early-billing installment amounts).
    QStringList voidOnlyCopied;
    // Flags the line carries after the pay flag (the late-billing installment flags).
    QStringList lineFlags;
    // Real-estate voids are taken by their void date; per capita voids by
    // the receipt number of the voided receipt, with the receipts' bound.
    bool voidsByVoidDate = false;

    QString payFlag() const { return payFlagColumn(body); }
    QString keyColumn() const { return QString(bodyLetter(body)) + QStringLiteral("DisbNum"); }
    QString billColumn() const { return body == Body::School ? QStringLiteral("SCBillNo") : QStringLiteral("BillNo"); }
    bool hasMap() const { return kind == TaxKind::RealEstate; }
    bool carriesPayor() const { return body == Body::School; }
};

const PassSpec& passSpec(TaxKind kind, Body body);

// Puts rows in the file's order: bill number (or school bill number), bill
// version, receipt number, compared as the program compares them.
void sortForFile(const PassSpec& spec, std::vector<db::Row>& rows);

// One line with its CR LF, before encoding. payor is the receipt (or void)
// row that gives the school line's payor block and check number; ignored for
// the other bodies.
QString fileLine(const PassSpec& spec, const QString& district, const QString& ward, const db::Row& row, const db::Row& payor);

// The whole file of one body and key, from the distribution rows that carry
// the key, as Windows-1252 bytes. Throws db::Error.
QByteArray distributionFileBytes(const PassSpec& spec, const QString& district, const QString& ward, const QString& key);

// Whether any distribution row (live or void) of the body carries the key.
bool anyRowCarries(const PassSpec& spec, const QString& key);

} // namespace distribution

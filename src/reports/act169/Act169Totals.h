#pragma once
// The figures of the monthly Act 169 report to the taxing districts, worked
// out once per run from the tax database: per tax column (eleven real-estate,
// seven per capita) the balance at the start of the month and what the month
// added, credited, collected and exonerated, and per taxing body the month's
// distributions with their cash. Every page of every report kind, on paper and
// in preview, prints these figures and nothing it worked out while drawing.
//
// The chain the districts check: line 8 of a month is line 1 of the next. It
// holds because both rest on the same bill version, the latest adjustment that
// is not an exoneration row that came with the billing data ('X'), or the bill
// as billed or added when there is none.

#include "core/Bodies.h"
#include "core/Money.h"
#include "reports/AccountSelection.h"
#include "taxbill/PCTaxColumns.h"
#include "taxbill/TaxColumns.h"

#include <QDate>
#include <QString>
#include <array>
#include <stdexcept>
#include <vector>

namespace act169 {

// The list index of "Report For:".
enum class ReportKind { CountyRE = 0, TwpRE = 1, TwpPC = 2, School = 3 };

// The reported month: January belongs to the calendar year after the tax
// year, every other month to the tax year itself.
struct Month {
    int month = 0;   // 1 to 12
    int year = 0;
    QDate start, end;
};
Month monthWindow(int month, int taxYear);

// A figure the report cannot be built without is missing or unusable (an
// adjusted bill without its bill row, a distribution number that makes no key).
class TotalsError : public std::runtime_error {
public:
    explicit TotalsError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// One distribution of the month to one body: its number, its date and the
// cash it carried (face plus penalties less discounts, net of voids).
struct Distribution {
    int number = 0;
    QDate date;
    Money amount;
    bool operator==(const Distribution&) const = default;
};

// The month's distributions to one taxing body, in register order.
struct BodyDistributions {
    std::vector<Distribution> re, pc;
};

// The measures of one tax column. Exonerations, discounts and decreasing
// adjustments are held negative and added.
struct Measures {
    Money billed;            // the duplicate as billed (added bills left out)
    Money priorAdded;        // bills added before the month
    Money priorAdjusted;     // net change of the adjustments before the month
    Money priorDistributed;  // face distributed before the month, net of voids
    Money added;             // line 2A
    Money adjusted;          // line 2B
    Money exonerated;        // line 6
    Money face;              // lines 4 and 9
    Money penalty;           // line 10
    Money discount;          // line 11

    Money line1() const { return billed + priorAdded + priorAdjusted - priorDistributed; }
    Money line3() const { return line1() + added + adjusted; }
    Money line8() const { return line3() - face + exonerated; }
    Money line12() const { return face + penalty + discount; }
    bool allZero() const;
};

struct Totals {
    std::array<Measures, taxbill::kTaxColumnCount> re;   // taxbill::kTaxColumns order
    std::array<Measures, taxbill::percapita::kTaxColumnCount> pc;   // taxbill::percapita::kTaxColumns order
    std::array<BodyDistributions, kBodyCount> bodies;    // county, municipality, school

    const BodyDistributions& of(Body b) const { return bodies[std::size_t(int(b))]; }
    const Measures& reColumn(const char* face) const;
    const Measures& pcColumn(const char* face) const;
    // Line 13 of the report kind's page 1 (with the municipal continuation
    // page's columns): what page 2 and the addendum remit.
    Money cash(ReportKind kind) const;
};

struct Request {
    Month month;
    ReportKind kind = ReportKind::CountyRE;
    reports::AccountSelection accounts = reports::AccountSelection::All;
    QString taxYear;   // four characters: the distribution keys begin with it
};

// Throws TotalsError, or db::Error when the database fails.
Totals computeTotals(const Request& request);

// The distribution key of a number in a tax year ("2024" and 7 give "202407").
// Throws TotalsError for a number outside 1 to 99.
QString distributionKey(const QString& taxYear, int number);

} // namespace act169

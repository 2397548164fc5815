#pragma once
// The documents that back up a printed Act 169 report: the month's
// distribution reports of the report's taxing body and the month's adjustment
// reports. The report windows that print them are reached through a table the
// program fills when it registers its windows, so this step needs none of
// them to build; each prints one copy without asking (gBatchPrint) and says
// whether it printed.

#include "reports/act169/Act169Totals.h"

#include <QDate>
#include <QStringList>
#include <functional>

namespace act169 {

struct SupportPrinters {
    // A body's real-estate distribution report of a number; the municipal and
    // school reports take the report's account selection.
    std::function<bool(Body, int number, reports::AccountSelection)> realEstateDistribution;
    std::function<bool(Body, int number)> perCapitaDistribution;
    std::function<bool(const QDate& start, const QDate& end)> realEstateAdjustments;
    std::function<bool(const QDate& start, const QDate& end)> perCapitaAdjustments;
};
SupportPrinters& supportPrinters();

struct SupportChoice {
    ReportKind kind = ReportKind::CountyRE;
    Month month;
    reports::AccountSelection accounts = reports::AccountSelection::All;
    QString municipalityKind;  // "Township", "Borough", "City": how the documents not printed are named
    bool distributions = false;
    bool adjustments = false;
};

// Prints the documents ticked, in order: the body's real-estate distribution
// reports (entries with amount 0 skipped), its per capita ones, the real-estate
// and the per capita adjustment reports of the month. Returns the documents
// that did not print, in words ("School RE distribution #3").
QStringList printSupportDocuments(const SupportChoice& choice, const Totals& totals);

} // namespace act169

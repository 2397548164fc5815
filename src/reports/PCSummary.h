#pragma once
// The per capita balance summary run, apart from its window: a page for each
// per capita tax column with a taxable billed total above zero, in the order
// county, municipality, school, every figure gathered before the first line
// is drawn. It draws its pages with the real-estate summary's page model and
// layout; only its page texts and two rules of its own differ.

#include "reports/SummaryPage.h"

#include <vector>

namespace summary {

// The duplicate as billed, non-taxable and added. A bill's number is its
// county number, or its school number when it has no county number.
BillSets readPCBillSets();

// The columns (index in the seven per capita columns) whose taxable billed
// total is above zero, in print order.
std::vector<int> perCapitaPages(const BillSets& bills);

// Every page of the per capita summary, in print order; the municipal pages
// are titled with the municipality's kind. Throws db::Error or MissingMaster.
std::vector<PageModel> gatherPerCapita(const QString& municipalKind);

} // namespace summary

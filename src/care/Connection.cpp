/*
 * Reports failure in two ways: opening returns false with its text in error, reading throws
 * db::Error, so the caption hook runs only after a successful read.
 */
#include "care/Connection.h"

#include "db/Db.h"

#include "db/TaxDatabase.h"

namespace care {

bool reopenConnection(QString* error)
{
    return db::openTaxDatabase(error);
}

TaxYearInfo readTaxYear()
{
    QString problem;
    const auto facts = db::readCountyFacts(&problem);
    if (!facts)
        throw db::Error(problem);
    return TaxYearInfo{facts->taxYear, facts->county};
}

TaxYearInfo refreshTaxYearCaption(const ShellHooks& hooks)
{
    TaxYearInfo info = readTaxYear();
    if (hooks.refreshTaxYearCaption)
        hooks.refreshTaxYearCaption(info);
    return info;
}

} // namespace care

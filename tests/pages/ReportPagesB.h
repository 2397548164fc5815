#pragma once
// The page cases of the collection reports: left for collection (real estate
// and per capita), the returns proofs, the per capita exoneration report and
// the Act 1 lists.

#include "pages/EveryPage.h"

namespace test::pages {

QStringList leftForCollectionCountyByBill(printing::RecordingSurface& s, Texts t);
QStringList leftForCollectionTownshipByName(printing::RecordingSurface& s, Texts t);
QStringList leftForCollectionSchool(printing::RecordingSurface& s, Texts t);
QStringList pcLeftForCollectionCounty(printing::RecordingSurface& s, Texts t);
QStringList pcLeftForCollectionSchoolByName(printing::RecordingSurface& s, Texts t);
QStringList reReturnsProof(printing::RecordingSurface& s, Texts t);
QStringList pcReturnsProof(printing::RecordingSurface& s, Texts t);
QStringList pcExonerationReport(printing::RecordingSurface& s, Texts t);
QStringList act1LatePayers(printing::RecordingSurface& s, Texts t);
QStringList act1ZeroAmounts(printing::RecordingSurface& s, Texts t);

} // namespace test::pages

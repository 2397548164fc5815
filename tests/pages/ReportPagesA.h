#pragma once
// Page cases of the receipts-for-deposit, distribution, refund and adjustment
// reports of both kinds, each on its real layout with the longest texts.

#include "pages/EveryPage.h"

namespace test::pages {

QStringList depositRE(printing::RecordingSurface& s, Texts t);
QStringList depositPC(printing::RecordingSurface& s, Texts t);

QStringList distributionRECounty(printing::RecordingSurface& s, Texts t);
QStringList distributionRETwp(printing::RecordingSurface& s, Texts t);
QStringList distributionRESchool(printing::RecordingSurface& s, Texts t);
QStringList distributionPCCounty(printing::RecordingSurface& s, Texts t);
QStringList distributionPCTwp(printing::RecordingSurface& s, Texts t);
QStringList distributionPCSchool(printing::RecordingSurface& s, Texts t);

QStringList distributedRefundsRE(printing::RecordingSurface& s, Texts t);
QStringList distributedRefundsPC(printing::RecordingSurface& s, Texts t);
QStringList paidRefundsRE(printing::RecordingSurface& s, Texts t);
QStringList paidRefundsPC(printing::RecordingSurface& s, Texts t);

QStringList adjustmentRE(printing::RecordingSurface& s, Texts t);
QStringList adjustmentPC(printing::RecordingSurface& s, Texts t);

} // namespace test::pages

#pragma once
// The page cases of the servicer error report, the Act 169 report, the
// balance summaries of both kinds and the integrity check's log.

#include "pages/EveryPage.h"

namespace test::pages {

QStringList mortgageErrorReport(printing::RecordingSurface& s, Texts t);
QStringList act169Municipal(printing::RecordingSurface& s, Texts t);
QStringList act169School(printing::RecordingSurface& s, Texts t);
QStringList reSummary(printing::RecordingSurface& s, Texts t);
QStringList pcSummary(printing::RecordingSurface& s, Texts t);
QStringList integrityLog(printing::RecordingSurface& s, Texts t);

} // namespace test::pages

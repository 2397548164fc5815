#pragma once
// The pages of the two returns proofs on any surface: the heading on every
// page, the lines of the listed bills (an entry never split over two pages),
// the report totals on a page of their own and, for real estate, the summary
// by taxing body. Real estate prints landscape with nine amount columns, per
// capita portrait with six; both right-align their amounts to W less whole
// thousands of twips, W being the printable width.

#include "platform/PageSurface.h"
#include "reports/ReturnsProof.h"

#include <QDate>

namespace reports::proof {

void drawREProof(printing::PageSurface& s, const REProof& proof, const QDate& today);
void drawPCProof(printing::PageSurface& s, const PCProof& proof, const QDate& today);

} // namespace reports::proof

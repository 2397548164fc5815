#pragma once
// Page cases of the Act 169 report's support copies: the month's
// distribution and adjustment reports each of its bodies prints, through the
// report windows to the built-in PDF printer, as the report prints them.

#include "pages/EveryPage.h"

namespace test::pages {

QStringList act169SupportCounty(Texts t);
QStringList act169SupportMunicipal(Texts t);
QStringList act169SupportSchool(Texts t);

} // namespace test::pages

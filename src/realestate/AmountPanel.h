#pragma once
// The amount panel of the taxpayer browser and of the amount display window:
// one line per tax of the county, the municipality and the school, a total
// per body and the grand total, in the discount, face or penalty amounts of a
// bill version. Which lines show, and under which captions, follows from the
// installation's rates and special taxes; where the two windows differ, the
// difference is a rule below. Hidden lines still count in the totals.

#include "core/Money.h"
#include "db/Db.h"
#include "taxbill/TaxColumns.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace taxbill {
class Installation;
}

namespace re {

// The lines, top to bottom as the browser lists them.
enum class PanelLine { County, C1Face, C2Face, CTotal, Twp, Spec1, Spec2, Spec3, Spec4, Spec5, TTotal, School, Sch1Face, STotal, CTTotal, Total };
inline constexpr int kPanelLines = 16;
inline constexpr int lineIndex(PanelLine l) { return static_cast<int>(l); }
// The line that shows a tax column (kTaxColumns order).
PanelLine lineOfColumn(int column);

// The controls' names without their prefix ("County" gives lblCounty and
// txtCounty; "SpecFace1" gives lblSpecFace1) and the captions as laid out.
QString lineName(PanelLine l);
QString laidOutCaption(PanelLine l);

// What decides the lines: the county and district Millfile rows, the
// installation's special taxes and its municipality.
struct PanelRates {
    double countySmr = 0, countyS1mr = 0;
    QString countyS1TaxName;
    double countyDebtMill = 0;        // the county's first Spectax row (0 without one)
    QString countyDebtName;
    double tmr = 0, smr = 0;          // the district's rates
    QString schoolS1TaxName;
    QString btFlag, twpboro;
    struct Special {
        QString name;
        double mill = 0;
    };
    std::vector<Special> specials;    // the district's Spectax rows in TaxKey order

    static PanelRates read(const taxbill::Installation& in);
};

// Where the browser and the amount window differ.
struct PanelRules {
    bool specialShownByMillage;   // a special line shows when its millage is not 0, else when its row exists
    bool properCaseNames;         // captions made from tax names are proper-cased
    int countyDebtNameWidth;      // the county debt name cut to this many characters (0: whole)
    bool cityForAnyOtherKind;     // a municipality neither "T" nor "B" is a "City:", else only "C" is
    bool countyTwpTotal;          // the panel has the County/Twp Total line
};
inline constexpr PanelRules kBrowserPanel{true, false, 0, true, false};
inline constexpr PanelRules kAmountWindowPanel{false, true, 10, false, true};

struct PanelLineSetup {
    bool shown = false;
    QString caption;
};
std::array<PanelLineSetup, kPanelLines> panelLines(const PanelRates& rates, const PanelRules& rules);

// A version's amounts of one period: the eleven tax columns (kTaxColumns
// order) and the totals, each amount counted to the cent as shown.
struct PanelAmounts {
    std::array<Money, taxbill::kTaxColumnCount> columns{};
    Money county, twp, school, countyTwp, grand;
    Money of(PanelLine l) const;
};
PanelAmounts panelAmounts(const db::Row& version, taxbill::Period period);

// An amount as the panels show it: "$###,###,###.00" (0 gives "$.00").
QString panelText(Money m);

} // namespace re

#pragma once
// What the mortgage window learns of the installation when it opens: the
// captions of the county's and the municipality's special taxes, the
// municipality's name and kind for the report heading, and the interim
// collector's number. Read once; a change counts from the next opening.

#include "intake/MortgageReportPage.h"

#include <QStringList>

namespace intake {

struct MortgageSetup {
    MortgageReportHeading heading;   // municipality (30 characters), kind, IntNo
    QString twpCaption;              // "Twp:" or "Boro:"
    QString c1Caption;               // the county special tax's caption; empty: not levied (hidden)
    QString c2Caption;               // the county debt tax's caption; empty: none (hidden)
    QStringList specialCaptions;     // the municipal special taxes, in TaxKey order, at most five
};

// Missing installation rows read as empty; the window then shows no captions
// and every record of a run finds no bill.
MortgageSetup loadMortgageSetup();

} // namespace intake

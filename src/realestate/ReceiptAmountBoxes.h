#pragma once
// The amounts frame of the real-estate receipt windows (void and reprint):
// a box for each of the eleven tax columns and the body totals. A window
// places the columns and captions them from the installation as it shows.

#include "core/Money.h"
#include "db/Db.h"

#include <array>

class QLabel;
class QLineEdit;
class QWidget;

namespace re {

struct REAmountBoxes {
    QLabel *lblCounty, *lblC1Face, *lblC2Face, *lblCTotal, *lblTwp, *lblTTotal, *lblTotal, *lblSchool, *lblSch1Face, *lblSTotal;
    QLineEdit *txtCounty, *txtC1Face, *txtC2Face, *txtCTotal, *txtTwp, *txtTTotal, *txtTotal, *txtSchool, *txtSch1Face, *txtSTotal;
    std::array<QLabel*, 6> lblSpecFace{};      // [1] to [5]
    std::array<QLineEdit*, 6> txtSpecFace{};   // [1] to [5]

    // Where the municipal and school columns start and where the totals
    // stand, in twips; the county column is the same in every window. The
    // county and school debt boxes and the special taxes start hidden.
    struct Places {
        int twpBoxLeft, schoolLabelLeft, schoolBoxLeft, totalTop, grandTop;
    };
    void buildAmountBoxes(QWidget* frame, const Places& at);
    // The receipt's columns and totals, each written by format.
    void showAmountBoxes(const db::Row& receipt, QString (*format)(Money));
};

} // namespace re

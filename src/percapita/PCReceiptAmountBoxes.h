#pragma once
// The amounts frame of the per capita receipt windows (void and reprint): a
// column a body, a box for each of the seven tax columns and the body
// totals, shown as the installation levies them.

#include "core/Money.h"
#include "db/Db.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace pc {

struct PCAmountBoxes {
    QLabel *lblTwp, *lblCPerCapita, *lblCOccuPation, *lblTPerCapita, *lblTPerCapita2, *lblTOccupation, *lblSPerCapita, *lblSOccupation;
    QLineEdit *txtCPerCapita, *txtCOccupation, *txtTPerCapita, *txtTPerCapita2, *txtTOccupation, *txtSPerCapita, *txtSOccupation;
    QLineEdit *txtCTotal, *txtTTotal, *txtSTotal, *txtTotal;

    // Where the municipal and school columns start and where the totals
    // stand, in twips; the county column is the same in every window.
    struct Places {
        int twpBoxLeft, schoolLabelLeft, schoolBoxLeft, totalTop, grandTop;
    };
    void buildAmountBoxes(QWidget* frame, const Places& at);
    // The county's boxes by its per capita and occupation rates (SPC, SMO),
    // the others by the district's; a hidden box is still filled and counted.
    void showLeviedBoxes(const db::Row& municipality);
    // The receipt's columns and totals, each written by format.
    void showAmountBoxes(const db::Row& receipt, QString (*format)(Money));
};

} // namespace pc

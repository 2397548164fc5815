#pragma once
// The bill-number box of the bill windows: what is typed goes in as
// capitals, and a star typed into an empty box opens the scanner and never
// stays there; a box that comes to hold a lone star (blanks aside) is emptied.

class QLineEdit;

namespace billing {

void makeBillBox(QLineEdit* box);

} // namespace billing

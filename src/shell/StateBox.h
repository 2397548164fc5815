#pragma once
// Every box where the collector types a state code: a list of the states that
// also takes typing, two letters at most. Letters go in as capitals; two
// letters that name a state of the list choose it, and the focus stays in the
// box until the collector leaves it (a window's own check on leaving still
// runs then). The list never completes a code from its first letter, so the
// second letter typed is the second letter of the code.

class QComboBox;

namespace shell {

void stateBox(QComboBox* box);

} // namespace shell

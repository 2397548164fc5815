#pragma once
// A one-line box never holds a line break or a tab, one rule for every box of
// the program (installed once on the application): what is pasted, dropped,
// inserted or put in by the program has each one as a blank (oneLineText),
// so that a City pasted as two lines is stored, printed and written to the
// other bodies' files on one line. The box's own typing rule (a money or
// digit box's) then judges the text as it will stand. A box the program
// padded with blanks takes what the collector types into it, however the
// focus came into the box, and the blanks the program put in never stand
// between typed characters: the padding gives way to the key.

namespace shell {

void installOneLineBoxes();

} // namespace shell

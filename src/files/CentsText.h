#pragma once
// An amount to the cent as the masks "#########0.00" (zeroWhole: a zero whole
// part writes "0") and "######.00" (it writes nothing) give it: the cents
// rounded half away from zero, the whole part never cut, a minus only before
// an amount that does not round to 0. The files of a whole duplicate write
// hundreds of thousands of amounts; the general mask reader is what the tests
// hold this to.

#include "core/Money.h"

#include <QString>

namespace files {

QString centsText(Money amount, bool zeroWhole);
// The same text added to the end of a line being built, without a text of its own.
void appendCentsText(QString& out, Money amount, bool zeroWhole);
// The most the text takes.
inline constexpr int kCentsTextRoom = 32;
// The same text in ASCII written at p, for a file in a one-byte code page;
// gives the place after it.
char* putCentsText(char* p, Money amount, bool zeroWhole);

} // namespace files

#pragma once
// Check digits for barcodes. Only the digits 0-9 of a text count; blanks,
// hyphens and letters are dropped first.

#include <QString>
#include <QVariant>

// The mod-10 check digit with weights 3 and 1 from the rightmost digit (the
// GS1 rule of UPC and EAN): "12345" gives 7.
int Mod10Digit(const QString& text);

// form 0: EncodeCode128C (form 0) of the digits followed by the check digit;
// form 1: the digits in groups of 5, 5, 5 and 4 separated by blanks, the check
//         digit closing the last group ("12345" gives "12345   7");
// form 2: the check digit as a number;
// any other form: an invalid QVariant.
QVariant Mod10CheckDigit(const QString& text, int form);

// The digits (an odd count gets a leading 0) as Code 128 set C with its check
// symbol.
// form 0: the characters a Code 128 barcode font draws: start (205), one
//         character per digit pair, the check character, stop (206) and a blank;
// form 1: the digits followed by the check value in decimal;
// form 2: the check value in decimal;
// any other form: "".
QString EncodeCode128C(const QString& text, int form);

#pragma once
// Barcode fonts do not exist here. Where a page writes a barcode text in one
// of the old barcode fonts, the surface draws the symbol that font would have
// drawn, in the same place and about the same size: Code 39 and POSTNET
// encoded by zint, the Intelligent Mail bar states drawn bar by bar.

#include <QRectF>
#include <QString>
#include <vector>

class QPainter;
class QColor;

namespace barcode {

enum class Font { None, Code39, Postnet, IntelligentMail };

// The barcode font a face name stands for (case-blind), or None.
Font fontOf(const QString& faceName);
// The face name as the old font reported it.
QString faceName(Font font);

// What a Code 39 text carries: the '*' start and stop characters and the '('
// the old font swallowed are not data, so "*(40" + receipt number + "*"
// carries "40" + the receipt number, which is what a scanner reads back.
QString code39Data(const QString& text);
// The digits of a POSTNET text ("/" frame characters and blanks dropped),
// its correction digit included.
QString postnetDigits(const QString& text);

// One symbol laid out in twips with its top-left corner at (0, 0).
struct Symbol {
    std::vector<QRectF> bars;
    QString caption;          // human-readable line under a Code 39 symbol
    QRectF captionRect;
    double captionPoints = 0;
    double width = 0;         // how far the text advances
    double lineHeight = 0;    // height of one line of the font
};

// Lays out a text printed in a barcode font at a size in points; dotTwips is
// one device dot in twips, to which the narrow bar of Code 39 is snapped.
// A text the symbology cannot encode gives a symbol without bars.
Symbol layout(Font font, const QString& text, double points, double dotTwips);

// Draws a laid-out symbol with its top-left corner at a point of a painter
// whose unit is the twip.
void paint(QPainter& painter, const Symbol& symbol, QPointF topLeft, const QColor& color);

} // namespace barcode

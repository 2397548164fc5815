#pragma once
// The windows are laid out in twips for the old 8-point sans-serif screen face;
// Liberation Sans at that size keeps captions inside the boxes drawn for them.
#include <QApplication>
#include <QFont>

namespace shell {
inline void applyProgramFont()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8);
    // The old face was a narrow bitmap font; a touch of tightening keeps the
    // longest captions inside the boxes the layouts give them.
    f.setLetterSpacing(QFont::PercentageSpacing, 95);
    QApplication::setFont(f);
}
}

/*
 * Paints the icon and the background in code, with no image files. Both pictures share the three
 * colours and the courthouse, which is measured in fractions of its side and so scales to either.
 * Later shapes cover earlier ones, so the order of drawing matters. The pixmaps need the
 * application object to exist first.
 */
#include "shell/Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace shell {
namespace {

const QColor kNavy(22, 45, 84);
const QColor kGold(201, 162, 74);
const QColor kCream(246, 240, 224);

// A courthouse front: pediment, four columns, steps. Drawn into a square of side s at origin.
void drawCourthouse(QPainter& p, qreal s, const QColor& ink)
{
    // The caller's pen and brush come back at the restore.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    QPainterPath roof;
    roof.moveTo(s * 0.12, s * 0.36);
    roof.lineTo(s * 0.50, s * 0.12);
    roof.lineTo(s * 0.88, s * 0.36);
    roof.closeSubpath();
    p.drawPath(roof);
    p.drawRect(QRectF(s * 0.14, s * 0.38, s * 0.72, s * 0.05));
    // Left edges fall at 0.20, 0.37, 0.54 and 0.71 of the side; the last column ends at 0.79,
    // under the roof.
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(s * (0.20 + i * 0.17), s * 0.46, s * 0.08, s * 0.28));
    p.drawRect(QRectF(s * 0.14, s * 0.76, s * 0.72, s * 0.04));
    p.drawRect(QRectF(s * 0.10, s * 0.82, s * 0.80, s * 0.05));
    p.restore();
}

} // namespace

QPixmap programIconPixmap(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kGold, size / 16.0));
    p.setBrush(kNavy);
    // Half the outline's width: the pen straddles the path, so this inset keeps it inside the
    // pixmap. At size 32 the pen is 2 wide and the inset 1.
    const qreal m = size / 32.0;
    p.drawRoundedRect(QRectF(m, m, size - 2 * m, size - 2 * m), size / 6.0, size / 6.0);
    drawCourthouse(p, size, kCream);
    return pm;
}

QIcon programIcon()
{
    QIcon icon;
    for (int s : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(programIconPixmap(s));
    return icon;
}

QPixmap backgroundPicture(const QSize& size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal w = size.width(), h = size.height();

    // This opaque fill must come first, as a new pixmap's contents are undefined.
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(38, 66, 112));
    sky.setColorAt(1.0, QColor(12, 26, 52));
    p.fillRect(pm.rect(), sky);

    // Soft light behind the seal.
    const QPointF centre(w / 2, h * 0.44);
    // The shorter side sets the radius, so the seal stays round: 1024 x 768 gives about 215.
    const qreal r = std::min(w, h) * 0.28;
    QRadialGradient glow(centre, r * 1.8);
    glow.setColorAt(0.0, QColor(255, 255, 255, 40));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(pm.rect(), glow);

    // The seal: gold rings around a navy disc with the courthouse.
    p.setPen(QPen(kGold, r * 0.05));
    p.setBrush(kNavy);
    p.drawEllipse(centre, r, r);
    p.setPen(QPen(kGold, r * 0.015));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, r * 0.86, r * 0.86);
    // Twenty-four dots 15 degrees apart make the full circle, midway between the rings at 0.86 and
    // 1.
    for (int i = 0; i < 24; ++i) {
        p.save();
        p.translate(centre);
        p.rotate(i * 15.0);
        p.setBrush(kGold);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(0, -r * 0.93), r * 0.018, r * 0.018);
        p.restore();
    }
    p.save();
    const qreal s = r * 1.1;
    // The courthouse is drawn from its top left corner, so half its side is taken off to centre
    // it.
    p.translate(centre.x() - s / 2, centre.y() - s / 2 - r * 0.02);
    drawCourthouse(p, s, kCream);
    p.restore();

    // The name under the seal.
    QFont title(QStringLiteral("Liberation Serif"));
    title.setPixelSize(int(h * 0.062));
    title.setBold(true);
    title.setLetterSpacing(QFont::PercentageSpacing, 108);
    p.setFont(title);
    p.setPen(kCream);
    // At 768 high this box runs from about 579 to 648, just below the seal.
    const QRectF nameBox(0, centre.y() + r * 1.12, w, h * 0.09);
    p.drawText(nameBox, Qt::AlignCenter, QStringLiteral("QUARNE COUNTY"));
    QFont sub(QStringLiteral("Liberation Serif"));
    sub.setPixelSize(int(h * 0.036));
    sub.setItalic(true);
    p.setFont(sub);
    p.setPen(kGold);
    p.drawText(QRectF(0, nameBox.bottom(), w, h * 0.06), Qt::AlignCenter, QStringLiteral("Tax Collector"));
    return pm;
}

} // namespace shell

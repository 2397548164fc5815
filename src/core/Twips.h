#pragma once
// Screen positions are given in twips; 15 twips make a pixel at 96 dpi.
#include <QRect>

namespace twips {
constexpr int kPerPixel = 15;
constexpr int toPixels(int t) { return (t + (t >= 0 ? kPerPixel / 2 : -kPerPixel / 2)) / kPerPixel; }
constexpr int fromPixels(int px) { return px * kPerPixel; }
inline QRect rect(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}
}

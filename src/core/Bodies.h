#pragma once
// The three taxing bodies of a bill and the two billing time frames.
#include <QString>
#include <array>

enum class Body { County, Twp, School };
enum class TimeFrame { Early, Late };
enum class TaxKind { RealEstate, PerCapita };

inline constexpr std::array<Body, 3> kBodies{Body::County, Body::Twp, Body::School};

// 'C', 'T' or 'S': the first letter of a body's columns and its CTS code.
inline QChar bodyLetter(Body b) { return b == Body::County ? 'C' : b == Body::Twp ? 'T' : 'S'; }
inline QString payFlagColumn(Body b) { return QString(bodyLetter(b)) + QStringLiteral("PayFlag"); }
// Pay1Flag..Pay3Flag for the early billing, LatePay1Flag..LatePay3Flag for the late one.
inline QString installmentFlagColumn(TimeFrame f, int n)
{
    return (f == TimeFrame::Late ? QStringLiteral("LatePay%1Flag") : QStringLiteral("Pay%1Flag")).arg(n);
}
// 'E' or 'L' in Millfile's BillCounty, BillTwp and BillSchool.
inline TimeFrame timeFrameFromCode(const QString& code) { return code.trimmed().toUpper() == "L" ? TimeFrame::Late : TimeFrame::Early; }
inline QString billingFrameColumn(Body b) { return b == Body::County ? "BillCounty" : b == Body::Twp ? "BillTwp" : "BillSchool"; }

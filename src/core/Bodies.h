#pragma once
// The three taxing bodies of a bill and the two billing time frames.
#include <QString>
#include <QStringList>
#include <array>

enum class Body { County, Twp, School };
enum class TimeFrame { Early, Late };
enum class TaxKind { RealEstate, PerCapita };

inline constexpr int kBodyCount = 3;
inline constexpr std::array<Body, kBodyCount> kBodies{Body::County, Body::Twp, Body::School};

// 'C', 'T' or 'S': the first letter of a body's columns and its CTS code.
inline QChar bodyLetter(Body b) { return b == Body::County ? 'C' : b == Body::Twp ? 'T' : 'S'; }
// The flag names are asked for on every bill of a file of the whole
// duplicate: each is made once and handed out shared.
inline QString payFlagColumn(Body b)
{
    static const std::array<QString, kBodyCount> names{QStringLiteral("CPayFlag"), QStringLiteral("TPayFlag"),
                                                       QStringLiteral("SPayFlag")};
    return names[b == Body::County ? 0 : b == Body::Twp ? 1 : 2];
}
// Pay1Flag..Pay3Flag for the early billing, LatePay1Flag..LatePay3Flag for the late one.
inline QString installmentFlagColumn(TimeFrame f, int n)
{
    static const std::array<QString, 6> names{QStringLiteral("Pay1Flag"),     QStringLiteral("Pay2Flag"),     QStringLiteral("Pay3Flag"),
                                              QStringLiteral("LatePay1Flag"), QStringLiteral("LatePay2Flag"), QStringLiteral("LatePay3Flag")};
    if (n < 1 || n > 3)
        return (f == TimeFrame::Late ? QStringLiteral("LatePay%1Flag") : QStringLiteral("Pay%1Flag")).arg(n);
    return names[(f == TimeFrame::Late ? 3 : 0) + n - 1];
}
// Every flag of what a bill has paid: each body's, then each installment's of
// both billings, in the order the whole-duplicate runs read them.
inline QStringList payFlagColumns()
{
    QStringList columns;
    for (Body b : kBodies)
        columns << payFlagColumn(b);
    for (TimeFrame f : {TimeFrame::Early, TimeFrame::Late})
        for (int n = 1; n <= 3; ++n)
            columns << installmentFlagColumn(f, n);
    return columns;
}
// 'E' or 'L' in Millfile's BillCounty, BillTwp and BillSchool.
inline TimeFrame timeFrameFromCode(const QString& code) { return code.trimmed().toUpper() == "L" ? TimeFrame::Late : TimeFrame::Early; }
inline QString billingFrameColumn(Body b) { return b == Body::County ? "BillCounty" : b == Body::Twp ? "BillTwp" : "BillSchool"; }

#pragma once
// The eleven real-estate tax columns, the body each belongs to, and the
// column that holds an amount in each period.

#include "core/Bodies.h"
#include "core/Money.h"

#include <QString>
#include <array>

namespace taxbill {

enum class Period { Discount, Face, Penalty };

struct TaxColumn {
    const char* face;   // the face column: County, C1Face, ...
    Body body;
};

// County, C1Face, C2Face, Twp, S1Face..S5Face, School, Sch1Face.
inline constexpr int kTaxColumnCount = 11;

inline constexpr std::array<TaxColumn, kTaxColumnCount> kTaxColumns{{
    {"County", Body::County}, {"C1Face", Body::County}, {"C2Face", Body::County},
    {"Twp", Body::Twp}, {"S1Face", Body::Twp}, {"S2Face", Body::Twp}, {"S3Face", Body::Twp},
    {"S4Face", Body::Twp}, {"S5Face", Body::Twp},
    {"School", Body::School}, {"Sch1Face", Body::School},
}};

// Index range of a body's columns in kTaxColumns.
inline int firstColumn(Body b) { return b == Body::County ? 0 : b == Body::Twp ? 3 : 9; }
inline int columnCount(Body b) { return b == Body::County ? 3 : b == Body::Twp ? 6 : 2; }
inline int bodyIndex(Body b) { return b == Body::County ? 0 : b == Body::Twp ? 1 : 2; }

inline QString discountColumn(const char* face) { return QStringLiteral("D") + QLatin1String(face); }
inline QString penaltyColumn(const char* face) { return QStringLiteral("P") + QLatin1String(face); }
// The bill-table column that holds the whole amount due in a period.
inline QString periodColumn(const char* face, Period p)
{
    return p == Period::Discount ? discountColumn(face) : p == Period::Penalty ? penaltyColumn(face) : QString(QLatin1String(face));
}

inline QChar periodLetter(Period p) { return p == Period::Discount ? 'D' : p == Period::Penalty ? 'P' : 'F'; }
inline QString periodCaption(Period p)
{
    return p == Period::Discount ? QStringLiteral("DISCOUNT") : p == Period::Penalty ? QStringLiteral("PENALTY") : QStringLiteral("FACE");
}

// The totals of the three bodies over amounts given per tax column (in
// kTaxColumns order): the county's three columns, the municipality's six,
// the school's two.
struct BodyTotals {
    Money county, twp, school;
    Money of(Body b) const { return b == Body::County ? county : b == Body::Twp ? twp : school; }
    Money grand() const { return county + twp + school; }
};
inline BodyTotals bodyTotals(const std::array<Money, kTaxColumnCount>& columns)
{
    BodyTotals t;
    for (int c = 0; c < kTaxColumnCount; ++c)
        (kTaxColumns[c].body == Body::County ? t.county : kTaxColumns[c].body == Body::Twp ? t.twp : t.school) += columns[c];
    return t;
}

inline int frameIndex(TimeFrame f) { return f == TimeFrame::Early ? 0 : 1; }

} // namespace taxbill

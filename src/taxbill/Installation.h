#pragma once
// What the payment window learns about the installation when it opens: its
// district, the county and district Millfile rows, the special taxes and the
// municipality. Read when the window opens, and again before the next bill
// lookup after a millage window saved a change.

#include "core/Bodies.h"
#include "core/Money.h"
#include "db/Db.h"
#include "taxbill/TaxColumns.h"

#include <QStringList>
#include <array>
#include <optional>

namespace taxbill {

// The amount fields of the payment window, in tax-column order.
enum class AmountField { County, C1Face, C2Face, Twp, Spec1, Spec2, Spec3, Spec4, Spec5, School, Sch1Face };

struct FieldSetup {
    bool shown = false;
    QString label;        // the caption of its label
};

struct PeriodDates {
    QDate lastDiscount;
    QDate firstPenalty;
    // The face period between them, as a bill prints it.
    QDate firstFace{};
    QDate lastFace{};
};

// The installation's tbl_Twpboro row (the District and Ward of tbl_District)
// and its Millfile rows, read by windows that open without the whole
// Installation; an empty row where one is missing.
db::Row installationMunicipality();
db::Row countyMillfileRow();
db::Row districtMillfileRow(const db::Row& municipality);

class Installation {
public:
    // Reads the rows; nullopt (with the reason) when one of them is missing.
    static std::optional<Installation> load(QString* missing = nullptr);
    // The same for a window that needs them: the user is told what is missing
    // (or why the rows could not be read) under the window's title.
    static std::optional<Installation> loadForWindow(const QString& title);

    QString district() const { return m_district.text("District"); }
    QString ward() const { return m_district.text("Ward"); }
    const db::Row& districtRow() const { return m_district; }
    const db::Row& millfile() const { return m_millfile; }   // the district's Millfile row
    const db::Row& countyMillfile() const { return m_countyMill; }
    const db::Row& twpboro() const { return m_twpboro; }
    const QStringList& states() const { return m_states; }

    // The amount field's visibility and label, as set up at load.
    const FieldSetup& field(AmountField f) const { return m_fields[static_cast<int>(f)]; }
    // A body is taxed when one of its fields is shown: its period caption,
    // total and tick box are shown, and it starts ticked.
    bool taxed(Body b) const { return m_taxed[bodyIndex(b)]; }

    TimeFrame frame(Body b) const { return m_frames[bodyIndex(b)]; }
    // Last discount day and first penalty day of the body's billing time frame.
    PeriodDates calendar(Body b) const;
    // Installment due date and the installment-1 penalty permission of a panel.
    QDate installmentDue(TimeFrame f, int n) const;
    bool installment1TakesPenalty(TimeFrame f) const;
    Money tolerance() const { return m_millfile.money("Tolerance"); }

    // The school bills have gone out: the bill number box starts on "School Bill #".
    bool schoolBillsOut(const QDate& today) const;

    bool streetLightDistrict() const { return district().trimmed() == QStringLiteral("39"); }

private:
    db::Row m_district, m_countyMill, m_millfile, m_twpboro;
    QStringList m_states;
    std::array<FieldSetup, kTaxColumnCount> m_fields;
    std::array<bool, kBodyCount> m_taxed{};
    std::array<TimeFrame, kBodyCount> m_frames{TimeFrame::Early, TimeFrame::Early, TimeFrame::Early};
};

} // namespace taxbill

/*
 * Reads the installation's settings from the database once and answers questions about captions,
 * taxed bodies, billing frames and dates from the rows it keeps. The district row comes first,
 * since its district and ward are the keys for the municipality's own rows. Each body's time frame
 * then decides whether the early or the late set of Millfile columns applies. Windows go through
 * loadForWindow, which reports a failure to the user, while the free functions fetch single rows
 * and give an empty row when there is none.
 */
#include "taxbill/Installation.h"

#include "platform/Messages.h"

namespace taxbill {

// A hidden field, or one given no label, keeps the caption it already has, so the defaults must be
// filled in before the first call.
static void setField(std::array<FieldSetup, kTaxColumnCount>& fields, AmountField f, bool shown, const QString& label = {})
{
    FieldSetup& s = fields[static_cast<int>(f)];
    s.shown = shown;
    if (shown && !label.isEmpty())
        s.label = label;
}

// A missing row gives nullopt and its name in missing, which may be null. A database error is not
// caught here but passes to the caller as an exception.
std::optional<Installation> Installation::load(QString* missing)
{
    auto fail = [&](const char* what) -> std::optional<Installation> {
        if (missing)
            *missing = QLatin1String(what);
        return std::nullopt;
    };
    Installation in;
    auto district = db::selectOne(QStringLiteral("SELECT * FROM tbl_District"));
    if (!district)
        return fail("tbl_District");
    in.m_district = *district;
    const QString d = in.district(), w = in.ward();

    auto county = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = '00' AND Ward = '0'"));
    if (!county)
        return fail("Millfile county row");
    in.m_countyMill = *county;
    auto mill = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ?"), {d, w});
    if (!mill)
        return fail("Millfile district row");
    in.m_millfile = *mill;
    auto twp = db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"), {d, w});
    if (!twp)
        return fail("tbl_Twpboro");
    in.m_twpboro = *twp;

    // Needs m_millfile, so it must stay after the district row is read; calendar relies on these
    // frames.
    for (int i = 0; i < kBodyCount; ++i)
        in.m_frames[i] = timeFrameFromCode(in.m_millfile.text(billingFrameColumn(kBodies[i])));

    // Default captions, replaced by the installation's tax names below.
    const char* defaults[] = {"County:", "Library:", "County Debt:", "Twp/Boro:", "Special 1:", "Special 2:",
                              "Special 3:", "Special 4:", "Special 5:", "School:", "School Debt:"};
    for (int i = 0; i < kTaxColumnCount; ++i)
        in.m_fields[i].label = QLatin1String(defaults[i]);

    // County: its millage, its library tax and the county special (debt) tax.
    setField(in.m_fields, AmountField::County, in.m_countyMill.number("SMR") != 0);
    // The library tax is the county row's special tax 1, so its caption is the county row's name for it.
    setField(in.m_fields, AmountField::C1Face, in.m_countyMill.number("S1MR") != 0,
             in.m_countyMill.text("S1TaxName").trimmed() + ':');
    // Only the first row by TaxKey is used for the county; without a row the millage counts as 0
    // and the field stays hidden.
    const auto countySpecial = db::selectOne(QStringLiteral("SELECT * FROM Spectax WHERE District = '00' AND Ward = '0' ORDER BY TaxKey"));
    const double countySpecialMill = countySpecial ? countySpecial->number("Mill") : 0.0;
    setField(in.m_fields, AmountField::C2Face, countySpecialMill != 0,
             countySpecial ? countySpecial->text("Desc1").left(10).trimmed() + ':' : QString());
    in.m_taxed[0] = in.field(AmountField::County).shown || in.field(AmountField::C1Face).shown || in.field(AmountField::C2Face).shown;

    // Municipality: its kind names the millage field; up to five special taxes.
    const QString bt = in.m_twpboro.text("BTFlag").trimmed();
    const QString twpLabel = bt == "T" ? "Township:" : bt == "B" ? "Borough:" : bt == "C" ? "City:" : "Twp/Boro:";
    // Set directly rather than through setField, so that the caption fits the kind of municipality
    // even when the millage field is hidden.
    in.m_fields[static_cast<int>(AmountField::Twp)].label = twpLabel;
    setField(in.m_fields, AmountField::Twp, in.m_millfile.number("TMR") != 0);
    bool anySpecialMill = false;
    const auto specials = db::select(QStringLiteral("SELECT * FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"), {d, w});
    // The TaxKey order decides the slot: the third row fills the third special field. Rows after
    // the fifth are ignored. The cast relies on the five special fields following each other in
    // AmountField.
    for (int k = 0; k < 5 && k < static_cast<int>(specials.size()); ++k) {
        setField(in.m_fields, static_cast<AmountField>(static_cast<int>(AmountField::Spec1) + k), true,
                 specials[k].text("ShortDesc1").trimmed() + ':');
        anySpecialMill = anySpecialMill || specials[k].number("Mill") != 0;
    }
    // Special fields are shown even at a millage of 0, so being shown is no proof of being taxed.
    // Unlike the county and school, the municipality is therefore judged by its millages.
    in.m_taxed[1] = in.m_millfile.number("TMR") != 0 || anySpecialMill;

    // School: its millage and its debt tax, named by the district row.
    setField(in.m_fields, AmountField::School, in.m_millfile.number("SMR") != 0);
    const QString schoolDebt = in.m_millfile.text("S1TaxName").trimmed();
    // The debt tax is shown when the district row names it; its millage plays no part.
    setField(in.m_fields, AmountField::Sch1Face, !schoolDebt.isEmpty(), schoolDebt + ':');
    in.m_taxed[2] = in.field(AmountField::School).shown || in.field(AmountField::Sch1Face).shown;

    for (const db::Row& r : db::select(QStringLiteral("SELECT State FROM tbl_States")))
        in.m_states << r.text("State");
    return in;
}

db::Row installationMunicipality()
{
    return db::selectOne(QStringLiteral("SELECT t.* FROM tbl_Twpboro t JOIN tbl_District d ON d.District = t.District AND d.Ward = t.Ward"))
        .value_or(db::Row());
}

db::Row countyMillfileRow()
{
    return db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = '00' AND Ward = '0'")).value_or(db::Row());
}

// Takes district and ward from the row passed in, such as the one installationMunicipality
// returns.
db::Row districtMillfileRow(const db::Row& municipality)
{
    return db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ?"),
                         {municipality.text("District"), municipality.text("Ward")})
        .value_or(db::Row());
}

// The user has already been told when this returns nullopt, so a caller need not show a message of
// its own.
std::optional<Installation> Installation::loadForWindow(const QString& title)
{
    QString missing;
    try {
        if (auto in = load(&missing))
            return in;
    } catch (const db::Error& e) {
        ui::msg(QStringLiteral("The installation's settings could not be read: %1").arg(e.message()), ui::Buttons::Ok,
                ui::Icon::Critical, title);
        return std::nullopt;
    }
    ui::msg(QStringLiteral("The installation's settings could not be read: the %1 row is missing.").arg(missing),
            ui::Buttons::Ok, ui::Icon::Critical, title);
    return std::nullopt;
}

// The values must keep the member order of PeriodDates: last discount day, first penalty day,
// first face day, last face day. interimDates fills the struct in the same order.
PeriodDates Installation::calendar(Body b) const
{
    const bool late = frame(b) == TimeFrame::Late;
    return {m_millfile.date(late ? "LateDiscDate" : "DiscDate"), m_millfile.date(late ? "LatePenDate" : "PenDate"),
            m_millfile.date(late ? "LateFaceDate1" : "FaceDate1"), m_millfile.date(late ? "LateFaceDate2" : "FaceDate2")};
}

// n counts from 1, unlike the 0-based nextDue of a panel: the late frame with n = 2 reads
// LatePayment2Date.
QDate Installation::installmentDue(TimeFrame f, int n) const
{
    return m_millfile.date((f == TimeFrame::Late ? QStringLiteral("LatePayment%1Date") : QStringLiteral("Payment%1Date")).arg(n));
}

bool Installation::installment1TakesPenalty(TimeFrame f) const
{
    // Only N switches the penalty off; a blank or any other text leaves it on.
    return m_millfile.text(f == TimeFrame::Late ? "LatePayment1Penalty" : "Payment1Penalty").trimmed().toUpper() != QStringLiteral("N");
}

bool Installation::schoolBillsOut(const QDate& today) const
{
    const QDate mailed = m_millfile.date("LateMailDate");
    // 1 January 1900 counts as no date entered. On the mailing day itself the bills are already
    // out.
    return mailed.isValid() && mailed != QDate(1900, 1, 1) && mailed <= today;
}

} // namespace taxbill

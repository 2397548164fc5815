#include "billing/MailingLabels.h"

#include "billing/PagePlacing.h"
#include "platform/PageSurface.h"

#include <algorithm>

namespace billing {

namespace {
// A line of a label ends where the label does: a 3-up label is 2 5/8 inches
// wide (3780 twips), and its text starts a little inside it and keeps a
// blank from its right edge, so a name or an address line as long as its box
// takes never runs onto the next label or off the sheet.
constexpr double kLabelTextWidth = 3500;

int slot(Body b) { return b == Body::County ? 0 : b == Body::Twp ? 1 : 2; }
} // namespace

const LabelPolicy& perCapitaLabels()
{
    static const LabelPolicy p{TaxKind::PerCapita, 2, false,
                               {QStringList{"CPerCapita", "COccupation"}, QStringList{"TPerCapita", "TPerCapita2", "TOccupation"},
                                QStringList{"SPerCapita", "SOccupation"}},
                               false};
    return p;
}

const LabelPolicy& realEstateLabels()
{
    static const LabelPolicy p{TaxKind::RealEstate, 1, true,
                               {QStringList{"County", "C1Face", "C2Face"},
                                QStringList{"Twp", "S1Face", "S2Face", "S3Face", "S4Face", "S5Face"},
                                QStringList{"School", "Sch1Face"}},
                               true};
    return p;
}

LabelPlace labelPlace(std::int32_t position)
{
    static const double lefts[3] = {100, 4050, 8000};
    const std::int32_t onSheet = position % 30;
    return {position / 30, lefts[onSheet % 3], 600.0 + 1450.0 * (onSheet / 3)};
}

Money labelUnpaidTotal(const LabelPolicy& policy, const db::Row& master, const db::Row& version,
                       const std::array<TimeFrame, kBodyCount>& frames)
{
    Money total;
    for (Body b : kBodies) {
        const TimeFrame frame = frames[slot(b)];
        const QString flag = master.text(payFlagColumn(b)).trimmed().toUpper();
        if (flag.isEmpty()) {
            Money faces;
            for (const QString& column : policy.faces[slot(b)])
                faces += version.money(column);
            if (faces > Money())
                total += faces;
        } else if (policy.installments && db::isBodyUnpaid(master, b, frame)) {
            const QString prefix = frame == TimeFrame::Late ? QStringLiteral("Late") : QString();
            for (int n = 1; n <= 3; ++n)
                if (master.text(installmentFlagColumn(frame, n)).trimmed().isEmpty())
                    total += version.money(prefix + QStringLiteral("Payment%1").arg(n));
        }
    }
    return total;
}

QString labelSelection(const LabelPolicy& policy, const LabelRunOptions& o, const std::array<TimeFrame, kBodyCount>& frames)
{
    QStringList where{QStringLiteral("BillNo >= ?")};
    if (!o.exempts)
        where << QStringLiteral("Exempt NOT IN ('E', 'N')");
    if (o.unpaidOnly) {
        QStringList unpaid;
        for (Body b : kBodies)
            unpaid << (policy.installments ? db::unpaidCondition(b, frames[slot(b)])
                                           : QStringLiteral("trim(coalesce(%1, '')) = ''").arg(payFlagColumn(b)));
        where << QLatin1Char('(') + unpaid.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    return QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY BillNo, SCBillNo, Control").arg(db::masterTable(policy.kind), where.join(QStringLiteral(" AND ")));
}

namespace {

// The positions of a run: each step moves to the next label's place,
// ending the sheet after its thirtieth.
class LabelSheets {
public:
    explicit LabelSheets(printing::PageSurface& s) : s(s) {}
    double next()
    {
        if (m_count > 0 && m_count % 30 == 0)
            s.newPage();
        const LabelPlace p = labelPlace(m_count++);
        s.setCurrentY(p.top);
        return p.left;
    }
    void skip()
    {
        next();
        s.startPage();
    }

private:
    printing::PageSurface& s;
    std::int32_t m_count = 0;
};

void printLabel(printing::PageSurface& s, double left, const LabelPolicy& policy, const db::Row& a)
{
    const double end = std::min(left + kLabelTextWidth, s.scaleWidth());
    for (int i = 0; i < policy.leadingBlankLines; ++i)
        s.printLine();
    printCutAt(s, left, end, a.text("Name"));
    int missing = 0;
    QStringList lines;
    if (policy.coOwnerLine)
        lines << QStringLiteral("CoOwner");
    lines << QStringLiteral("Addr1") << QStringLiteral("Addr2");
    for (const QString& column : lines) {
        if (isBlank(a.text(column)))
            ++missing;
        else
            printCutAt(s, left, end, a.text(column));
    }
    printCutAt(s, left, end,
               printing::CityLine{rightTrimmed(a.text("City")), QStringLiteral(", ") + a.text("State") + QStringLiteral(".  ") + a.text("ZipCode"),
                                  QLatin1Char(' ') + a.text("ZipCode2")});
    for (int i = 0; i < missing; ++i)
        s.printLine();
}

} // namespace

LabelRunResult runLabels(printing::PageSurface& s, const LabelPolicy& policy, const LabelRunOptions& o,
                         const std::function<void(std::int32_t)>& progress)
{
    LabelRunResult result;
    std::array<TimeFrame, kBodyCount> frames{TimeFrame::Early, TimeFrame::Early, TimeFrame::Late};
    if (policy.installments) {
        const auto mill = db::selectOne(QStringLiteral("SELECT m.* FROM Millfile m JOIN tbl_District d "
                                                       "ON d.District = m.District AND d.Ward = m.Ward"));
        for (Body b : kBodies)
            frames[slot(b)] =
                timeFrameFromCode(mill ? mill->text(billingFrameColumn(b)) : QString());
    }
    const std::vector<db::Row> bills = db::select(labelSelection(policy, o, frames), {o.startBill});

    setFont(s, 9);
    LabelSheets sheets(s);
    for (std::int64_t k = 1; k < o.startLabel; ++k)
        sheets.skip();
    for (const db::Row& master : bills) {
        const db::CurrentRow address = db::currentAddress(policy.kind, master);
        const db::CurrentRow version = address.ok() ? db::currentBillVersion(policy.kind, master) : db::CurrentRow{};
        if (!address.ok() || !version.ok()) {
            result.outcome = LabelOutcome::Integrity;
            result.error = address.ok() ? version.error : address.error;
            result.bill = master;
            return result;
        }
        if (o.unpaidOnly && labelUnpaidTotal(policy, master, *version.row, frames) <= Money())
            continue;
        ++result.printed;
        if (progress)
            progress(result.printed);
        printLabel(s, sheets.next(), policy, *address.row);
        if (result.printed >= o.labels)
            break;
    }
    return result;
}

} // namespace billing

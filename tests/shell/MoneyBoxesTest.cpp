// Every box the collector types money, a rate or whole dollars into, in every
// window, in one table: no fraction of a cent can be typed (an assessment
// takes its point and cents as typed, for its window to refuse in words,
// never as more dollars), nor more whole digits than $999,999,999.99 holds,
// nor more than a rate's three whole digits and six decimals, whatever value
// the box was loaded with: a loaded value of more than two decimals is shown
// in whole cents, as it is stored. No box takes a sign but an adjustment of
// an assessment. A comma out of its place stays as typed ("1,5" is never
// turned into "15"), for the window to refuse in words. What is stored from
// such a box, and the refusal of one that cannot be held, are tested with
// each window.
#include "app/Windows.h"
#include "shell/TypingLimit.h"
#include "shell/frmTaxCollector.h"
#include "support/EveryWindow.h"
#include "support/RegisteredWindows.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <algorithm>

namespace {

// Cents and WholeDollars take no sign.
enum class Holds { Cents, WholeDollars, SignedWholeDollars, Rate };

struct MoneyBox {
    const char* window;
    const char* box;
    Holds holds;
};

const MoneyBox kMoneyBoxes[] = {
    {"frmRERefund", "txtRefund", Holds::Cents},
    {"frmPCRefund", "txtRefund", Holds::Cents},

    {"frmREAdjustTaxBill", "txtCounty", Holds::Cents},
    {"frmREAdjustTaxBill", "txtC1Face", Holds::Cents},
    {"frmREAdjustTaxBill", "txtC2Face", Holds::Cents},
    {"frmREAdjustTaxBill", "txtTwp", Holds::Cents},
    {"frmREAdjustTaxBill", "txtSpecFace1", Holds::Cents},
    {"frmREAdjustTaxBill", "txtSpecFace2", Holds::Cents},
    {"frmREAdjustTaxBill", "txtSpecFace3", Holds::Cents},
    {"frmREAdjustTaxBill", "txtSpecFace4", Holds::Cents},
    {"frmREAdjustTaxBill", "txtSpecFace5", Holds::Cents},
    {"frmREAdjustTaxBill", "txtSchool", Holds::Cents},
    {"frmREAdjustTaxBill", "txtSch1Face", Holds::Cents},
    {"frmREAdjustTaxBill", "txtPayment1", Holds::Cents},
    {"frmREAdjustTaxBill", "txtPayment2", Holds::Cents},
    {"frmREAdjustTaxBill", "txtPayment3", Holds::Cents},
    {"frmREAdjustTaxBill", "txtLatePayment1", Holds::Cents},
    {"frmREAdjustTaxBill", "txtLatePayment2", Holds::Cents},
    {"frmREAdjustTaxBill", "txtLatePayment3", Holds::Cents},
    {"frmREAdjustTaxBill", "txtExcFace", Holds::Cents},
    {"frmREAdjustTaxBill", "txtLateExcFace", Holds::Cents},
    {"frmREAdjustTaxBill", "txtAssLand", Holds::WholeDollars},
    {"frmREAdjustTaxBill", "txtAssImpr", Holds::WholeDollars},
    {"frmREAdjustTaxBill", "txtAdjLand", Holds::SignedWholeDollars},
    {"frmREAdjustTaxBill", "txtAdjImpr", Holds::SignedWholeDollars},
    {"frmREAdjustTaxBill", "txtHSExclusion", Holds::WholeDollars},
    {"frmREAdjustTaxBill", "txtFSExclusion", Holds::WholeDollars},
    {"frmREAdjustTaxBill", "txtLateHSExclusion", Holds::WholeDollars},
    {"frmREAdjustTaxBill", "txtLateFSExclusion", Holds::WholeDollars},

    {"frmPCAdjustTaxBill", "txtCPerCapita", Holds::Cents},
    {"frmPCAdjustTaxBill", "txtCOccupation", Holds::Cents},
    {"frmPCAdjustTaxBill", "txtTPerCapita", Holds::Cents},
    {"frmPCAdjustTaxBill", "txtTPerCapita2", Holds::Cents},
    {"frmPCAdjustTaxBill", "txtTOccupation", Holds::Cents},
    {"frmPCAdjustTaxBill", "txtSPerCapita", Holds::Cents},
    {"frmPCAdjustTaxBill", "txtSOccupation", Holds::Cents},

    {"frmMaintainMillagesTownship", "txtTPC", Holds::Cents},
    {"frmMaintainMillagesTownship", "txtTMO", Holds::Cents},
    {"frmMaintainMillagesTownship", "txtTolerance", Holds::Cents},
    {"frmMaintainMillagesTownship", "txtCertFee", Holds::Cents},
    {"frmMaintainMillagesCounty", "txtCPC", Holds::Cents},
    {"frmMaintainMillagesCounty", "txtCMO", Holds::Cents},
    {"frmMaintainMillagesSchool", "txtSPC", Holds::Cents},
    {"frmMaintainMillagesSchool", "txtSMO", Holds::Cents},

    {"frmMaintainMillagesTownship", "txtTMR", Holds::Rate},
    {"frmMaintainMillagesTownship", "txtTD", Holds::Rate},
    {"frmMaintainMillagesTownship", "txtTP", Holds::Rate},
    {"frmMaintainMillagesTownship", "txtPCTD", Holds::Rate},
    {"frmMaintainMillagesTownship", "txtPCTP", Holds::Rate},
    {"frmMaintainMillagesCounty", "txtCMR", Holds::Rate},
    {"frmMaintainMillagesCounty", "txtCD", Holds::Rate},
    {"frmMaintainMillagesCounty", "txtCP", Holds::Rate},
    {"frmMaintainMillagesCounty", "txtC1MR", Holds::Rate},
    {"frmMaintainMillagesCounty", "txtLMR", Holds::Rate},
    {"frmMaintainMillagesCounty", "txtPCCD", Holds::Rate},
    {"frmMaintainMillagesCounty", "txtPCCP", Holds::Rate},
    {"frmMaintainMillagesSchool", "txtSMR", Holds::Rate},
    {"frmMaintainMillagesSchool", "txtSD", Holds::Rate},
    {"frmMaintainMillagesSchool", "txtSP", Holds::Rate},
    {"frmMaintainMillagesSchool", "txtS1MR", Holds::Rate},
    {"frmMaintainMillagesSchool", "txtPCSD", Holds::Rate},
    {"frmMaintainMillagesSchool", "txtPCSP", Holds::Rate},
    {"frmMaintainMillagesSchool", "txtStebRatio", Holds::Rate},
    {"frmMaintainMillagesSchool", "txtMarketRatio", Holds::Rate},
    {"frmMaintainMillagesSchool", "txtHSExclusion", Holds::WholeDollars},
    {"frmMaintainMillagesSchool", "txtFSExclusion", Holds::WholeDollars},

    {"frmRECertification", "txtAmountDue", Holds::Cents},
    {"frmRECertification", "txtAmountPaid", Holds::Cents},

    {"frmREReceivePayment", "txtAmount", Holds::Cents},
    {"frmPCReceivePayment", "txtAmount", Holds::Cents},
};

// A box the typing rules of the shell govern, whichever they are.
bool typingRuled(const QLineEdit* box)
{
    return dynamic_cast<const shell::AmountTyping*>(box->validator()) || dynamic_cast<const shell::RateTyping*>(box->validator());
}

// What a box ends up holding when the keys are typed into it one by one at
// its end, each key the box refuses changing nothing (whether the box is
// enabled in the window's present state or not).
QString typedInto(const QLineEdit* box, const QString& keys)
{
    QString text;
    for (QChar key : keys) {
        QString next = text + key;
        int pos = int(next.size());
        if (!box->validator() || box->validator()->validate(next, pos) != QValidator::Invalid)
            text = next;
    }
    return text;
}

class MoneyBoxes : public test::EveryWindowTest {};

} // namespace

TEST_F(MoneyBoxes, EveryMoneyRateAndWholeDollarBoxOfEveryWindowTakesWhatItCanHoldAndKeepsAMisplacedComma)
{
    frmTaxCollector main;
    registerWindows(main);
    const auto unregister = qScopeGuard([] { test::unregisterWindows(); });
    main.show();
    QTest::qWait(10);

    QSet<QString> seen;
    QStringList faults;
    test::visitEveryWindow(main, t, [&](QWidget* w) {
        // The table names every box a typing rule governs.
        for (const QLineEdit* box : w->findChildren<QLineEdit*>()) {
            const auto inTable = [&](const MoneyBox& m) {
                return w->objectName() == QLatin1String(m.window) && box->objectName() == QLatin1String(m.box);
            };
            if (typingRuled(box) && std::none_of(std::begin(kMoneyBoxes), std::end(kMoneyBoxes), inTable))
                faults << QStringLiteral("%1.%2: a money or rate box the table leaves out").arg(w->objectName(), box->objectName());
        }
        for (const MoneyBox& m : kMoneyBoxes) {
            if (w->objectName() != QLatin1String(m.window))
                continue;
            const QString where = QStringLiteral("%1.%2").arg(QLatin1String(m.window), QLatin1String(m.box));
            auto* box = w->findChild<QLineEdit*>(QLatin1String(m.box));
            if (!box) {
                faults << where + QStringLiteral(": no such box");
                continue;
            }
            seen << where;
            struct Expect { const char* keys; const char* held; };
            // A comma out of its place stays, and what follows it too; a
            // letter or a blank of any kind never does.
            std::vector<Expect> expected{{"1,5", "1,5"}, {"1,50", "1,50"}, {"1,5.25", "1,5.25"}, {"1X2Y", "12"},
                                         {"24.90PAYEE", "24.90"}, {"\t5\xa0", "5"}};
            switch (m.holds) {
            case Holds::Cents:
                expected.insert(expected.end(), {{"1234567890", "123456789"}, {"1.234", "1.23"}, {"-1", "1"}, {"+5", "5"},
                                                 {"$-1.5", "$1.5"}, {"$25.005", "$25.00"}, {"$1,234.565", "$1,234.56"},
                                                 {"114.005", "114.00"}});
                break;
            case Holds::WholeDollars:
                expected.insert(expected.end(), {{"31800.5", "31800.5"}, {"1.234", "1.23"}, {"-1,500", "1,500"}, {"+5", "5"}});
                break;
            case Holds::SignedWholeDollars:
                expected.insert(expected.end(), {{"31800.5", "31800.5"}, {"1.234", "1.23"}, {"-1,500", "-1,500"}});
                break;
            case Holds::Rate:
                expected.insert(expected.end(), {{"1.2345678", "1.234567"}, {"1234", "123"}, {"-1", "1"}, {"$1", "1"}});
                break;
            }
            for (const Expect& e : expected) {
                const QString held = typedInto(box, QLatin1String(e.keys));
                if (held != QLatin1String(e.held))
                    faults << QStringLiteral("%1: \"%2\" typed holds \"%3\"").arg(where, QLatin1String(e.keys), held);
            }
            if (m.holds == Holds::Rate)
                continue;
            // Loaded with four decimals: shown in whole cents as stored, and
            // the typing rule still holds (no third decimal).
            struct Loaded { const char* value; const char* shown; };
            for (const Loaded& l : {Loaded{"5.0055", "5.01"}, Loaded{"$1,234.5678", "$1,234.57"}, Loaded{"10.1234", "10.12"}}) {
                const QString was = box->text();
                shell::setTextWhole(box, QLatin1String(l.value));
                if (box->text() != QLatin1String(l.shown))
                    faults << QStringLiteral("%1: loaded with %2 shows \"%3\"").arg(where, QLatin1String(l.value), box->text());
                const QString shown = box->text();
                box->setCursorPosition(int(shown.size()));
                box->insert(QStringLiteral("7"));
                if (box->text() != shown)
                    faults << QStringLiteral("%1: loaded with %2, 7 at its end gives \"%3\"").arg(where, QLatin1String(l.value), box->text());
                shell::setTextWhole(box, was);
            }
        }
    });
    for (const MoneyBox& m : kMoneyBoxes) {
        const QString where = QStringLiteral("%1.%2").arg(QLatin1String(m.window), QLatin1String(m.box));
        if (!seen.contains(where))
            faults << where + QStringLiteral(": window not visited");
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

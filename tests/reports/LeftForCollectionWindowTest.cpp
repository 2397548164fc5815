// The left-for-collection and Act 1 windows as a collector uses them: what
// stops a run and what it leaves behind, and the printed report read back
// from the built-in PDF printer.
#include "reports/Act1Windows.h"
#include "reports/frmPCPrintLeftForCollectionReport.h"
#include "reports/frmREPrintLeftForCollectionReport.h"

#include "DepositWindowFixture.h"
#include "db/CurrentValues.h"
#include "shell/ShellState.h"
#include "shell/frmPrintPreview.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QRegularExpression>

using namespace reports;

namespace {

class LfcWindowTest : public test::deposit::WindowTest {
protected:
    frmREPrintLeftForCollectionReport* openRE(const QString& type, QRadioButton* (frmREPrintLeftForCollectionReport::*kind))
    {
        auto* w = open<frmREPrintLeftForCollectionReport>();
        if (!type.isEmpty())
            w->cboReportType->setCurrentText(type);
        if (kind)
            (w->*kind)->setChecked(true);
        return w;
    }
};

} // namespace

TEST_F(LfcWindowTest, RefusalsAndStops)
{
    shell::setReportOrder("BILL");
    t.addBill({.billNo = test::billNo(1), .faces = {{"Twp", Money::dollars(10)}}});
    ScriptedMessages box;

    // No kind chosen: told, nothing printed, the window stays with its choices.
    assignLetterPrinter();
    auto* w = openRE("Township RE", nullptr);
    box.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(box.last()->text, "All, Regular or Interim must be selected");
    EXPECT_EQ(box.last()->title, "Select Print Type");
    EXPECT_FALSE(closed());
    EXPECT_EQ(w->cboReportType->currentText(), "Township RE");

    // An interrupted adjustment: the integrity message, nothing printed, the window closes.
    db::exec("UPDATE TCMaster SET AdjFlag = 'A'");
    w->optAll->setChecked(true);
    box.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(box.last()->title, db::kIntegrityErrorTitle);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(pdfs().isEmpty());

    // No letter printer: the printer error, the window closes.
    db::exec("DELETE FROM tbl_Printers");
    w = openRE("Township RE", &frmREPrintLeftForCollectionReport::optAll);
    box.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(box.last()->title, "Printer Error");
    EXPECT_TRUE(closed());

    // A missing settings row is named.
    assignLetterPrinter();
    db::exec("DELETE FROM tbl_County");
    w = openRE("Township RE", &frmREPrintLeftForCollectionReport::optAll);
    box.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_TRUE(box.last()->text.contains("tbl_County"));
    EXPECT_TRUE(pdfs().isEmpty());

    // The Act 1 windows stop on a missing printer the same way.
    db::exec("DELETE FROM tbl_Printers");
    m_window = new frmREPrintAct1ZeroAmounts;
    box.then(ui::Answer::Ok);
    static_cast<frmREPrintAct1ZeroAmounts*>(m_window.data())->cmdPrint_Click();
    EXPECT_EQ(box.last()->title, "Printer Error");
    EXPECT_TRUE(closed());
}

TEST_F(LfcWindowTest, PerCapitaSidesAndPreview)
{
    REQUIRE_TOOLS("pdftotext");
    shell::setReportOrder("BILL");
    assignLetterPrinter();
    for (int n = 1; n <= 3; ++n)
        t.addPCBill({.control = QStringLiteral("0000300%1").arg(n), .billNo = test::billNo(n), .name = QStringLiteral("RESIDENT %1").arg(n),
                     .faces = {{"CPerCapita", Money::dollars(10)}, {"TPerCapita", Money::dollars(5)}}});
    ScriptedMessages box;
    auto* w = open<frmPCPrintLeftForCollectionReport>();
    w->show();   // the preview prints only through a report window still open
    w->chkPrintCounty->setChecked(true);
    w->chkPrintSchool->setChecked(true);
    box.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(box.last()->text, "Either Print County/Municipal or Print School must be checked");
    EXPECT_FALSE(closed());
    EXPECT_TRUE(pdfs().isEmpty());

    // The preview draws the printed run's texts in the printed run's order.
    w->chkPrintSchool->setChecked(false);
    w->txtCTIntDate->setText("3/1/2019");
    w->txtCTTaxYear->setText("2019");
    w->PreviewPCLeftForCollectionReport();
    EXPECT_EQ(w->txtCTIntDate->text(), "03/01/2019");
    EXPECT_FALSE(closed());
    QStringList preview;
    for (const auto& op : frmPrintPreview::instance()->surface().ops())
        if (op.kind == printing::DrawOp::Kind::Text && !op.text.isEmpty() && op.text != "-")
            preview << op.text;
    EXPECT_TRUE(preview.contains("CT - 2  "));
    EXPECT_FALSE(preview.contains("Page Totals: 3"));

    box.then(ui::Answer::Ok);
    frmPrintPreview::instance()->cmdPrint_Click();
    EXPECT_EQ(box.last()->text, "Printing Complete.");
    EXPECT_TRUE(closed());
    frmPrintPreview::instance()->cmdClose_Click();
    // Every text of the preview is on the paper, and the bills stand in the same order.
    const QString printed = pdfText().simplified();
    for (const QString& text : preview)
        EXPECT_TRUE(printed.contains(text.simplified())) << text.toStdString();
    const QStringList bills = preview.filter("CT - ");
    EXPECT_EQ(bills, (QStringList{"CT - 1  ", "CT - 2  ", "CT - 3  "}));
    EXPECT_LT(printed.indexOf("CT - 1"), printed.indexOf("CT - 2"));
    EXPECT_LT(printed.indexOf("CT - 2"), printed.indexOf("CT - 3"));
}

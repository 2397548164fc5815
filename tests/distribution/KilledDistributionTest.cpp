// A distribution run killed with SIGKILL leaves, once the program has started
// again, each body's receipts either wholly distributed (stamped, with their
// rows and their file) or not at all, with no distribution number used up;
// the collector is told which; and the run made after it goes through.
//
// The program is this test binary started again as a child process
// (KilledDistributionChild.Run, which does nothing unless TAX_KILL_CHILD
// names its moment). It starts as the program does (the main window's
// start-up on the database the settings name), opens Distribute Receipts from
// the menu, ticks every body not yet distributed and presses Distribute,
// answering the message boxes as a collector would. It is killed:
//   receipt:N    by this process, when it shows its N-th receipt (it waits there);
//   delay:MS     by this process, MS milliseconds after Distribute was pressed;
//   commit:K     by itself, as the K-th pass's transaction is about to commit
//                (its file is written under no name yet);
//   committed:K  by itself, right after the K-th pass's commit, before its
//                file takes its name.
// The last two are found through SQLite's own commit hook and statement
// trace, so nothing in the program waits for a test. The program is then
// started again in this process (the same start-up, which rolls the hot
// journal back and finishes what the run left) and checked.
//
// The suite's sample is small (300 bills, a day of 100 receipts and 5 voids).
// TAX_KILL_BILLS=100000 runs the same proof on a 100,000-bill duplicate with
// a day of 2,000 receipts and 50 voids, with staggered kills as well;
// scripts/killrun does that under Xvfb.
#include "../bench/PaymentEntries.h"
#include "app/Windows.h"
#include "core/Clock.h"
#include "db/SampleDatabase.h"
#include "db/TaxDatabase.h"
#include "distribution/DistributionFile.h"
#include "distribution/Run.h"
#include "distribution/frmDistributeReceipts.h"
#include "distribution/frmDistributeReceiptsReversal.h"
#include "shell/ShellState.h"
#include "shell/frmTaxCollector.h"
#include "support/KilledProgram.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "taxbill/VoidReceipt.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace distribution;

namespace {

const char* const kChildTest = "KilledDistributionChild.Run";

// ------------------------------------------------------------------ the child

void say(const QString& line)
{
    const QByteArray bytes = "@@ " + line.toUtf8() + "\n";
    [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size()));
}

int g_stopAt = 0;
int g_receipts = 0;

} // namespace

TEST(KilledDistributionChild, Run)
{
    // "pass MOMENT" or "reverse MOMENT"; MOMENT "none" lets it end.
    const QStringList work = qEnvironmentVariable("TAX_KILL_CHILD").split(u' ');
    if (work.size() != 2)
        GTEST_SKIP() << "the program the killed-run tests start and kill";
    const bool pass = work[0] == "pass";
    ScriptedMessages msgs;
    msgs.answerUnplannedWithDefault();
    {
        frmTaxCollector main;
        registerWindows(main);
        ASSERT_TRUE(main.MDIForm_Load());
        QPushButton* button = nullptr;
        if (pass) {
            main.chooseMenuItem(QStringLiteral("mnuREDistributionDistributeReceipts"));
            auto* w = qobject_cast<frmDistributeReceipts*>(main.childForm(QStringLiteral("frmREDistributeReceipts")));
            ASSERT_TRUE(w);
            const std::pair<QCheckBox*, QLineEdit*> bodies[] = {
                {w->chkCounty, w->txtCPrevDisbNum}, {w->chkTwp, w->txtTPrevDisbNum}, {w->chkSchool, w->txtSPrevDisbNum}};
            for (const auto& [check, previous] : bodies)
                check->setChecked(check->isVisibleTo(w) && previous->text().isEmpty());
            // At the receipt the kill is due at, it waits for the kill.
            QObject::connect(w->txtRecnum, &QLineEdit::textChanged, [](const QString& recnum) {
                say("R " + recnum);
                if (++g_receipts == g_stopAt && qEnvironmentVariable("TAX_KILL_CHILD").contains(" receipt:"))
                    ::pause();
            });
            button = w->cmdDistribute;
        } else {
            main.chooseMenuItem(QStringLiteral("mnuREDistributionReverseDistribution"));
            auto* w = qobject_cast<frmDistributeReceiptsReversal*>(main.childForm(QStringLiteral("frmREDistributeReceiptsReversal")));
            ASSERT_TRUE(w);
            for (QCheckBox* check : {w->chkCounty, w->chkTwp, w->chkSchool})
                check->setChecked(check->isVisibleTo(w) && check->isEnabled());
            button = w->cmdDistribute;
        }

        const QStringList how = work[1].split(u':');
        g_stopAt = how.value(1).toInt();
        if (how[0] == "commit" || how[0] == "committed") {
            ASSERT_TRUE(test::killAtCommit(g_stopAt, how[0] == "committed"));
        }
        say("pressing");
        button->click();
        for (const QString& text : msgs.texts())
            say("box " + QString(text).replace(u'\n', u' '));
        say("done");
    }
    test::unregisterWindows();
    db::close();
}

// ------------------------------------------------------------------ the proof

namespace {

struct BodyState {
    int selected = 0;     // receipts and voids the pass is to take
    int stamped = 0;      // of them, those carrying the key
    int rows = 0;         // distribution rows carrying the key
    bool registered = false;
    bool file = false;
    bool distributed() const { return stamped > 0 || rows > 0 || registered || file; }
};

class KilledDistribution : public test::KilledProgram {
protected:
    void SetUp() override
    {
        KilledProgram::SetUp();
        if (IsSkipped())
            return;
        m_bills = qEnvironmentVariableIntValue("TAX_KILL_BILLS");
        if (m_bills <= 0)
            m_bills = 300;
        m_receipts = m_bills >= 10000 ? 2000 : 100;
        m_voids = m_bills >= 10000 ? 50 : 5;
        makeDayOfReceipts();
    }

    QString folder() const { return m_dir.filePath("program/Distributions") + m_taxYear; }
    QString key() const { return m_taxYear.left(4) + "01"; }

    // The sample, and a day of receipts taken through the payment's own code
    // (every body the bill owes, in full), some of them voided.
    void makeDayOfReceipts()
    {
        test::openNewDatabaseFile(base());
        const QDate today = Clock::today();
        db::writeSampleDatabase(m_bills, today);
        QString problem;
        const auto facts = db::readCountyFacts(&problem);
        ASSERT_TRUE(facts) << problem.toStdString();
        m_taxYear = facts->taxYear;
        shell::setTaxYear(m_taxYear);
        const auto in = taxbill::Installation::load();
        ASSERT_TRUE(in);
        QStringList paid;
        for (const db::Row& b : db::select("SELECT BillNo FROM TCMaster ORDER BY BillNo")) {
            if (paid.size() >= m_receipts)
                break;
            const taxbill::FoundBill bill = taxbill::findBill(b.text("BillNo"), false);
            if (bill.outcome != taxbill::FoundBill::Outcome::Found || taxbill::paidInFull(*in, bill.master))
                continue;
            const taxbill::PaymentEntry entry = bench::entryFor(*in, bill, today);
            if (entry.selection.bodyTicked == std::array<bool, 3>{})
                continue;   // nothing the window would let the collector pay
            const auto planned = taxbill::planPayment(*in, entry);
            if (const auto* plan = std::get_if<taxbill::PaymentPlan>(&planned)) {
                const taxbill::ReceiptNumbers numbers = taxbill::storePayment(entry, *plan, bench::headerFor(bill, today), Money(), Money(), today);
                if (!numbers.recnum.isEmpty())
                    paid << numbers.recnum;
            }
        }
        ASSERT_EQ(paid.size(), m_receipts);
        for (int i = 0; i < m_voids; ++i)
            ASSERT_EQ(taxbill::voidReceipt(paid[i * 7], "WRONG BILL", today, m_taxYear).outcome, taxbill::VoidResult::Outcome::Voided);
        db::close();
    }

    // A fresh copy of the day, no distribution made yet.
    void freshDay()
    {
        freshLive();
        QDir(folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder()));
    }

    // Starts the program for the work ("pass" or "reverse"); kills it at the
    // moment named (none: lets it end). Returns its lines ("R ...", "box ...", "done").
    QStringList runProgram(const QString& work, const QString& moment)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TAX_KILL_CHILD", work + " " + (moment.isEmpty() ? "none" : moment));
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {QString("--gtest_filter=") + kChildTest});
        EXPECT_TRUE(p.waitForStarted(10000));
        const QStringList how = moment.split(u':');
        const int receiptsToKill = how[0] == "receipt" ? how.value(1).toInt() : -1;
        const int delay = how[0] == "delay" ? how.value(1).toInt() : -1;
        QStringList lines;
        int receipts = 0;
        QElapsedTimer pressed;
        QByteArray pending;
        while (p.state() != QProcess::NotRunning) {
            p.waitForReadyRead(delay >= 0 && pressed.isValid() ? 1 : 50);
            pending += p.readAllStandardOutput();
            for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
                const QString line = QString::fromUtf8(pending.left(end));
                if (!line.startsWith("@@ "))
                    continue;
                lines << line.mid(3);
                if (line.startsWith("@@ R "))
                    ++receipts;
                if (line == "@@ pressing")
                    pressed.start();
            }
            const bool due = (receiptsToKill > 0 && receipts >= receiptsToKill) ||
                             (delay >= 0 && pressed.isValid() && pressed.elapsed() >= delay);
            if (due && p.state() != QProcess::NotRunning) {
                p.kill();   // SIGKILL
                break;
            }
        }
        p.waitForFinished(60000);
        pending += p.readAllStandardOutput();
        m_killed = p.exitStatus() == QProcess::CrashExit;
        if (moment.isEmpty()) {
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().right(4000).toStdString();
        }
        return lines;
    }

    BodyState state(Body body)
    {
        const PassSpec& spec = passSpec(TaxKind::RealEstate, body);
        const QString flag = "trim(" + spec.payFlag() + ") <> ''";
        BodyState s;
        s.selected = count("SELECT count(*) FROM TCReceipt WHERE " + flag) + count("SELECT count(*) FROM TCVoidReceipt WHERE " + flag);
        s.stamped = count("SELECT count(*) FROM TCReceipt WHERE " + spec.keyColumn() + " = ?", {key()}) +
                    count("SELECT count(*) FROM TCVoidReceipt WHERE " + spec.keyColumn() + " = ?", {key()});
        s.rows = count("SELECT count(*) FROM TCDistribution WHERE " + spec.keyColumn() + " = ?", {key()}) +
                 count("SELECT count(*) FROM TCVoidDistribution WHERE " + spec.keyColumn() + " = ?", {key()});
        s.registered = registerHolds(TaxKind::RealEstate, body, 1);
        s.file = QFileInfo::exists(filePath(body));
        return s;
    }
    QString filePath(Body body) const
    {
        return folder() + "/" + fileName(TaxKind::RealEstate, db::kSampleDistrict, body, key());
    }
    static int count(const QString& sql, const db::Params& p = {}) { return db::scalar(sql, p).toInt(); }
    static Money total(const QString& table, const QString& column, const QString& where, const db::Params& p = {})
    {
        return Money::fromVariant(db::scalar("SELECT coalesce(sum(" + column + "), 0) FROM " + table + " WHERE " + where, p));
    }

    // The body wholly distributed as number 01, or not at all.
    void expectWholeOrNone(Body body, const QString& moment)
    {
        SCOPED_TRACE(bodyName(body).toStdString() + " after " + moment.toStdString());
        const BodyState s = state(body);
        ASSERT_GT(s.selected, 0);
        if (!s.distributed())
            return;
        EXPECT_EQ(s.stamped, s.selected);
        EXPECT_EQ(s.rows, s.selected);
        EXPECT_TRUE(s.registered);
        ASSERT_TRUE(s.file);
        const PassSpec& spec = passSpec(TaxKind::RealEstate, body);
        QFile f(filePath(body));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        EXPECT_EQ(written.count("\r\n"), s.rows);
        EXPECT_TRUE(written == distributionFileBytes(spec, db::kSampleDistrict, db::kSampleWard, key())) << "the file is its rows";
        // The money of the rows is the money the receipts and voids took for the body.
        const QString flag = "trim(" + spec.payFlag() + ") <> ''";
        for (const QString& face : spec.taxColumns)
            for (const QString& c : {face, "D" + face, "P" + face}) {
                const Money rows = total("TCDistribution", c, spec.keyColumn() + " = ?", {key()}) +
                                   total("TCVoidDistribution", c, spec.keyColumn() + " = ?", {key()});
                EXPECT_EQ(rows, total("TCReceipt", c, flag) + total("TCVoidReceipt", c, flag)) << c.toStdString();
            }
    }

    void expectNothingLeftBeside()
    {
        for (const QString& name : QDir(folder()).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(name.startsWith('.')) << "left in the folder: " << name.toStdString();
    }

    // One kill, the start after it, and the work done again after that. A
    // reversal is killed on a day whose receipts one run has distributed.
    void killAt(const QString& work, const QString& moment)
    {
        SCOPED_TRACE(work.toStdString() + " " + moment.toStdString());
        const bool pass = work == "pass";
        freshDay();
        if (!pass) {
            runProgram("pass", {});
            EXPECT_TRUE(restart().isEmpty());
            for (Body body : kBodies)
                EXPECT_TRUE(state(body).distributed());
            db::close();
        }
        runProgram(work, moment);
        const QStringList shown = restart();
        int distributed = 0;
        for (Body body : kBodies) {
            expectWholeOrNone(body, moment);
            distributed += state(body).distributed() ? 1 : 0;
        }
        expectNothingLeftBeside();
        // The collector is told how the work he saw stop ended, body by body.
        const QString name = QStringLiteral("R/E Distribution # 01 was being ") + (pass ? "made" : "reversed");
        const QString stands = pass ? "was completed" : "was not reversed";
        for (const QString& box : shown) {
            EXPECT_TRUE(box.contains(name)) << box.toStdString();
            for (Body body : kBodies)
                if (box.contains(bodyName(body) + " " + name)) {
                    EXPECT_EQ(box.contains(stands), state(body).distributed()) << box.toStdString();
                }
        }
        // The k-th body is the one stopped at its commit; the bodies before it are done.
        const QStringList how = moment.split(u':');
        if (how[0] == "commit" || how[0] == "committed") {
            EXPECT_TRUE(m_killed);
            const int k = how[1].toInt();
            const int done = how[0] == "commit" ? k - 1 : k;
            EXPECT_EQ(distributed, pass ? done : 3 - done);
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].contains(bodyName(kBodies[size_t(k - 1)]) + " " + name)) << shown[0].toStdString();
        }
        if (how[0] == "receipt") {
            EXPECT_EQ(shown.size(), 1) << "a pass was in progress";
        }
        QStringList told;
        for (const QString& box : shown)
            told << box.section(" was being", 0, 0).remove("The program stopped while ") +
                        (box.contains(stands) == pass ? " done" : " not done");
        QStringList selected;
        for (Body body : kBodies)
            selected << QString::number(state(body).selected);
        std::printf("%s\n", qPrintable(QString("%1 %2 (receipts and voids per body %3): %4, %5 of 3 bodies distributed; told: %6")
                                            .arg(work, moment, selected.join('/'), m_killed ? "killed" : "not killed (it had ended)")
                                            .arg(distributed)
                                            .arg(told.isEmpty() ? "nothing" : told.join(", "))));
        std::fflush(stdout);
        db::close();

        // The same work done again finishes what is left: every body
        // distributed as number 01, or none.
        if (distributed != (pass ? 3 : 0)) {
            const QStringList after = runProgram(work, {});
            const QString complete = pass ? "box Distibution Complete." : "box Distibution Reversal Complete.";
            EXPECT_TRUE(after.contains(complete)) << after.join('\n').right(2000).toStdString();
        }
        EXPECT_TRUE(restart().isEmpty());
        for (Body body : kBodies) {
            expectWholeOrNone(body, moment + ", then again");
            EXPECT_EQ(state(body).distributed(), pass);
            if (pass) {
                EXPECT_EQ(lastDistribution(TaxKind::RealEstate, body)->number, 1);
            }
        }
        expectNothingLeftBeside();
        db::close();
    }

    QString m_taxYear;
    int m_bills = 0, m_receipts = 0, m_voids = 0;
    bool m_killed = false;
};

} // namespace

TEST_F(KilledDistribution, EachBodyIsWhollyDistributedOrNotAtAll)
{
    // Receipts of a pass: the live ones and the voids of the body.
    const int perPass = m_receipts + m_voids;
    QStringList moments = {QString("receipt:%1").arg(perPass / 2), QString("receipt:%1").arg(perPass + 3),
                           "commit:1", "committed:1", "commit:3", "committed:3"};
    if (m_bills >= 10000)
        for (int ms : {250, 750, 1500, 2250, 3000, 4000, 5000, 6500})
            moments << QString("delay:%1").arg(ms);
    for (const QString& moment : moments)
        killAt("pass", moment);
}

TEST_F(KilledDistribution, EachBodyIsWhollyReversedOrNotAtAll)
{
    for (const char* moment : {"commit:1", "committed:2"})
        killAt("reverse", moment);
}

// A failed statement is told to the collector in plain words; the statement
// and the driver's text go to the debug log only.
#include "core/SharedState.h"
#include "db/Db.h"
#include "realestate/frmREReceivePayment.h"
#include "support/PayFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// What no box may show: statement text, table names, the driver's phrases.
void expectPlain(const QString& text)
{
    // Matching ignores case and takes any substring, so a plain sentence with "updated" or
    // "selected" in it fails as well; new wording has to avoid these words altogether.
    for (const char* technical : {"INSERT", "UPDATE", "SELECT", "TCReceipt", "Notes", "Unable", "[", "constraint", "UNIQUE"})
        EXPECT_FALSE(text.contains(QLatin1String(technical), Qt::CaseInsensitive))
            << technical << " in: " << text.toStdString();
}

} // namespace

TEST(DatabaseErrorWords, FailuresSayWhatFailedNeverTheStatement)
{
    TAX_SQLITE_ONLY("puts SQLite's own result codes into words");
    test::TestDatabase t;
    db::exec("CREATE TABLE Notes (Id INTEGER PRIMARY KEY, Note BLOB)");
    db::exec("INSERT INTO Notes VALUES (1, 'x')");
    // Read once the table and its row exist, so the limit set from it below is the size the file
    // already has.
    const int pages = db::scalar("PRAGMA page_count").toInt();
    struct Case {
        const char* what;
        QString sql;
        db::Params params;
        QString words;
    };
    // The first case reuses Id 1, which is stored above; the last asks for a blob of 100000 bytes,
    // more than the largest SQLite page of 65536, so it can't be stored without new pages.
    const Case cases[] = {
        {"a row already stored", "INSERT INTO Notes (Id, Note) VALUES (?, ?)", {1, "again"},
         "The tax database refused the change, because it conflicts with what is already stored."},
        {"a table that is not there", "INSERT INTO NoSuchTable (Id) VALUES (?)", {1},
         "The tax database could not carry out the request."},
        // The file may not grow: as a disk without room.
        {"no room", "INSERT INTO Notes (Id, Note) VALUES (?, zeroblob(100000))", {2},
         "There is no room left on the disk that holds the tax database."},
    };
    db::exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            db::exec(c.sql, c.params);
            ADD_FAILURE() << "the statement went through";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.message(), c.words);
            expectPlain(e.message());
            // The same error must still carry the full statement in its detail, or the log would
            // have nothing to trace the failure by.
            EXPECT_TRUE(e.detail().contains(c.sql)) << e.detail().toStdString();
        }
    }
}

using FailedPaymentWords = PayDb;

TEST_F(FailedPaymentWords, AFailedInsertShowsNoStatement)
{
    resetSharedState();
    shared().gTaxYear = "2024";
    bill();
    setCounters(5, 6);
    ScriptedMessages boxes;
    QPointer<frmREReceivePayment> w = frmREReceivePayment::create();
    ASSERT_TRUE(w);
    w->txtBillNo->setText("   101");
    ASSERT_TRUE(w->billOnScreen());
    w->txtPayor->setText("ME");
    w->txtChecknum->setText("77");
    w->txtAmount->setText("$573.30");
    // The trigger aborts the receipt's insert from inside the database, so the form meets the
    // failure partway through accepting the payment.
    test::createRefusingTrigger("CREATE TRIGGER refuse BEFORE INSERT ON TCReceipt BEGIN SELECT RAISE(ABORT, 'trigger says no'); END");
    boxes.then(ui::Answer::Yes).then(ui::Answer::Ok);

    w->cmdAccept_Click();

    // One box takes the Yes and the second reports the failure. The size is asserted first because
    // last() is read next.
    ASSERT_EQ(boxes.boxes().size(), 2u);
    const QString text = boxes.last()->text;
    EXPECT_TRUE(text.startsWith("The payment could not be stored and was NOT received; the bill is unchanged."));
    expectPlain(text);
    EXPECT_FALSE(text.contains("trigger says no"));
    // The blank flag shows that the bill was left unpaid in the database too, as the message
    // claims.
    EXPECT_EQ(master().text("CPayFlag"), " ");
    delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The one order of keys, as decisions without widgets: keys with their
// moments and what stands in, deliveries and codes out.
#include "shell/KeyOrder.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <map>

namespace {

using shell::KeyAct;
using shell::KeyOrder;
using shell::KeyScreen;
using shell::OrderedInput;
using shell::OrderedKey;

const QList<shell::CodeShape> kShapes{{QStringLiteral("20"), 12}, {QStringLiteral("30"), 12}, {QStringLiteral("21"), 12},
                                      {QStringLiteral("31"), 12}, {QStringLiteral("40"), 14}, {QStringLiteral("41"), 14}};

// What a run of keys came to: each key as it went on at once ("a"), as it
// was delivered later ("[a]"), a code taken ("{*201400010007*}"), a misread
// refused whole ("!{*20140001*}"), or dropped (nothing). Enter is "\r", Tab
// "\t", the Linefeed key "\n"; Ctrl+J is typed as "\u2424" and a Linefeed
// key that carries no key code as "\u240a". A mouse button going down is "<"
// and coming up ">", each at once or later ("[<]").
struct Keys {
    KeyOrder order{kShapes};
    QStringList out;
    // The releases delivered after their presses.
    QStringList ups;
    qint64 now = 0;
    KeyScreen screen;
    // What each key began later has run by the time the next comes.
    bool effectsAtOnce = true;

    static OrderedKey key(QChar c, qint64 at)
    {
        if (c == u'\u2424')
            return {Qt::Key_J, Qt::ControlModifier, QStringLiteral("\n"), quint64(at), at};
        if (c == u'\u240a')
            return {0, Qt::NoModifier, QStringLiteral("\n"), quint64(at), at};
        int k = c.toUpper().unicode();
        if (c == u'\r')
            k = Qt::Key_Return;
        else if (c == u'\t')
            k = Qt::Key_Tab;
        else if (c == u'*')
            k = Qt::Key_Asterisk;
        return {k, Qt::NoModifier, QString(c), quint64(at), at};
    }

    // The text typed at `msPerKey`, beginning at the moment `at`; a "|"
    // is a pause of 0.2 s. A program busy until `busyUntil` sees the keys
    // typed before then all at that moment, with the keyboard's own moments.
    void type(const QString& text, qint64 at, qint64 msPerKey, qint64 busyUntil = 0)
    {
        for (QChar c : text) {
            if (c == u'|') {
                at += 200;
                continue;
            }
            OrderedKey k = key(c, at);
            k.seen = std::max(at, busyUntil);
            press(k);
            at += msPerKey;
        }
    }

    // A click at the moment `at`: the button down, and up `upAfter` later.
    void click(qint64 at, qint64 upAfter = 0)
    {
        input(at, false);
        input(at + upAfter, true);
    }

    void input(qint64 at, bool release)
    {
        advance(at);
        const QString mark = release ? QStringLiteral(">") : QStringLiteral("<");
        const quint64 id = ++inputs;
        marks[id] = mark;
        if (order.input(OrderedInput{id, release}, screen) == KeyOrder::Arrival::Pass) {
            out << mark;
            if (effectsAtOnce)
                order.effectsDone();
        }
        drain();
    }
    std::map<quint64, QString> marks;
    quint64 inputs = 0;

    void press(const OrderedKey& k)
    {
        advance(qint64(k.seen));
        if (order.press(k, screen) == KeyOrder::Arrival::Pass) {
            out << k.text;
            if (effectsAtOnce)
                order.effectsDone();
        }
        OrderedKey up = k;
        up.release = true;
        order.release(up);
        drain();
    }

    // Time passes; whatever the order says is done, each as it comes.
    void advance(qint64 to)
    {
        while (now < to) {
            const qint64 wake = order.wakeAt();
            now = wake >= 0 && wake <= to ? std::max(wake, now + 1) : to;
            drain();
        }
    }

    void drain()
    {
        while (const std::optional<KeyAct> act = order.next(now, screen)) {
            if (act->what == KeyAct::What::Code || act->what == KeyAct::What::Misread) {
                QString code;
                for (const OrderedKey& k : act->code)
                    code += k.text;
                out << (act->what == KeyAct::What::Code ? QStringLiteral("{%1}") : QStringLiteral("!{%1}")).arg(code);
            } else if (act->what == KeyAct::What::Input) {
                out << QStringLiteral("[%1]").arg(marks[act->input]);
            } else if (act->key.release) {
                ups << act->key.text;
                continue;
            } else {
                out << QStringLiteral("[%1]").arg(act->key.text);
            }
            if (!effectsAtOnce)
                break;
            order.effectsDone();
        }
    }

    QString result() const { return out.join(QString()); }
};

// Keys at a person's pace and a scanner's, into a box and elsewhere.
TEST(KeyOrder, KnowsACodeByItsShapeAndPaceAndLetsEverythingElseGoAsTyped)
{
    struct Case {
        const char* name;
        QString typed;
        qint64 msPerKey;
        bool emptyBox;
        QString expected;
        qint64 busyUntil = 0;
    } cases[] = {
        {"a person's typing goes on at once", QStringLiteral("JOHN"), 120, false, QStringLiteral("JOHN")},
        {"a bill code at a scanner's pace", QStringLiteral("*201400010007*"), 2, false, QStringLiteral("{*201400010007*}")},
        {"a receipt code", QStringLiteral("*40202612280004*"), 5, false, QStringLiteral("{*40202612280004*}")},
        {"a scanner set to 50 ms a key still scans", QStringLiteral("*211400500053*"), 50, false,
         QStringLiteral("{*211400500053*}")},
        {"the suffix belongs to the code", QStringLiteral("*201400010007*\r"), 2, false, QStringLiteral("{*201400010007*}")},
        {"a code's star into an empty box goes in at once", QStringLiteral("*201400010007*\r"), 2, true,
         QStringLiteral("*{*201400010007*}")},
        {"a person's star typing at 15 ms is no code", QStringLiteral("A*B1*C"), 15, false, QStringLiteral("A[*][B][1][*][C]")},
        {"*A1* at 15 ms is text", QStringLiteral("*A1*"), 15, false, QStringLiteral("[*][A][1][*]")},
        {"a code's shape typed by hand is text", QStringLiteral("*201400010007*"), 150, false,
         QStringLiteral("[*][2][0][1][4][0][0][0]10007[*]")},
        {"a prefix no scan takes, with no suffix, is text", QStringLiteral("*991400010007*"), 2, false,
         QStringLiteral("[*][9][9][1][4][0][0][0][1][0][0][0][7][*]")},
        // The X right behind its closing star is the scanner's too.
        {"a code one digit short is a misread, refused whole", QStringLiteral("*20140001000*X"), 2, false,
         QStringLiteral("!{*20140001000*}!{X}")},
        {"a misread code, then the collector's key", QStringLiteral("*20140001000*|X"), 2, false,
         QStringLiteral("!{*20140001000*}X")},
        {"a misread code then a good one", QStringLiteral("*bad**201400010007*\r"), 2, false,
         QStringLiteral("[*][b][a][d][*]{*201400010007*}")},
        {"a misread right behind a good code is refused whole, its Enter too",
         QStringLiteral("*201400010000**20140001*\r"), 2, false, QStringLiteral("{*201400010000*}!{*20140001*}")},
        {"a misread into an empty box: its star went in", QStringLiteral("*2114005*\r"), 4, true,
         QStringLiteral("*!{*2114005*}")},
        {"two codes run together without a star between", QStringLiteral("*2014000100002014*\r"), 2, false,
         QStringLiteral("!{*2014000100002014*}")},
        {"a misread at a person's pace is text", QStringLiteral("*2014*"), 150, false,
         QStringLiteral("[*][2][0][1][4][*]")},
        {"*123* at 15 ms with no suffix is text", QStringLiteral("*123*"), 15, false, QStringLiteral("[*][1][2][3][*]")},
        {"a lone pair of stars is text", QStringLiteral("**"), 2, false, QStringLiteral("[*][*]")},
        // Each key quick enough, the whole slower than a scanner's 60 ms a key.
        {"a code's shape at 65 ms a key is typing", QStringLiteral("*201400010007*"), 65, false,
         QStringLiteral("[*][2][0][1][4][0][0][0][1][0][0][0][7][*]")},
        // The program busy sees every key at once: the keyboard's moments
        // show the pause of a person, the whole span fitting a scanner's pace.
        {"a pause of 0.2 s inside a code's shape is typing", QStringLiteral("*2014|00010007*"), 2, false,
         QStringLiteral("[*][2][0][1][4][0]0010007[*]"), 3000},
        // A run from "*" to "*" at a scanner's pace with its suffix is a scan
        // whatever it holds: no code, it is refused whole. Without the suffix,
        // or at a person's pace, it is typing.
        {"a wrong prefix with the suffix is refused whole", QStringLiteral("*501400010000*\r"), 2, false,
         QStringLiteral("!{*501400010000*}")},
        {"a wrong prefix without the suffix is text", QStringLiteral("*501400010000*"), 2, false,
         QStringLiteral("[*][5][0][1][4][0][0][0][1][0][0][0][0][*]")},
        {"a wrong prefix at a person's pace is text", QStringLiteral("*501400010000*\r"), 100, false,
         QStringLiteral("[*][5]01400010000[*][\r]")},
        {"a letter inside with the suffix is refused whole", QStringLiteral("*2014A0000001*\r"), 2, false,
         QStringLiteral("!{*2014A0000001*}")},
        {"a letter inside without the suffix is text", QStringLiteral("*2014A0000001*"), 2, false,
         QStringLiteral("[*][2][0][1][4][A][0][0][0][0][0][0][1][*]")},
        {"a letter inside at a person's pace is text", QStringLiteral("*2014A0000001*\r"), 100, false,
         QStringLiteral("[*][2][0][1][4][A]0000001[*][\r]")},
        {"a pair of stars with the suffix is refused whole", QStringLiteral("**\r"), 2, false, QStringLiteral("!{**}")},
        {"a pair of stars at a person's pace is text", QStringLiteral("**\r"), 100, false, QStringLiteral("[*][*][\r]")},
        {"a Tab is the suffix too", QStringLiteral("**\t"), 2, false, QStringLiteral("!{**}")},
        {"a line feed is the suffix too", QStringLiteral("*2014A0000001*\n"), 4, false, QStringLiteral("!{*2014A0000001*}")},
        {"a suffix later than 150 ms is the collector's key", QStringLiteral("*501400010000*|\r"), 2, false,
         QStringLiteral("[*][5][0][1][4][0][0][0][1][0][0][0][0][*]\r")},
        {"a refused run's star into an empty box went in", QStringLiteral("*2014A0000001*\r"), 4, true,
         QStringLiteral("*!{*2014A0000001*}")},
        {"a run without its suffix, then a code", QStringLiteral("*bad*201400010007*\r"), 2, false,
         QStringLiteral("[*][b][a][d]{*201400010007*}")},
        {"a person's star between names at 8 ms is text", QStringLiteral("SMITH*JONES"), 8, false,
         QStringLiteral("SMITH[*][J][O][N][E][S]")},
        // However long the run, the suffix makes it a scan, and a misread
        // needs none.
        {"a run of 34 letters with the suffix is refused whole", QStringLiteral("*%1*\r").arg(QString(34, u'A')), 4, false,
         QStringLiteral("!{*%1*}").arg(QString(34, u'A'))},
        {"a run of 100 characters with the suffix is refused whole", QStringLiteral("*%1*\t").arg(QString(100, u'7')), 4, false,
         QStringLiteral("!{*%1*}").arg(QString(100, u'7'))},
        {"a misread of 40 digits is refused whole", QStringLiteral("*2014%1*").arg(QString(36, u'0')), 4, false,
         QStringLiteral("!{*2014%1*}").arg(QString(36, u'0'))},
        {"a run of 36 letters without the suffix is text", QStringLiteral("*%1*").arg(QString(36, u'B')), 4, false,
         QStringLiteral("[*]%1[*]").arg(QString(36, u'B').replace(QStringLiteral("B"), QStringLiteral("[B]")))},
        // A scanner set to end with a line feed sends it as Ctrl+J.
        {"Ctrl+J is the suffix of a run", QStringLiteral("*501400010000*\u2424"), 4, false,
         QStringLiteral("!{*501400010000*}")},
        {"Ctrl+J behind a code presses nothing", QStringLiteral("*201400010007*\u2424"), 4, false,
         QStringLiteral("{*201400010007*}")},
        {"a Linefeed key with no key code is the suffix", QStringLiteral("* *\u240a"), 4, false, QStringLiteral("!{* *}")},
        // A star lost between two codes: what follows the first code's
        // closing star at its pace is the scan's, refused whole, its
        // suffix too, however the first code went.
        {"two codes sharing a star", QStringLiteral("*201400010015*201400010016*\r"), 4, false,
         QStringLiteral("{*201400010015*}!{201400010016*}")},
        {"two codes sharing a star, the first star into an empty box", QStringLiteral("*211400500002*211400500005*\r"), 4, true,
         QStringLiteral("*{*211400500002*}!{211400500005*}")},
        {"three codes sharing stars", QStringLiteral("*201400010015*201400010016*201400010017*\u2424"), 2, false,
         QStringLiteral("{*201400010015*}!{201400010016*}!{201400010017*}")},
        {"a lost star, then a whole code", QStringLiteral("*201400010015*2014**201400010017*\r"), 2, false,
         QStringLiteral("{*201400010015*}!{2014*}{*201400010017*}")},
        {"keys behind a code's star with no suffix, refused at the pause", QStringLiteral("*201400010015*2014|\r"), 2, false,
         QStringLiteral("{*201400010015*}!{2014}\r")},
    };
    for (const Case& c : cases) {
        Keys run;
        run.screen.emptyBoxHasFocus = c.emptyBox;
        run.type(c.typed, 1000, c.msPerKey, c.busyUntil);
        run.advance(5000);
        EXPECT_EQ(run.result().toStdString(), c.expected.toStdString()) << c.name;
    }
}

// Keys right behind a code's closing star are the scan's only while they keep
// a scanner's pace: the key that breaks it ends them, refused whole, and goes
// on as typed.
TEST(KeyOrder, KeysBehindACodesStarAreTheScansWhileTheyKeepItsPace)
{
    struct Case {
        const char* name;
        QChar then;
        qint64 after;
        const char* expected;
    } cases[] = {
        // Two keys at 2 ms, then one 140 ms later: 70 ms a key over the three.
        {"a key slower than a scanner's pace", u'X', 140, "{*201400010015*}!{20}[X]"},
        {"a key that types no character", u'\x1b', 2, "{*201400010015*}!{20}[\x1b]"},
    };
    for (const Case& c : cases) {
        Keys run;
        run.type(QStringLiteral("*201400010015*20"), 1000, 2);
        run.type(QString(c.then), 1000 + 15 * 2 + c.after, 2);
        run.advance(5000);
        EXPECT_EQ(run.result().toStdString(), c.expected) << c.name;
    }
}

// Two codes behind each other, the second from right behind to 0.2 s later.
TEST(KeyOrder, ACodeRightBehindACodeIsACodeOfItsOwn)
{
    for (const qint64 after : {0, 2, 60, 90, 120, 180, 200}) {
        Keys run;
        run.type(QStringLiteral("*201400010007*\r"), 1000, 2);
        run.type(QStringLiteral("*201400010008*\r"), 1000 + 15 * 2 + after, 2);
        run.advance(5000);
        EXPECT_EQ(run.result().toStdString(), "{*201400010007*}{*201400010008*}") << after << " ms after";
    }
}

// A scan under way, or a key still being taken: what follows waits, in
// order, and goes once what it waits for stands.
TEST(KeyOrder, KeysTypedAheadWaitInOrderForWhatStands)
{
    // A scan opening, or a window slow to take the keyboard: nothing goes
    // until it stands, however long that takes (no give-up puts the keys
    // anywhere else), then all in order.
    {
        Keys run;
        run.screen.open = false;
        run.type(QStringLiteral("JO"), 1000, 50);
        run.press(Keys::key(u'\t', 1100));
        run.advance(4000);
        EXPECT_EQ(run.result().toStdString(), "");
        run.screen.open = true;
        run.drain();
        EXPECT_EQ(run.result().toStdString(), "[J][O][\t]");
    }
    // A press whose box waits: keys behind it go only to another front (the
    // box it raised), never to the window whose press is still running.
    {
        Keys run;
        const int window = 0, box = 0;
        run.screen.front = &window;
        run.order.deliveryBegins(&window);
        run.type(QStringLiteral("y"), 1000, 50);
        EXPECT_EQ(run.result().toStdString(), "");
        run.screen.front = &box;
        run.drain();
        EXPECT_EQ(run.result().toStdString(), "[y]");
        run.order.deliveryEnds();
    }
    // A key whose effect is still to run (the look-up its last digit
    // began): the keys typed behind it wait for it, then go one at a time,
    // each once the one before it has had its effect.
    {
        Keys run;
        run.effectsAtOnce = false;
        run.type(QStringLiteral("12"), 1000, 2);
        EXPECT_EQ(run.result().toStdString(), "1");
        run.order.effectsDone();
        run.drain();
        EXPECT_EQ(run.result().toStdString(), "1[2]");
        run.order.effectsDone();
        run.drain();
        EXPECT_EQ(run.result().toStdString(), "1[2]");
        run.press(Keys::key(u'3', 1100));
        EXPECT_EQ(run.result().toStdString(), "1[2]3");
    }
    // Keys behind a held key wait behind it, even when what stands could take them.
    {
        Keys run;
        run.type(QStringLiteral("A*"), 1000, 20);
        run.screen.open = false;
        run.type(QStringLiteral("BC"), 1040, 20);
        run.advance(3000);
        EXPECT_EQ(run.result().toStdString(), "A");
        run.screen.open = true;
        run.drain();
        EXPECT_EQ(run.result().toStdString(), "A[*][B][C]");
    }
    // A code waits behind the keys before it, and keys behind a code wait for it.
    {
        Keys run;
        run.screen.open = false;
        run.type(QStringLiteral("X"), 1000, 2);
        run.type(QStringLiteral("*201400010007*\rJO"), 1100, 2);
        run.screen.open = true;
        run.drain();
        EXPECT_EQ(run.result().toStdString(), "[X]{*201400010007*}[J][O]");
    }
}

// A key's release goes on at once when its press did, waits behind its
// press when that waited, and is dropped with a press taken into a code.
TEST(KeyOrder, AReleaseFollowsItsPress)
{
    KeyOrder order(kShapes);
    KeyScreen screen;
    const auto up = [](OrderedKey k) {
        k.release = true;
        return k;
    };
    const OrderedKey a = Keys::key(u'a', 10), b = Keys::key(u'b', 12), star = Keys::key(u'*', 20);
    EXPECT_EQ(order.press(a, screen), KeyOrder::Arrival::Pass);
    EXPECT_EQ(order.release(up(a)), KeyOrder::Arrival::Pass);
    // The effect of "a" still to run: "b" waits, and so does its release.
    EXPECT_EQ(order.press(b, screen), KeyOrder::Arrival::Taken);
    EXPECT_EQ(order.release(up(b)), KeyOrder::Arrival::Taken);
    order.effectsDone();
    std::optional<KeyAct> act = order.next(30, screen);
    ASSERT_TRUE(act);
    EXPECT_FALSE(act->key.release);
    EXPECT_FALSE(order.next(30, screen)) << "the release waits for the press's effect";
    order.effectsDone();
    act = order.next(30, screen);
    ASSERT_TRUE(act);
    EXPECT_TRUE(act->key.release);
    EXPECT_EQ(act->key.key, b.key);
    // A key coming up begins nothing: the next key may go at once.
    EXPECT_FALSE(order.effectsDue());
    EXPECT_EQ(order.press(star, screen), KeyOrder::Arrival::Taken);
    EXPECT_EQ(order.release(up(star)), KeyOrder::Arrival::Taken);
    EXPECT_FALSE(order.next(40, screen));
    EXPECT_EQ(order.release(Keys::key(u'\t', 50)), KeyOrder::Arrival::Pass) << "a key never pressed";
}

// Clicks take their place in the one order: a key typed before a click goes
// where it was typed, and the click acts after it.
TEST(KeyOrder, AClickGoesInTheOrderOfKeys)
{
    // With nothing held a click goes at once, and so do the keys after it.
    {
        Keys run;
        run.type(QStringLiteral("AB"), 1000, 80);
        run.click(1300);
        run.type(QStringLiteral("K"), 1400, 80);
        EXPECT_EQ(run.result().toStdString(), "AB<>K");
    }
    // A "*" being judged (it may begin a code) when the click comes: the
    // click waits behind it, and once it is judged as typed (the next key
    // shows typing, or no code followed in time) the "*" goes first, then the
    // click, then the key behind the click.
    for (const auto& [after, expected] : {std::pair<qint64, const char*>{0, "J[*][<][>][K]"}, {40, "J[*][<][>][K]"},
                                          {140, "J[*][<][>]K"}}) {
        Keys run;
        run.type(QStringLiteral("J*"), 1000, 80);
        run.click(1080 + after);
        run.type(QStringLiteral("K"), 1080 + after + 30, 80);
        run.advance(3000);
        EXPECT_EQ(run.result().toStdString(), expected) << after << " ms after the star";
    }
    // Judged before the click, the "*" has gone as typed already.
    {
        Keys run;
        run.type(QStringLiteral("J*"), 1000, 80);
        run.click(1380);
        EXPECT_EQ(run.result().toStdString(), "J[*]<>");
    }
    // Keys held (a scan opening, a window slow to take the keyboard): the
    // click waits behind them, and so does what is typed after it.
    {
        Keys run;
        run.screen.open = false;
        run.type(QStringLiteral("AB"), 1000, 50);
        run.click(1200);
        run.type(QStringLiteral("C"), 1250, 50);
        run.advance(3000);
        EXPECT_EQ(run.result().toStdString(), "");
        run.screen.open = true;
        run.drain();
        EXPECT_EQ(run.result().toStdString(), "[A][B][<][>][C]");
    }
    // A key whose effect is still to run (a look-up its last digit began):
    // the click waits for that effect, and a key behind the click for the
    // click's own (the focus it moved, the button it pressed).
    {
        Keys run;
        run.effectsAtOnce = false;
        run.type(QStringLiteral("1"), 1000, 2);
        run.click(1002);
        run.type(QStringLiteral("2"), 1004, 2);
        EXPECT_EQ(run.result().toStdString(), "1");
        run.order.effectsDone();
        run.drain();
        EXPECT_EQ(run.result().toStdString(), "1[<]");
        run.order.effectsDone();
        run.drain();
        run.order.effectsDone();
        run.drain();
        EXPECT_EQ(run.result().toStdString(), "1[<][>][2]");
    }
    // A press whose box waits: a click behind it goes only to another front.
    {
        Keys run;
        const int window = 0, box = 0;
        run.screen.front = &window;
        run.order.deliveryBegins(&window);
        run.click(1000);
        EXPECT_EQ(run.result().toStdString(), "");
        run.screen.front = &box;
        run.drain();
        EXPECT_EQ(run.result().toStdString(), "[<][>]");
        run.order.deliveryEnds();
    }
    // A click in the middle of a scanner's code waits behind the code,
    // which stays whole; in a run of a "*" and digits that turns out to be
    // typing, it goes behind what was typed before it.
    {
        Keys run;
        run.type(QStringLiteral("*2014"), 1000, 2);
        run.click(1010, 4);
        run.type(QStringLiteral("00010007*\r"), 1012, 2);
        run.advance(3000);
        EXPECT_EQ(run.result().toStdString(), "{*201400010007*}[<][>]");
    }
    {
        Keys run;
        run.type(QStringLiteral("*2014"), 1000, 2);
        run.input(1012, false);
        run.advance(3000);
        EXPECT_EQ(run.result().toStdString(), "[*][2][0][1][4][<]");
    }
}

// A button coming up follows its press: at once when the press went at once
// (whose effect may still be running), behind it when it waited.
TEST(KeyOrder, AButtonComingUpFollowsItsPress)
{
    Keys run;
    run.effectsAtOnce = false;
    run.click(1000, 5);
    EXPECT_EQ(run.result().toStdString(), "<>");
    EXPECT_TRUE(run.order.effectsDue()) << "the click's effect runs before the next key";
    run.type(QStringLiteral("A"), 1010, 2);
    EXPECT_EQ(run.result().toStdString(), "<>");
    run.order.effectsDone();
    run.drain();
    EXPECT_EQ(run.result().toStdString(), "<>[A]");
    // Held behind the "A" still acting, the press waits, and its button's
    // coming up waits behind it, even with the "A" done.
    run.click(1020, 5);
    EXPECT_EQ(run.result().toStdString(), "<>[A]");
    run.order.effectsDone();
    run.drain();
    EXPECT_EQ(run.result().toStdString(), "<>[A][<]");
    run.order.effectsDone();
    run.drain();
    EXPECT_EQ(run.result().toStdString(), "<>[A][<][>]");
}

} // namespace

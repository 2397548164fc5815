#pragma once
// The one order of keys for the whole program, as decisions without widgets.
//
// Every key the window system hands the program enters here. A key goes on
// at once while nothing is held before it and what stands can take it; else
// it waits, in its order, and goes to what stands once every key before it
// has had its effect (the Qt part, ScanOpener.cpp, tells what stands and
// delivers what this order says). A scanner's code is known here by its
// shape before any key of it goes anywhere: a "*", a prefix Scan Data takes,
// the digits of that kind's length and the closing "*", at a pace no person
// types; its suffix (Enter, Tab or a line feed, as a scanner sends each,
// right behind the closing "*") belongs to it. A run of the same pace from a
// "*" to a "*" whose digits begin with such a prefix but fit no code's length
// is a misread code: it goes nowhere as keys, and is refused whole (the
// scanner's suffix is its own too). So is any other run of that pace from a
// "*" to a "*", whatever it holds and however long, once the scanner's suffix
// follows it within kCodeGapMs: only a scanner ends such a run so; without
// the suffix it is typing. Keys at that pace right behind a code's closing
// "*" that are neither its suffix nor a new "*" are the scanner's too (a star
// lost between two codes): they are refused whole, with the suffix that ends
// them. Anything else is the collector's typing and goes where it was typed,
// whole and in order.
//
// The pace is judged over the whole code, from its first "*" to its last, so
// a scanner set to a slower pace still scans; a single pause longer than
// kCodeGapMs shows a person at the keys.

#include <QList>
#include <QString>
#include <Qt>
#include <deque>
#include <optional>
#include <vector>

namespace shell {

// The longest pause between two keys of one code, and the slowest pace of a
// whole code, by the keys' own moments.
inline constexpr qint64 kCodeGapMs = 150;
inline constexpr qint64 kCodePaceMs = 60;

struct OrderedKey {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    // The window system's moment (0 when it gave none) and when the program saw it.
    quint64 stamp = 0;
    qint64 seen = 0;
    // The caller's own mark of the key (where it was sent), carried through.
    quint64 id = 0;
    // A held key's repeat; a key coming up.
    bool autoRepeat = false;
    bool release = false;
};

// A kind of code: the prefix Scan Data takes and the code's length between
// its stars, the prefix included. Every character of a code is a digit.
struct CodeShape {
    QString prefix;
    int length = 0;
};

// What stands when a key comes or is to go, as the Qt part sees it.
struct KeyScreen {
    // Keys may go to what stands now: not between a scan's first key and the
    // window it opens standing with the keyboard (a box raised meanwhile takes
    // its own keys, so it counts as open).
    bool open = true;
    // The window or box in front, as a token: a key delivered under it whose
    // delivery has not returned is still being taken there.
    const void* front = nullptr;
    // The focus is in an empty one-line box: a "*" goes in at once, since the
    // box's own rule may open the scanner with it.
    bool emptyBoxHasFocus = false;
};

// What the order says is to happen next.
struct KeyAct {
    // Misread: a run at a scanner's pace from "*" to "*" that fits no code
    // (one that begins with no code's prefix, with its suffix behind it), or
    // the keys at that pace right behind a code's closing "*".
    enum class What { Deliver, Code, Misread, Input };
    What what = What::Deliver;
    OrderedKey key;           // Deliver: the key
    // Code, Misread: its keys, both stars included; keys behind a code's
    // closing "*" have no first "*" of their own.
    QList<OrderedKey> code;
    // Code, Misread: its first "*" went into the empty box that had the focus.
    bool starTyped = false;
    quint64 input = 0;        // Input: the caller's mark of it
};

// A click, as the order sees it: a mouse button going down (or a second
// time, for a double-click) or coming up, or a turn of the wheel. Which
// widget it is for is the Qt part's affair; the order only places it.
struct OrderedInput {
    quint64 id = 0;
    // A button coming up: it follows its press.
    bool release = false;
};

class KeyOrder {
public:
    explicit KeyOrder(QList<CodeShape> shapes = {});
    void setShapes(QList<CodeShape> shapes) { m_shapes = std::move(shapes); }

    enum class Arrival {
        Pass,   // it goes where the window system sent it, now
        Taken,  // held or dropped: next() says what becomes of it
    };
    // A key going down.
    Arrival press(const OrderedKey& k, const KeyScreen& screen);
    // A key coming up: it goes on at once when its press did, waits behind
    // its press when that waits, and is dropped with a press taken into a code.
    Arrival release(const OrderedKey& k);

    // The next thing to do now, if any: one at a time, each done before the
    // next is asked for. A "*" no code followed in time goes on as typed.
    std::optional<KeyAct> next(qint64 now, const KeyScreen& screen);
    // The moment by which a "*" waiting to be judged is judged, or -1.
    qint64 wakeAt() const;
    // A click, a button coming up or a wheel turn. It goes on at once while
    // nothing is held; else it waits behind what is, so that a key typed
    // before it goes where it was typed and the click acts after it. A click
    // is no part of a code: one that comes while a "*" is being judged waits
    // until the "*" is judged and goes right behind what it turned out to be,
    // the "*" typed or the whole code. A button coming up right behind its
    // press, which went on at once, goes on at once too, though the press's
    // effect is still to run.
    Arrival input(const OrderedInput& in, const KeyScreen& screen);

    // Keys or a code wait, or a "*" is being judged.
    bool holding() const { return !m_queue.empty() || m_candidate.has_value(); }

    // A key that went on (at once, or by next()) is still having its effect:
    // what it began later (a look-up once its box is left, a box shown from
    // the event loop) has not run. The keys behind it wait until the Qt part
    // says it has: then they go to what stands.
    void effectsDone() { m_effectsDue = false; }
    bool effectsDue() const { return m_effectsDue; }

    // A delivered key is being taken under `front` until its delivery ends
    // (its handler may wait in a box): the next key goes only to another front.
    void deliveryBegins(const void* front) { m_deliveries.push_back(front); }
    void deliveryEnds() { if (!m_deliveries.empty()) m_deliveries.pop_back(); }

    // A code ended in Scan Data with `last` (its closing "*" or Enter, typed
    // as the collector's): the scanner's suffix right behind it presses
    // nothing, whether it is still to come or already waits.
    void codeEnded(const OrderedKey& last);

    // Forgets everything held (a new test, a new program state).
    void reset();

    static bool isModifier(int key);
    // A key the order leaves to go on at once, as it stands: a modifier, or
    // one with no key code, unless it ends a line (a Linefeed key with no key
    // code of the toolkit's is a scanner's suffix).
    static bool isModifier(const OrderedKey& k);
    static bool isStar(const OrderedKey& k);
    // The scanner's suffix as a scanner sends it: Enter (Return, keypad
    // Enter), Tab, or a line feed (the Linefeed key, or Ctrl+J).
    static bool endsALine(const OrderedKey& k);

private:
    struct Item {
        bool code = false;
        bool misread = false;
        OrderedKey key;
        QList<OrderedKey> keys;
        bool starTyped = false;
        // A click (key.id is its mark).
        bool input = false;
    };
    struct Candidate {
        QList<OrderedKey> keys;
        bool starTyped = false;
        // Clicks that came while it was being judged: they go right behind
        // it, whatever it turns out to be, so a code stays whole.
        std::vector<Item> clicks;
        // No code's shape any more (a prefix no code has, a letter, two stars
        // together): a run that only the scanner's suffix after its closing
        // "*" (closed) makes a scan.
        bool shapeless = false;
        bool closed = false;
        // Keys right behind a code's closing "*": they are never typing, and
        // are refused whole however they end.
        bool tail = false;
    };

    bool canPass(const KeyScreen& screen) const;
    bool stillTaking(const void* front) const;
    // Whether the candidate with `k` behind it is still the beginning of a
    // code, and whether it is now a whole one.
    enum class Fit { No, Part, Whole, Misread };
    Fit fit(const Candidate& c, const OrderedKey& k) const;
    // The digits begin with a prefix a code takes.
    bool beginsACode(const QString& digits) const;
    static qint64 gap(const OrderedKey& before, const OrderedKey& k);
    // The candidate was typing: its keys wait in the order as typed.
    void letGo();
    // The candidate's keys stopped coming: typing let go, or keys behind a
    // code's "*" refused whole.
    void endCandidate();
    // The candidate, ended by `last`, is a code (or a misread) to be taken
    // whole: it waits in the order, its clicks behind it, and the scanner's
    // suffix after `last` is its own.
    void takeWhole(const Candidate& c, bool misread, const OrderedKey& last);
    // The key goes on a run between stars at a scanner's pace: a pace that
    // holds at every key, since no prefix shows a scanner at work.
    bool extendsARun(const Candidate& c, const OrderedKey& k) const;
    int longestCode() const;

    QList<CodeShape> m_shapes;
    std::deque<Item> m_queue;
    std::optional<Candidate> m_candidate;
    // The last key of the code before, while its suffix may still come.
    std::optional<OrderedKey> m_suffixAfter;
    // The closing "*" of the code before, while keys behind it are its scan's.
    std::optional<OrderedKey> m_tailAfter;
    // What became of each key's last press (its release follows it).
    enum class Fate { Passed, Waits, Taken };
    std::vector<std::pair<int, Fate>> m_fates;
    void setFate(int key, Fate fate);
    std::vector<const void*> m_deliveries;
    bool m_effectsDue = false;
    // The last mouse button going down went on at once.
    bool m_pressPassed = false;
};

} // namespace shell

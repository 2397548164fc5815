#include "shell/KeyOrder.h"

#include <algorithm>
#include <utility>

namespace shell {

namespace {

bool plain(const OrderedKey& k) { return !(k.modifiers & ~(Qt::KeypadModifier | Qt::ShiftModifier)); }

bool isDigit(const OrderedKey& k)
{
    return plain(k) && k.text.size() == 1 && k.text.at(0) >= u'0' && k.text.at(0) <= u'9';
}

// One character typed, as a scanner types it: no key held down, no shortcut.
bool typesACharacter(const OrderedKey& k)
{
    return !k.autoRepeat && plain(k) && k.text.size() == 1 && k.text.at(0).isPrint();
}

} // namespace

KeyOrder::KeyOrder(QList<CodeShape> shapes) : m_shapes(std::move(shapes)) {}

bool KeyOrder::isModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_unknown:
    case 0: return true;
    default: return false;
    }
}

bool KeyOrder::isModifier(const OrderedKey& k) { return isModifier(k.key) && !endsALine(k); }

bool KeyOrder::isStar(const OrderedKey& k)
{
    return plain(k) && (k.key == Qt::Key_Asterisk || k.text == QLatin1String("*"));
}

// Also the text a scanner set to end with CR or LF types. A scanner that
// acts as a keyboard sends its line feed as Ctrl+J, the control character's
// own key.
bool KeyOrder::endsALine(const OrderedKey& k)
{
    const Qt::KeyboardModifiers mods = k.modifiers & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier)
        return k.key == Qt::Key_J;
    return mods == Qt::NoModifier &&
           (k.key == Qt::Key_Return || k.key == Qt::Key_Enter || k.key == Qt::Key_Tab || k.text == QLatin1String("\r") ||
            k.text == QLatin1String("\n") || k.text == QLatin1String("\t"));
}

qint64 KeyOrder::gap(const OrderedKey& before, const OrderedKey& k)
{
    if (k.stamp != 0 && before.stamp != 0)
        return k.stamp >= before.stamp ? qint64(k.stamp - before.stamp) : kCodeGapMs + 1;
    return k.seen - before.seen;
}

void KeyOrder::reset()
{
    m_queue.clear();
    m_candidate.reset();
    m_suffixAfter.reset();
    m_tailAfter.reset();
    m_fates.clear();
    m_deliveries.clear();
    m_effectsDue = false;
    m_pressPassed = false;
}

bool KeyOrder::stillTaking(const void* front) const
{
    return std::find(m_deliveries.begin(), m_deliveries.end(), front) != m_deliveries.end();
}

bool KeyOrder::canPass(const KeyScreen& screen) const
{
    return m_queue.empty() && !m_candidate && !m_effectsDue && screen.open && !stillTaking(screen.front);
}

bool KeyOrder::beginsACode(const QString& digits) const
{
    return std::any_of(m_shapes.begin(), m_shapes.end(), [&digits](const CodeShape& s) {
        return !s.prefix.isEmpty() && digits.size() >= s.prefix.size() && digits.startsWith(s.prefix);
    });
}

KeyOrder::Fit KeyOrder::fit(const Candidate& c, const OrderedKey& k) const
{
    QString between;
    for (qsizetype i = 1; i < c.keys.size(); ++i)
        between += c.keys[i].text;
    if (isStar(k)) {
        for (const CodeShape& s : m_shapes)
            if (between.size() == s.length && between.startsWith(s.prefix))
                return Fit::Whole;
        return beginsACode(between) ? Fit::Misread : Fit::No;
    }
    if (!isDigit(k))
        return Fit::No;
    between += k.text;
    for (const CodeShape& s : m_shapes) {
        const qsizetype n = std::min<qsizetype>(between.size(), s.prefix.size());
        if (between.size() <= s.length && between.left(n) == s.prefix.left(n))
            return Fit::Part;
    }
    // Longer than any code of its kind: a misread, while its star may come.
    return beginsACode(between) ? Fit::Part : Fit::No;
}

int KeyOrder::longestCode() const
{
    int longest = 0;
    for (const CodeShape& s : m_shapes)
        longest = std::max(longest, s.length);
    return longest;
}

void KeyOrder::letGo()
{
    if (!m_candidate)
        return;
    const Candidate c = *m_candidate;
    m_candidate.reset();
    for (qsizetype i = c.starTyped ? 1 : 0; i < c.keys.size(); ++i) {
        m_queue.push_back(Item{false, false, c.keys[i], {}, false, false});
        setFate(c.keys[i].key, Fate::Waits);
    }
    m_queue.insert(m_queue.end(), c.clicks.begin(), c.clicks.end());
}

void KeyOrder::endCandidate()
{
    if (!m_candidate || !m_candidate->tail) {
        letGo();
        return;
    }
    const Candidate c = *m_candidate;
    m_candidate.reset();
    takeWhole(c, true, c.keys.last());
    // Ended by a pause or by a key of the collector's: what comes next is no
    // part of the scan.
    m_suffixAfter.reset();
    m_tailAfter.reset();
}

void KeyOrder::takeWhole(const Candidate& c, bool misread, const OrderedKey& last)
{
    m_queue.push_back(Item{true, misread, {}, c.keys, c.starTyped, false});
    m_queue.insert(m_queue.end(), c.clicks.begin(), c.clicks.end());
    m_suffixAfter = last;
    // A scanner that lost the star between two codes types the second right
    // behind this closing "*".
    m_tailAfter = isStar(last) ? std::optional<OrderedKey>(last) : std::nullopt;
}

bool KeyOrder::extendsARun(const Candidate& c, const OrderedKey& k) const
{
    // A click in it, a key held down, a key that types no character: a person.
    if (!c.clicks.empty() || !typesACharacter(k))
        return false;
    return gap(c.keys.first(), k) <= kCodePaceMs * c.keys.size();
}

void KeyOrder::setFate(int key, Fate fate)
{
    auto it = std::find_if(m_fates.begin(), m_fates.end(), [key](const auto& p) { return p.first == key; });
    if (it == m_fates.end())
        m_fates.emplace_back(key, fate);
    else
        it->second = fate;
}

KeyOrder::Arrival KeyOrder::press(const OrderedKey& k, const KeyScreen& screen)
{
    if (isModifier(k))
        return Arrival::Pass;
    auto fate = [this, &k](bool passed) {
        setFate(k.key, passed ? Fate::Passed : Fate::Taken);
        return passed ? Arrival::Pass : Arrival::Taken;
    };
    auto waits = [this, &k] {
        m_queue.push_back(Item{false, false, k, {}, false, false});
        setFate(k.key, Fate::Waits);
        return Arrival::Taken;
    };

    // The scanner's suffix belongs to its code: it presses nothing.
    if (m_suffixAfter && endsALine(k) && gap(*m_suffixAfter, k) <= kCodeGapMs) {
        m_suffixAfter = k;
        m_tailAfter.reset();
        return fate(false);
    }
    m_suffixAfter.reset();
    const std::optional<OrderedKey> tailAfter = std::exchange(m_tailAfter, std::nullopt);

    if (m_candidate && gap(m_candidate->keys.last(), k) > kCodeGapMs)
        endCandidate();
    if (m_candidate && m_candidate->tail) {
        Candidate& c = *m_candidate;
        if (endsALine(k) || extendsARun(c, k)) {
            // Its suffix is its own; a "*" closes it as it would a code, and
            // what a scanner types behind that is the scan's too.
            const bool swallowed = endsALine(k);
            if (!swallowed)
                c.keys.append(k);
            if (swallowed || isStar(k)) {
                const Candidate whole = c;
                m_candidate.reset();
                takeWhole(whole, true, k);
            }
            return fate(false);
        }
        // Off a scanner's pace: the scan's keys end before this one, which
        // goes on as any other.
        endCandidate();
    }
    if (m_candidate && m_candidate->closed) {
        if (endsALine(k)) {
            // Only a scanner ends a run between stars so: a scan, and no code.
            const Candidate c = *m_candidate;
            m_candidate.reset();
            takeWhole(c, true, k);
            return fate(false);
        }
        // Typed: the run goes as typed, and its closing "*" may begin a code
        // (the clicks behind it came after that "*").
        Candidate c = *m_candidate;
        const OrderedKey star = c.keys.takeLast();
        std::vector<Item> clicks = std::exchange(c.clicks, {});
        m_candidate = std::move(c);
        letGo();
        m_candidate = Candidate{{star}, false, std::move(clicks)};
    }
    if (m_candidate) {
        const Fit f = m_candidate->shapeless ? Fit::No : fit(*m_candidate, k);
        switch (f) {
        case Fit::Part:
            // So slow already that no code of any length can be at a
            // scanner's pace: a person typing.
            if (gap(m_candidate->keys.first(), k) >
                kCodePaceMs * std::max<qint64>(longestCode() + 1, m_candidate->keys.size())) {
                letGo();
                break;
            }
            m_candidate->keys.append(k);
            return fate(false);
        case Fit::Whole:
        case Fit::Misread: {
            Candidate c = *m_candidate;
            c.keys.append(k);
            const qint64 span = gap(c.keys.first(), k);
            if (span <= kCodePaceMs * (c.keys.size() - 1)) {
                m_candidate.reset();
                takeWhole(c, f == Fit::Misread, k);
                return fate(false);
            }
            // Typed by a person: as typed, and this "*" may begin a code.
            letGo();
            break;
        }
        case Fit::No:
            if (extendsARun(*m_candidate, k)) {
                m_candidate->shapeless = true;
                m_candidate->closed = isStar(k);
                m_candidate->keys.append(k);
                return fate(false);
            }
            letGo();
            break;
        }
    }

    // Right behind a code's closing "*": the scanner's, whatever it types.
    if (!m_candidate && tailAfter && !isStar(k) && !endsALine(k) && typesACharacter(k) &&
        gap(*tailAfter, k) <= kCodeGapMs) {
        m_candidate = Candidate{{k}, false, {}, true, false, true};
        return fate(false);
    }

    if (isStar(k)) {
        if (canPass(screen) && screen.emptyBoxHasFocus) {
            m_candidate = Candidate{{k}, true, {}};
            m_effectsDue = true;
            return fate(true);
        }
        m_candidate = Candidate{{k}, false, {}};
        return fate(false);
    }
    if (canPass(screen)) {
        m_effectsDue = true;
        return fate(true);
    }
    return waits();
}

KeyOrder::Arrival KeyOrder::input(const OrderedInput& in, const KeyScreen& screen)
{
    // A "*" still being judged: the click goes right behind it once it is
    // judged, as typing or as a code, so a key typed before the click goes
    // where it was typed and a scanner's code is never broken by it.
    if (m_candidate) {
        if (!in.release)
            m_pressPassed = false;
        Item item;
        item.input = true;
        item.key.id = in.id;
        m_candidate->clicks.push_back(item);
        return Arrival::Taken;
    }
    const bool free = m_queue.empty() && screen.open && !stillTaking(screen.front);
    const bool followsItsPress = in.release && m_pressPassed;
    if (!in.release)
        m_pressPassed = false;
    if (free && (!m_effectsDue || followsItsPress)) {
        // What it does (the focus it moves, the button it presses) has its
        // effect before the next key goes.
        m_effectsDue = true;
        m_pressPassed = !in.release;
        return Arrival::Pass;
    }
    Item item;
    item.input = true;
    item.key.id = in.id;
    m_queue.push_back(item);
    return Arrival::Taken;
}

void KeyOrder::codeEnded(const OrderedKey& last)
{
    // The suffix a code still waiting in the order may yet have stays its own.
    const std::optional<OrderedKey> waiting = m_suffixAfter;
    m_suffixAfter = last;
    while (!m_queue.empty() && !m_queue.front().code && endsALine(m_queue.front().key) &&
           gap(*m_suffixAfter, m_queue.front().key) <= kCodeGapMs) {
        m_suffixAfter = m_queue.front().key;
        m_queue.pop_front();
    }
    if (!m_queue.empty())
        m_suffixAfter = m_queue.back().code ? waiting : std::nullopt;
}

KeyOrder::Arrival KeyOrder::release(const OrderedKey& k)
{
    if (isModifier(k))
        return Arrival::Pass;
    auto it = std::find_if(m_fates.begin(), m_fates.end(), [&k](const auto& p) { return p.first == k.key; });
    if (it == m_fates.end() || it->second == Fate::Passed)
        return Arrival::Pass;
    if (it->second == Fate::Waits) {
        OrderedKey up = k;
        up.release = true;
        m_queue.push_back(Item{false, false, up, {}, false, false});
    }
    return Arrival::Taken;
}

std::optional<KeyAct> KeyOrder::next(qint64 now, const KeyScreen& screen)
{
    if (m_candidate && now - m_candidate->keys.last().seen > kCodeGapMs)
        endCandidate();
    if (m_queue.empty() || m_effectsDue || !screen.open || stillTaking(screen.front))
        return std::nullopt;
    Item item = m_queue.front();
    m_queue.pop_front();
    // A key coming up begins nothing.
    m_effectsDue = item.code || !item.key.release;
    KeyAct act;
    if (item.code) {
        act.what = item.misread ? KeyAct::What::Misread : KeyAct::What::Code;
        act.code = item.keys;
        act.starTyped = item.starTyped;
    } else if (item.input) {
        act.what = KeyAct::What::Input;
        act.input = item.key.id;
    } else {
        act.key = item.key;
    }
    return act;
}

qint64 KeyOrder::wakeAt() const { return m_candidate ? m_candidate->keys.last().seen + kCodeGapMs + 1 : -1; }

} // namespace shell

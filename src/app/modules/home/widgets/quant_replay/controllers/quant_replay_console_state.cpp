/*
 * Chooses which log rows the replay console shows, words their texts, decides when the list jumps
 * to its newest row, and caches text widths. The static functions work from their arguments alone;
 * the others keep state between builds. rowsBuilt and followPressed may ask for a jump, and no
 * further one is granted until jumpRuns has answered for it. Widths and character advances are
 * dropped together when the style key changes, while worded texts go by a wording key of their
 * own.
 */
#include "app/modules/home/widgets/quant_replay/controllers/quant_replay_console_state.h"

namespace tavrin {

std::optional<std::vector<qsizetype>> QuantReplayConsoleState::shownRows(const QuantReplayLogList &logs,
                                                                        const std::set<QuantReplayLogCategory> &categories)
{
    // Three is the number of categories, so a full set means no filter. That answer differs from
    // an empty vector, which means no rows. With a fourth category, a set of three would wrongly
    // pass as unfiltered.
    if (categories.size() == 3)
        return std::nullopt;
    std::vector<qsizetype> rows;
    if (categories.empty())
        return rows;
    const qsizetype count = qsizetype(logs.size());
    // The indices come out rising, and the console's model relies on that for its binary search.
    for (qsizetype index = 0; index < count; ++index)
        if (categories.contains(logs.at(index).category))
            rows.push_back(index);
    return rows;
}

QString QuantReplayConsoleState::emptyText(const std::set<QuantReplayLogCategory> &categories,
                                           const std::optional<QString> &emptyText)
{
    if (categories.empty())
        return QStringLiteral("请选择要显示的日志类别");
    return emptyText.value_or(QStringLiteral("当前回放进度暂无所选类别的日志"));
}

namespace {

QString translatedPieces(const QString &text, const QString &separator, const QuantReplayConsoleState::Translate &translate)
{
    // A text without the separator is one piece and is translated whole; "A · B" takes two
    // lookups, "A" and "B".
    QStringList pieces = text.split(separator);
    for (QString &piece : pieces)
        piece = translate(piece);
    return pieces.join(separator);
}

} // namespace

QString QuantReplayConsoleState::shownTitle(const QuantReplayLog &entry, const Translate &translate)
{
    // An order row's title is its side and state.
    return translatedPieces(entry.title, QStringLiteral(" · "), translate);
}

QString QuantReplayConsoleState::shownTime(const QuantReplayLog &entry, const Translate &translate)
{
    return translate(entry.time);
}

QString QuantReplayConsoleState::shownMessage(const QuantReplayLog &entry, const Translate &translate)
{
    // The titles are compared in their source wording, so the choice holds in every language.
    if (entry.title == u"Python")
        return entry.message;
    // A position update joins its figures with "；", a progress row its
    // status, state and counts with " · ": each piece reads on its own.
    return translatedPieces(entry.message, entry.title == u"持仓更新" ? QStringLiteral("；") : QStringLiteral(" · "),
                            translate);
}

QString QuantReplayConsoleState::shownText(const QuantReplayLog &entry, const Translate &translate)
{
    // The row delegate draws, and the console measures, the same pieces in this order; a change
    // here alone would make the copied line differ from the shown one.
    return shownTime(entry, translate) + QStringLiteral(" [") + translate(quantReplayLogCategoryLabel(entry.category))
           + QStringLiteral("] ") + shownTitle(entry, translate) + u' ' + shownMessage(entry, translate);
}

bool QuantReplayConsoleState::rowsBuilt(qsizetype count, const QString &lastId)
{
    // A full log drops its oldest row as a new one joins, so the count can stay at 500 while the
    // last id changes.
    const bool changed = count != lastCount_ || (count > 0 && lastId != lastId_);
    lastCount_ = count;
    lastId_ = lastId;
    // schedule stands last because it marks a jump as pending, which must happen only for a
    // changed list that is being followed.
    return changed && following_ && schedule();
}

bool QuantReplayConsoleState::schedule()
{
    if (jumpPending_)
        return false;
    jumpPending_ = true;
    return true;
}

bool QuantReplayConsoleState::jumpRuns()
{
    // Cleared even when the list no longer follows, or no later jump could be scheduled.
    jumpPending_ = false;
    return following_;
}

bool QuantReplayConsoleState::followPressed()
{
    following_ = true;
    return schedule();
}

bool QuantReplayConsoleState::userScrolled(double remaining)
{
    // Nearly at the end counts as the end: 23.5 pixels left follows, 24 does not.
    const bool next = remaining < 24;
    if (next == following_)
        return false;
    following_ = next;
    return true;
}

void QuantReplayConsoleState::cleared()
{
    // A pending jump stays pending here, as jumpRuns has still to answer it.
    following_ = true;
    lastCount_ = 0;
    lastId_.clear();
    widths_.clear();
}

void QuantReplayConsoleState::useStyle(const QString &styleKey)
{
    if (styleKey == widthKey_)
        return;
    widths_.clear();
    asciiAdvances_ = asciiNotAsked();
    advances_.clear();
    widthKey_ = styleKey;
}

std::array<qint32, 128> QuantReplayConsoleState::asciiNotAsked()
{
    std::array<qint32, 128> advances;
    // A fill with zero would pass for a known advance of 0.
    advances.fill(notAsked);
    return advances;
}

std::optional<qint64> QuantReplayConsoleState::advanceOfCharacters(const QString &styleKey,
                                                                   std::initializer_list<QStringView> pieces,
                                                                   const CharacterAdvance &advance)
{
    useStyle(styleKey);
    const auto ownAdvance = [&](char16_t character) {
        qint32 *kept = nullptr;
        if (character < asciiAdvances_.size()) {
            kept = &asciiAdvances_[character];
        } else {
            // The pointer into the hash is used up before another insert could move its target.
            auto found = advances_.find(character);
            if (found == advances_.end())
                found = advances_.insert(character, notAsked);
            kept = &*found;
        }
        if (*kept == notAsked) {
            // The answer notAlone is kept too, so such a character is asked about once per style.
            ++charactersAsked_;
            *kept = advance(character).value_or(notAlone);
        }
        return *kept;
    };
    qint64 total = 0;
    for (const QStringView piece : pieces)
        for (const QChar character : piece) {
            const qint32 own = ownAdvance(character.unicode());
            if (own == notAlone)
                return std::nullopt;
            // Summing in 64ths leaves rounding to the whole text: two characters of 6.5 pixels
            // make 416 + 416 = 832, or 13 pixels, where rounding each would give 14.
            total += own;
        }
    return total;
}

QString QuantReplayConsoleState::shownRest(const QString &wordingKey, const QuantReplayLog &entry,
                                           const Translate &translate)
{
    // Every entry of a live log may read words of its own: past this many
    // the texts start again.
    constexpr qsizetype kept = 4096;
    if (wordingKey != restKey_ || rests_.size() >= kept) {
        rests_.clear();
        restKey_ = wordingKey;
    }
    // The separator keeps "ab" with "c" apart from "a" with "bc". The time is left out, so entries
    // that differ only in time share one text.
    QString key = entry.title + QChar(0x1f) + entry.message;
    const auto found = rests_.constFind(key);
    if (found != rests_.constEnd())
        return *found;
    QString rest = shownTitle(entry, translate) + u' ' + shownMessage(entry, translate);
    rests_.insert(std::move(key), rest);
    return rest;
}

void QuantReplayConsoleState::forgetWording() { rests_.clear(); }

double QuantReplayConsoleState::width(const QString &styleKey, const QString &text, const std::function<double()> &measure)
{
    useStyle(styleKey);
    const auto found = widths_.constFind(text);
    if (found != widths_.constEnd())
        return *found;
    const double measured = measure();
    // Checked on a miss only: the 4097th text empties the cache and becomes its one entry.
    if (widths_.size() >= maximumCachedWidths)
        widths_.clear();
    widths_.insert(text, measured);
    return measured;
}

} // namespace tavrin

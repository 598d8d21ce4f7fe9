#pragma once

#include "app/quant/presentation/replay/quant_replay_log.h"
#include "app/quant/presentation/replay/quant_replay_log_list.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <vector>

namespace tavrin {

// The console's memory between builds: whether it follows the newest
// entry, whether a jump to it waits for the frame's end, the row ids of the
// last build and the measured widths of row texts under one text style.
class QuantReplayConsoleState {
public:
    using Translate = std::function<QString(const QString &)>;

    // Every entry of a live log reads its own second, so its text is new:
    // kept without a bound, a week of entries would keep a width for each
    // second. Past this many the cache starts again.
    static constexpr qsizetype maximumCachedWidths = 4096;

    bool following() const noexcept { return following_; }
    bool jumpPending() const noexcept { return jumpPending_; }

    // The entries of the shown categories, in their order; none when every
    // category shows (each entry is then its own row).
    static std::optional<std::vector<qsizetype>> shownRows(const QuantReplayLogList &logs,
                                                           const std::set<QuantReplayLogCategory> &categories);
    // The centred text without rows.
    static QString emptyText(const std::set<QuantReplayLogCategory> &categories,
                             const std::optional<QString> &emptyText);
    // The row's title and message as shown: a Python message as it is, a
    // position update's pieces one by one, else the whole message.
    static QString shownTitle(const QuantReplayLog &entry, const Translate &translate);
    // The time, or the words that stand for a missing one, translated.
    static QString shownTime(const QuantReplayLog &entry, const Translate &translate);
    static QString shownMessage(const QuantReplayLog &entry, const Translate &translate);
    static QString shownText(const QuantReplayLog &entry, const Translate &translate);

    // A build whose rows number count and end with lastId: whether a jump
    // is to be scheduled now (the rows changed while following and none is
    // pending yet).
    bool rowsBuilt(qsizetype count, const QString &lastId);
    // The scheduled jump runs: whether the list is to go to its end.
    bool jumpRuns();
    // The follow button.
    bool followPressed();
    // A user scroll leaving `remaining` pixels below the visible part;
    // whether following changed.
    bool userScrolled(double remaining);
    // A confirmed clear.
    void cleared();

    // The cached width of a text under the style key, measured on a miss.
    double width(const QString &styleKey, const QString &text, const std::function<double()> &measure);
    qsizetype cachedWidths() const noexcept { return widths_.size(); }

    // A character's own advance in 64ths of a pixel, or none where what
    // stands beside it may change it (a mark, a joining script, a glyph
    // from a fallback face chosen by its neighbours' script).
    using CharacterAdvance = std::function<std::optional<qint32>(char16_t)>;
    // The advance of the pieces laid end to end in 64ths of a pixel, from
    // each character's own advance, asked once under the style key: a new
    // row's text costs no shaping, also when every row reads a new time.
    // None when a character's advance is not its own alone.
    std::optional<qint64> advanceOfCharacters(const QString &styleKey, std::initializer_list<QStringView> pieces,
                                              const CharacterAdvance &advance);
    qsizetype charactersAsked() const noexcept { return charactersAsked_; }

    // A row's title and message as shown (`shownTitle`, a space,
    // `shownMessage`), kept by their source texts while the wording key
    // (the language) stays: measuring a new row and painting it word it
    // once, and the entries of a live log mostly repeat their words.
    QString shownRest(const QString &wordingKey, const QuantReplayLog &entry, const Translate &translate);
    // Texts worded under another translation.
    void forgetWording();

private:
    bool schedule();
    void useStyle(const QString &styleKey);

    bool following_ = true;
    bool jumpPending_ = false;
    qsizetype lastCount_ = 0;
    QString lastId_;
    QHash<QString, double> widths_;
    QString widthKey_;
    // Each character's own advance under the style, or none when it is not
    // its own alone; the first characters in a table.
    static constexpr qint32 notAlone = -1;
    static constexpr qint32 notAsked = -2;
    std::array<qint32, 128> asciiAdvances_ = asciiNotAsked();
    QHash<char16_t, qint32> advances_;
    qsizetype charactersAsked_ = 0;
    static std::array<qint32, 128> asciiNotAsked();
    QHash<QString, QString> rests_;
    QString restKey_;
};

} // namespace tavrin

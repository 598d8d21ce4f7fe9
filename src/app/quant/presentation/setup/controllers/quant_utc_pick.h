#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tavrin {

// The UTC date-and-time dialog's rules, without widgets: the selectable
// span (2010-01-01 to one day after now), where the dialog starts, and the
// check of the picked day, hour and minute. Never touches local time.
class QuantUtcPick {
public:
    explicit QuantUtcPick(const QDateTime &now);

    const QDateTime &earliest() const noexcept { return earliest_; }
    const QDateTime &latest() const noexcept { return latest_; }
    // The field's text as a UTC instant clamped into the span; now when it
    // does not read.
    QDateTime initial(const QString &text) const;
    // The picked instant, or the text to show ("请输入有效的 UTC 小时和分钟",
    // "时间须在可选范围内").
    std::pair<std::optional<QDateTime>, QString> pick(const QDate &day, const QString &hour,
                                                      const QString &minute) const;

    // 2024-05-01T13:30:00.000Z
    static QString iso(const QDateTime &instant);
    static QString twoDigits(int value);

private:
    QDateTime now_;
    QDateTime earliest_;
    QDateTime latest_;
};

// The model picker's shown options: a project's "模型 · " prefix and the
// "python:" placeholder in the given language, every name unchanged.
QList<std::pair<QString, QString>> quantReplayModelOptions(const QList<std::pair<QString, QString>> &choices,
                                                           const QString &language);

} // namespace tavrin

/*
 * Turns typed texts into UTC instants within a selectable span, formats them back, and translates
 * the model picker's labels. The span is fixed at construction, so its end does not move while a
 * dialog stays open. initial pulls an instant outside the span to the nearest end, whereas pick
 * refuses it with a message.
 */
#include "app/quant/presentation/setup/controllers/quant_utc_pick.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include <QTimeZone>

namespace tavrin {

QuantUtcPick::QuantUtcPick(const QDateTime &now)
    : now_(now.toUTC()), earliest_(QDate(2010, 1, 1), QTime(0, 0), QTimeZone::utc()), latest_(now_.addSecs(86400))
{
}

QDateTime QuantUtcPick::initial(const QString &text) const
{
    QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    // A text without a zone is read as UTC, never as local time.
    if (parsed.isValid() && parsed.timeSpec() == Qt::LocalTime)
        parsed.setTimeZone(QTimeZone::utc());
    // An offset in the text is honoured: 15:30+02:00 becomes 13:30 UTC.
    QDateTime instant = parsed.isValid() ? parsed.toUTC() : now_;
    if (instant < earliest_)
        instant = earliest_;
    if (instant > latest_)
        instant = latest_;
    return instant;
}

std::pair<std::optional<QDateTime>, QString> QuantUtcPick::pick(const QDate &day, const QString &hour,
                                                                const QString &minute) const
{
    bool hourOk = false;
    bool minuteOk = false;
    const int h = hour.trimmed().toInt(&hourOk);
    const int m = minute.trimmed().toInt(&minuteOk);
    // Both texts must be whole numbers; 24:00 is refused, 23:59 is the last minute.
    if (!hourOk || !minuteOk || h < 0 || h > 23 || m < 0 || m > 59)
        return {std::nullopt, QStringLiteral("请输入有效的 UTC 小时和分钟")};
    const QDateTime instant(day, QTime(h, m), QTimeZone::utc());
    // Both ends of the span can be picked.
    if (!day.isValid() || instant < earliest_ || instant > latest_)
        return {std::nullopt, QStringLiteral("时间须在可选范围内")};
    return {instant, QString()};
}

QString QuantUtcPick::iso(const QDateTime &instant)
{
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QString QuantUtcPick::twoDigits(int value)
{
    // 7 becomes "07", while 12 stays as it is.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QList<std::pair<QString, QString>> quantReplayModelOptions(const QList<std::pair<QString, QString>> &choices,
                                                           const QString &language)
{
    // For a "project:" key the prefix is cut and put back translated, so the project's own name is
    // left alone. A project label without the prefix falls through to the last branch.
    const QString model = QStringLiteral("模型 · ");
    QList<std::pair<QString, QString>> shown;
    for (const auto &[key, label] : choices) {
        if (key.startsWith(QLatin1String("project:")) && label.startsWith(model))
            shown.append({key, desktopTextForLanguage(QStringLiteral("模型"), language) + QStringLiteral(" · ") +
                                   label.mid(model.size())});
        else if (key == QLatin1String("python:"))
            shown.append({key, desktopTextForLanguage(label, language)});
        else
            shown.append({key, label});
    }
    return shown;
}

} // namespace tavrin

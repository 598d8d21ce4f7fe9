#include "candlegraph/renderer/chart_date_texts.h"

#include "candlegraph/utils/date_format.h"

#include <QDateTime>

namespace tavrin {

namespace {

// A long scroll through history passes many instants; past this many the
// kept texts start afresh.
constexpr qsizetype kKeptTexts = 4096;

// Zone offsets are whole seconds, so the instants of one second read the
// same in any zone but in their milliseconds.
qint64 wholeSecond(qint64 time)
{
    return time - (time % 1000 + 1000) % 1000;
}

} // namespace

const QString &ChartDateTexts::of(qint64 time, const QStringList &formats)
{
    if (formats != formats_ || texts_.size() >= kKeptTexts) {
        formats_ = formats;
        showsMilliseconds_ = formats.contains(QStringLiteral("SSS"));
        texts_.clear();
    }
    const qint64 key = showsMilliseconds_ ? time : wholeSecond(time);
    if (const auto found = texts_.constFind(key); found != texts_.cend())
        return *found;
    ++formatted_;
    return *texts_.insert(key, dateFormat(QDateTime::fromMSecsSinceEpoch(key), formats));
}

} // namespace tavrin

#include "candlegraph/renderer/chart_date_texts.h"

#include "candlegraph/utils/date_format.h"

#include <QDateTime>

namespace tavrin {

namespace {

// A long scroll through history passes many instants; past this many the
// kept texts start afresh.
constexpr qsizetype kKeptTexts = 4096;

} // namespace

const QString &ChartDateTexts::of(qint64 time, const QStringList &formats)
{
    if (formats != formats_ || texts_.size() >= kKeptTexts) {
        formats_ = formats;
        texts_.clear();
    }
    if (const auto found = texts_.constFind(time); found != texts_.cend())
        return *found;
    ++formatted_;
    return *texts_.insert(time, dateFormat(QDateTime::fromMSecsSinceEpoch(time), formats));
}

} // namespace tavrin

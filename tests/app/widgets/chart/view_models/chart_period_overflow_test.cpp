#include "app/widgets/chart/view_models/chart_period_overflow.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Every character 10 wide; a larger scale widens every text alike.
ChartPeriodOverflow::TextWidth widthAt(double scale)
{
    return [scale](const QString &text) { return double(text.size()) * 10 * scale; };
}

QStringList words(const char *text) { return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts); }

// Each label is its key, except the real-time period's.
ChartPeriodLabels labelsOf(const char *keys)
{
    ChartPeriodLabels out;
    for (const QString &key : words(keys))
        out.emplace_back(key, key == QStringLiteral("rt") ? QStringLiteral("分时") : key);
    return out;
}

const ChartPeriodLabels labels = labelsOf("rt 1m 5m 15m 2h 1w");
const QStringList pinned = words("rt 1m 5m 15m 1w 1y");

TEST(ChartPeriodOverflow, TheOverflowRoomIsTheWidestTextPlusItsChrome)
{
    EXPECT_EQ(ChartPeriodOverflow::moreWidth(labels, QStringLiteral("更多"), widthAt(1)), 30 + 42);
    EXPECT_EQ(ChartPeriodOverflow::moreWidth(labels, QStringLiteral("More!"), widthAt(1)), 50 + 42);
}

TEST(ChartPeriodOverflow, ShowsAsManyPinnedPeriodsAsFitBesideTheOverflowRoom)
{
    // Needs: 45 each for two-character labels, 55 for "15m"; room = A - 72.
    struct Case {
        double available;
        double scale;
        const char *shown;
        const char *hidden;
    };
    const Case cases[] = {
        {0, 1, "", "rt 1m 5m 15m 2h 1w"},
        {72 + 44, 1, "", "rt 1m 5m 15m 2h 1w"},
        {72 + 45, 1, "rt", "1m 5m 15m 2h 1w"},
        {72 + 135, 1, "rt 1m 5m", "15m 2h 1w"},
        // Every pinned period would fit in 235 without the room: the last
        // one still goes into the menu.
        {235, 1, "rt 1m 5m", "15m 2h 1w"},
        {72 + 235, 1, "rt 1m 5m 15m 1w", "2h"},
        {1000, 1, "rt 1m 5m 15m 1w", "2h"},
        // Larger text: every need and the room grow.
        {72 + 135, 1.5, "rt 1m", "5m 15m 2h 1w"},
    };
    for (const Case &c : cases) {
        const auto width = widthAt(c.scale);
        const double more = ChartPeriodOverflow::moreWidth(labels, QStringLiteral("更多"), width);
        const ChartPeriodSplit split = ChartPeriodOverflow::split(labels, pinned, c.available, more, width);
        EXPECT_EQ(split.shown.join(u' '), QString::fromUtf8(c.shown)) << c.available << " x" << c.scale;
        EXPECT_EQ(split.hidden.join(u' '), QString::fromUtf8(c.hidden)) << c.available << " x" << c.scale;
    }
}

} // namespace
} // namespace tavrin

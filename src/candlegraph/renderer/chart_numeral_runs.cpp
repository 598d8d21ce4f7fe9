#include "candlegraph/renderer/chart_numeral_runs.h"

#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QString>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>

namespace tavrin {

namespace {

// The widest line a layout takes: a line never wraps.
constexpr double kUnboundedLine = 8388607;

// The glyphs of a text laid out on one line from (0, 0), as a static text
// lays out its plain text (the line's leading included).
QList<QGlyphRun> shapedLine(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(kUnboundedLine);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    return layout.glyphRuns();
}

// Every ordered pair of the characters, one after another.
QString everyPair()
{
    QString pairs;
    for (const char16_t first : ChartNumeralRuns::characters) {
        for (const char16_t second : ChartNumeralRuns::characters) {
            pairs.append(QChar(first));
            pairs.append(QChar(second));
        }
    }
    return pairs;
}

// The value most occurrences share.
template <typename T>
T mostCommon(const std::vector<T> &values)
{
    std::map<T, int> counts;
    for (const T &value : values)
        ++counts[value];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto &a, const auto &b) { return a.second < b.second; })
        ->first;
}

int slotOf(QChar character)
{
    const auto *found =
        std::find(ChartNumeralRuns::characters.begin(), ChartNumeralRuns::characters.end(), character.unicode());
    return found == ChartNumeralRuns::characters.end() ? -1 : int(found - ChartNumeralRuns::characters.begin());
}

} // namespace

ChartNumeralRuns::ChartNumeralRuns(const QFont &font)
{
    const QString pairs = everyPair();
    const QList<QGlyphRun> runs = shapedLine(pairs, font);
    // One font, one glyph per character: otherwise no glyph tells which
    // character it stands for.
    if (runs.size() != 1 || runs.front().glyphIndexes().size() != pairs.size() ||
        runs.front().positions().size() != pairs.size())
        return;
    const QGlyphRun &shaped = runs.front();
    const QList<quint32> indexes = shaped.glyphIndexes();
    const QList<QPointF> positions = shaped.positions();
    origin_ = positions.front();
    // Each character's glyph and advance where it stands before another;
    // the last character's advance is not seen (it is seen before others).
    const qsizetype count = pairs.size();
    std::array<std::vector<quint32>, characters.size()> indexesOf;
    std::array<std::vector<double>, characters.size()> advancesOf;
    for (qsizetype i = 0; i < count; ++i) {
        const auto slot = std::size_t(slotOf(pairs[i]));
        indexesOf[slot].push_back(indexes[i]);
        if (i + 1 < count)
            advancesOf[slot].push_back(positions[i + 1].x() - positions[i].x());
    }
    for (std::size_t slot = 0; slot < characters.size(); ++slot)
        glyphs_[slot] = {mostCommon(indexesOf[slot]), mostCommon(advancesOf[slot]), true};
    // A glyph that is not its character's usual one, moved off the line, or
    // placed off its usual advance, changes with its neighbours: those
    // characters are shaped.
    for (qsizetype i = 0; i < count; ++i) {
        const Glyph &usual = glyphs_[std::size_t(slotOf(pairs[i]))];
        const bool moved = indexes[i] != usual.index || positions[i].y() != origin_.y() ||
                           (i + 1 < count && positions[i + 1].x() - positions[i].x() != usual.advance);
        if (!moved)
            continue;
        for (qsizetype j = std::max<qsizetype>(0, i - 1); j <= std::min(count - 1, i + 1); ++j)
            glyphs_[std::size_t(slotOf(pairs[j]))].alone = false;
    }
    // The metrics measure the characters placed alone as the sum of their
    // advances, or nothing is placed without shaping.
    QString alone;
    for (std::size_t slot = 0; slot < characters.size(); ++slot) {
        if (glyphs_[slot].alone)
            alone.append(QChar(characters[slot]));
    }
    if (alone.isEmpty() || width(alone) != QFontMetricsF(font).horizontalAdvance(alone)) {
        glyphs_ = {};
        return;
    }
    font_ = shaped.rawFont();
}

std::shared_ptr<const ChartNumeralRuns> ChartNumeralRuns::of(const QFont &font)
{
    // A label's few fonts; should a view make many (a zoom through every
    // pixel size), the kept ones are let go and checked again when used.
    constexpr qsizetype keptAtMost = 64;
    thread_local QHash<QString, std::shared_ptr<const ChartNumeralRuns>> kept;
    const QString key = font.key();
    if (const auto found = kept.constFind(key); found != kept.cend())
        return found.value();
    if (kept.size() >= keptAtMost)
        kept.clear();
    return kept.insert(key, std::make_shared<const ChartNumeralRuns>(font)).value();
}

bool ChartNumeralRuns::placesGlyphsExactly(const QPainter &canvas)
{
    const QTransform toDevice = canvas.deviceTransform();
    return toDevice.type() <= QTransform::TxScale && toDevice.m11() == std::round(toDevice.m11()) &&
           toDevice.m22() == std::round(toDevice.m22());
}

const ChartNumeralRuns::Glyph *ChartNumeralRuns::glyphOf(QChar character) const
{
    const int slot = slotOf(character);
    if (slot < 0 || !glyphs_[std::size_t(slot)].alone)
        return nullptr;
    return &glyphs_[std::size_t(slot)];
}

std::optional<QGlyphRun> ChartNumeralRuns::run(QStringView text) const
{
    if (text.isEmpty() || !font_.isValid())
        return std::nullopt;
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(text.size());
    positions.reserve(text.size());
    double x = origin_.x();
    for (const QChar character : text) {
        const Glyph *glyph = glyphOf(character);
        if (!glyph)
            return std::nullopt;
        indexes.push_back(glyph->index);
        positions.push_back(QPointF(x, origin_.y()));
        x += glyph->advance;
    }
    QGlyphRun run;
    run.setRawFont(font_);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    return run;
}

std::optional<double> ChartNumeralRuns::width(QStringView text) const
{
    if (text.isEmpty())
        return std::nullopt;
    double sum = 0;
    for (const QChar character : text) {
        const Glyph *glyph = glyphOf(character);
        if (!glyph)
            return std::nullopt;
        sum += glyph->advance;
    }
    return sum;
}

} // namespace tavrin

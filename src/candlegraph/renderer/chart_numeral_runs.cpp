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
    const qsizetype length = pairs.size();
    std::array<std::vector<quint32>, count> indexesOf;
    for (qsizetype i = 0; i < length; ++i)
        indexesOf[std::size_t(slotOf(pairs[i]))].push_back(indexes[i]);
    const QFontMetricsF metrics(font);
    for (std::size_t slot = 0; slot < count; ++slot) {
        glyphs_[slot].index = mostCommon(indexesOf[slot]);
        glyphs_[slot].advance = metrics.horizontalAdvance(QString(QChar(characters[slot])));
        glyphs_[slot].alone = true;
    }
    // A glyph that is not its character's usual one or is moved off the
    // line changes with its neighbours; so does an advance before a
    // character that is not the same wherever the two meet. Those
    // characters are shaped.
    std::array<std::array<bool, count>, count> seen{};
    for (qsizetype i = 0; i < length; ++i) {
        const auto slot = std::size_t(slotOf(pairs[i]));
        Glyph &glyph = glyphs_[slot];
        if (indexes[i] != glyph.index || positions[i].y() != origin_.y())
            glyph.alone = false;
        if (i + 1 == length)
            continue;
        const auto next = std::size_t(slotOf(pairs[i + 1]));
        const double advance = positions[i + 1].x() - positions[i].x();
        if (!seen[slot][next]) {
            seen[slot][next] = true;
            glyph.advanceBefore[next] = advance;
        } else if (glyph.advanceBefore[next] != advance) {
            glyph.alone = false;
            glyphs_[next].alone = false;
        }
    }
    // The characters placed alone, every pair of them, are placed and
    // measured as shaping and the metrics place and measure them, or
    // nothing is placed without shaping.
    QString alone;
    for (const QChar character : pairs) {
        if (glyphs_[std::size_t(slotOf(character))].alone)
            alone.append(character);
    }
    font_ = shaped.rawFont();
    const QList<QGlyphRun> check = alone.isEmpty() ? QList<QGlyphRun>() : shapedLine(alone, font);
    const std::optional<QGlyphRun> placed = alone.isEmpty() ? std::nullopt : run(alone);
    if (!placed || check.size() != 1 || check.front().glyphIndexes() != placed->glyphIndexes() ||
        check.front().positions() != placed->positions() || width(alone) != metrics.horizontalAdvance(alone)) {
        glyphs_ = {};
        font_ = QRawFont();
        return;
    }
    for (std::size_t slot = 0; slot < count && !kerns_; ++slot) {
        for (std::size_t next = 0; next < count; ++next) {
            if (glyphs_[slot].alone && glyphs_[next].alone && seen[slot][next] &&
                glyphs_[slot].advanceBefore[next] != glyphs_[slot].advanceBefore[slotOf(QLatin1Char('0'))])
                kerns_ = true;
        }
    }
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

int ChartNumeralRuns::slotOf(QChar character)
{
    const auto *found = std::find(characters.begin(), characters.end(), character.unicode());
    return found == characters.end() ? -1 : int(found - characters.begin());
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
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Glyph *glyph = glyphOf(text[i]);
        if (!glyph)
            return std::nullopt;
        indexes.push_back(glyph->index);
        positions.push_back(QPointF(x, origin_.y()));
        if (i + 1 < text.size())
            x += glyph->advanceBefore[std::size_t(std::max(0, slotOf(text[i + 1])))];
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
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Glyph *glyph = glyphOf(text[i]);
        if (!glyph)
            return std::nullopt;
        sum += i + 1 < text.size() ? glyph->advanceBefore[std::size_t(std::max(0, slotOf(text[i + 1])))]
                                   : glyph->advance;
    }
    return sum;
}

} // namespace tavrin

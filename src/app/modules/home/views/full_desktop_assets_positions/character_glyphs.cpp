#include "app/modules/home/views/full_desktop_assets_positions/character_glyphs.h"

#include <QFontMetricsF>
#include <QList>
#include <QPointF>

#include <cmath>
#include <string_view>

namespace tavrin {

namespace {

// Characters of figures and times, laid out one glyph each, left to right, whatever
// their neighbours. Others may join, reorder, pair up or come from a
// fallback font, which only shaping tells.
bool laidOutAlone(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u',' || c == u':' || c == u' '
           || c == u'%' || c == u'$';
}

} // namespace

CharacterGlyphs::CharacterGlyphs(const QFont &font) : raw_(QRawFont::fromFont(font))
{
    // Every pair of these characters, laid out once: where shaping spaces
    // a pair otherwise than the font's kerning table does (kerning only a
    // shaper reads), no figure is placed and every text is shaped.
    static constexpr char16_t characters[] = u"0123456789+-.,: %$";
    QString pairs;
    for (const char16_t first : std::u16string_view(characters)) {
        for (const char16_t second : std::u16string_view(characters)) {
            pairs.append(QChar(first));
            pairs.append(QChar(second));
        }
    }
    const std::optional<Line> placed = layOut(pairs);
    if (!placed || std::abs(placed->width - QFontMetricsF(font).horizontalAdvance(pairs)) > 1e-3)
        raw_ = QRawFont();
}

std::optional<CharacterGlyphs::Line> CharacterGlyphs::layOut(QStringView text) const
{
    if (!raw_.isValid() || text.isEmpty())
        return std::nullopt;
    QList<quint32> indexes(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!laidOutAlone(c))
            return std::nullopt;
        auto found = glyphs_.constFind(c);
        if (found == glyphs_.cend()) {
            const QChar character(c);
            const QList<quint32> glyph = raw_.glyphIndexesForString(QString(character));
            found = glyphs_.insert(c, glyph.size() == 1 ? glyph.first() : 0);
        }
        if (found.value() == 0)
            return std::nullopt;
        indexes[i] = found.value();
    }
    QList<QPointF> advances(indexes.size());
    if (!raw_.advancesForGlyphIndexes(indexes.constData(), advances.data(), int(indexes.size()),
                                      QRawFont::KernedAdvances))
        return std::nullopt;
    QList<QPointF> positions(indexes.size());
    double x = 0;
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        positions[i] = QPointF(x, 0);
        x += advances.at(i).x();
    }
    Line line;
    line.run.setRawFont(raw_);
    line.run.setGlyphIndexes(indexes);
    line.run.setPositions(positions);
    line.width = x;
    return line;
}

} // namespace tavrin

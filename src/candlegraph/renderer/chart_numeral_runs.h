#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QStringView>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>

class QPainter;

namespace tavrin {

// Chart texts made only of numerals and a few marks (prices, clock times,
// dates), placed from each character's glyph instead of being shaped.
//
// Shaping a text (its script items, its font, its glyphs) costs many times
// drawing it, and a live chart's price labels are new texts on every frame
// its price range glides. Where the font gives each of these characters
// one glyph of its own, whatever stands beside it (no ligature, no
// contextual form, no fallback font), such a text is its characters'
// glyphs side by side, each advanced as it is before the character that
// follows it (a kerned font moves a figure by its neighbour): the glyphs
// and positions shaping would give, so the same pixels. The font is
// checked once, with every pair of the characters shaped; a character
// whose glyph or height changes beside another, or whose advance before
// the same character is not always the same, is left to shaping, and so
// is a font whose glyphs do not follow its characters one to one.
class ChartNumeralRuns {
public:
    // The characters such a text may hold (a space too: a figure set
    // apart from what stands before it).
    static constexpr std::array<char16_t, 18> characters{u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8',
                                                         u'9', u'.', u',', u'-', u'+', u':', u'/', u'%', u' '};

    // Checks the font: the one shaping of its character pairs.
    explicit ChartNumeralRuns(const QFont &font);

    // The checked font this thread keeps for views that draw many new
    // numeral texts in a few fonts (a live price in a label).
    static std::shared_ptr<const ChartNumeralRuns> of(const QFont &font);

    // Whether glyphs placed on the canvas land where a shaped text's do. A
    // shaped text's glyphs are placed in device pixels from its origin's
    // device position, each rounded to 64ths of a pixel; placed glyphs are
    // rounded with the origin added. The two agree while the canvas maps
    // 64ths to 64ths: moved, or scaled by whole numbers (pixel ratios 1, 2,
    // 3).
    static bool placesGlyphsExactly(const QPainter &canvas);

    // The text's glyphs on one line whose top-left corner is (0, 0), as a
    // text laid out from there draws them; none for an empty text or one
    // with a character that is not placed alone.
    std::optional<QGlyphRun> run(QStringView text) const;
    // The text's width on one line, as the font's metrics measure it; none
    // where `run` gives none.
    std::optional<double> width(QStringView text) const;
    // Whether a placed character's advance depends on the one after it.
    // The pairs are measured at the font's own pixel size: a canvas that
    // scales them (a pixel ratio of 2) may kern them by other 64ths than
    // a shaping for the unscaled device would.
    bool kerns() const noexcept { return kerns_; }

private:
    static constexpr std::size_t count = characters.size();
    struct Glyph {
        quint32 index = 0;
        // Its advance at the end of a text, and before each character.
        double advance = 0;
        std::array<double, count> advanceBefore{};
        bool alone = false;
    };
    // The glyph of a character, none for a character not placed alone.
    const Glyph *glyphOf(QChar character) const;
    static int slotOf(QChar character);

    QRawFont font_;
    QPointF origin_;
    std::array<Glyph, count> glyphs_{};
    bool kerns_ = false;
};

} // namespace tavrin

#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QStringView>

#include <optional>

class QFont;

namespace tavrin {

// Lays short texts of one font out from the glyphs of their characters,
// each looked up once, instead of shaping every text anew. A rolling figure
// shows a new text every frame, and shaping one costs tens of microseconds
// where placing glyphs already known costs one or two. The font's kerning
// pairs still apply; a font whose shaping spaces figures otherwise places
// none. Only figures and times (digits, signs, separators,
// the colon, the percent and dollar signs) with a glyph for each character
// are laid out so; for any other text the answer is none and the caller
// shapes it as usual.
class CharacterGlyphs {
public:
    explicit CharacterGlyphs(const QFont &font);

    struct Line {
        // Its baseline starts at (0, 0).
        QGlyphRun run;
        double width = 0;
    };
    std::optional<Line> layOut(QStringView text) const;

private:
    QRawFont raw_;
    // The glyph of each character met so far, 0 when the font has none.
    mutable QHash<char16_t, quint32> glyphs_;
};

} // namespace tavrin

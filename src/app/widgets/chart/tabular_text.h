#pragma once

#include "app/widgets/financial_text/text_line_limit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <functional>
#include <unordered_map>

class QPainter;

namespace tavrin {

// One line of text in a font whose digits all take the width of the widest
// digit of the font, so that a number keeps its width while its digits
// change. The font's own tabular figures would do this, but this Qt cannot
// ask for font features.
//
// A line is drawn piece by piece (each digit, and each run of other
// characters, which stays whole so that joining scripts are shaped). Each
// distinct piece is shaped once and kept: a number painted again, or
// counting through its digits, shapes nothing new. Measuring and drawing a
// line allocate nothing: the pieces are views of the text, the digits come
// from a table, and the width of the line last measured is kept (a line is
// measured to fit it and again to place it).
class TabularText {
public:
    explicit TabularText(const QFont &font);

    const QFont &font() const noexcept { return font_; }
    qreal width(const QString &text) const;
    // The text cut with "…" until it fits the width (whole when it fits or
    // the overflow clips).
    QString fitted(const QString &text, qreal width, TextOverflow overflow) const;
    // Draws the text in the box, vertically centred, horizontally by the
    // alignment (already made visual for the layout direction), in the
    // painter's pen and in this font.
    // Pieces wholly outside `visible` (when given) are left out: a line
    // repainted in part draws only the glyphs of that part.
    void draw(QPainter &painter, const QRectF &box, Qt::Alignment alignment, const QString &text,
              const QRectF &visible = QRectF()) const;
    // Where the line starts when drawn in the box (the left of its first
    // piece), and how wide its first `count` characters are there.
    qreal lineLeft(const QRectF &box, Qt::Alignment alignment, const QString &text) const;
    qreal prefixWidth(QStringView text, qsizetype count) const { return measure(text.first(count)); }
    // The cell every digit takes.
    qreal digitWidth() const noexcept { return digitWidth_; }
    static bool isDigit(QChar c) noexcept { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
    // How many distinct pieces have been shaped.
    qsizetype shapedPieces() const noexcept { return qsizetype(digits_.size() + others_.size()); }

private:
    struct Piece {
        QStaticText text;
        qreal width = 0;
    };
    // Looks a run of other characters up by a view of it, without making a
    // string of the view.
    struct PieceHash {
        using is_transparent = void;
        std::size_t operator()(QStringView text) const noexcept { return qHash(text); }
    };
    Piece shape(const QString &text) const;
    const Piece &piece(QStringView text) const;
    qreal advance(QStringView piece) const;
    qreal measure(QStringView text) const;

    QFont font_;
    QFontMetricsF metrics_;
    qreal digitWidth_ = 0;
    std::array<Piece, 10> digits_;
    mutable std::unordered_map<QString, Piece, PieceHash, std::equal_to<>> others_;
    mutable QString measuredText_;
    mutable qreal measuredWidth_ = 0;
};

} // namespace tavrin

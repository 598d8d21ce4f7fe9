#pragma once

#include "app/widgets/media/line_glyph.h"

#include <QWidget>

namespace tavrin {

// A fixed square that shows one line glyph in one colour.
class GlyphIcon : public QWidget {
    Q_OBJECT

public:
    GlyphIcon(LineGlyph glyph, int side, QWidget *parent = nullptr);

    void setGlyph(LineGlyph glyph, const QColor &color);
    LineGlyph glyph() const noexcept { return glyph_; }
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LineGlyph glyph_;
    QColor color_;
};

} // namespace tavrin

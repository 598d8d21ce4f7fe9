#pragma once

#include "theme/icon.h"

#include <QWidget>

namespace tavrin {

// A fixed square that shows one line glyph in one colour.
class GlyphIcon : public QWidget {
    Q_OBJECT

public:
    GlyphIcon(Icon glyph, int side, QWidget *parent = nullptr);

    void setGlyph(Icon glyph, const QColor &color);
    Icon glyph() const noexcept { return glyph_; }
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Icon glyph_;
    QColor color_;
};

} // namespace tavrin

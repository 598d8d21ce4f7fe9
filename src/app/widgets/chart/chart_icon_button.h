#pragma once

#include "theme/icon.h"

#include <QAbstractButton>

namespace tavrin {

// A square button showing one chart glyph, by default of size 18 in the
// muted colour and in the text colour under the pointer; a button that
// shows a state keeps one colour role instead.
class ChartIconButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int iconSize = 18;
    static constexpr int side = 30;

    // The colour role of the glyph; `hover` is muted, text under the pointer.
    enum class Tone { hover, text, muted, error };

    explicit ChartIconButton(Icon glyph, QWidget *parent = nullptr);

    void setGlyph(Icon glyph);
    Icon glyph() const noexcept { return glyph_; }
    void setTone(Tone tone);
    Tone tone() const noexcept { return tone_; }
    // A square of `side` logical pixels with a glyph of `glyphSize`.
    void setMetrics(int side, int glyphSize);

    QSize sizeHint() const override { return {side_, side_}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Icon glyph_;
    Tone tone_ = Tone::hover;
    int side_ = side;
    int glyphSize_ = iconSize;
};

} // namespace tavrin

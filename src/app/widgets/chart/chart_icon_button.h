#pragma once

#include "app/widgets/chart/chart_glyph.h"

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

    explicit ChartIconButton(ChartGlyph glyph, QWidget *parent = nullptr);

    void setGlyph(ChartGlyph glyph);
    ChartGlyph glyph() const noexcept { return glyph_; }
    void setTone(Tone tone);
    Tone tone() const noexcept { return tone_; }
    // A square of `side` logical pixels with a glyph of `glyphSize`.
    void setMetrics(int side, int glyphSize);

    QSize sizeHint() const override { return {side_, side_}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ChartGlyph glyph_;
    Tone tone_ = Tone::hover;
    int side_ = side;
    int glyphSize_ = iconSize;
};

} // namespace tavrin

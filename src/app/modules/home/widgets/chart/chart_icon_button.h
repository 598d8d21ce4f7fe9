#pragma once

#include "app/modules/home/widgets/chart/chart_glyph.h"

#include <QAbstractButton>

namespace tavrin {

// A square button showing one chart glyph of size 18 in the muted colour,
// in the text colour under the pointer.
class ChartIconButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int iconSize = 18;
    static constexpr int side = 30;

    explicit ChartIconButton(ChartGlyph glyph, QWidget *parent = nullptr);

    void setGlyph(ChartGlyph glyph);
    ChartGlyph glyph() const noexcept { return glyph_; }

    QSize sizeHint() const override { return {side, side}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ChartGlyph glyph_;
};

} // namespace tavrin

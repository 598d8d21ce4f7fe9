#pragma once

#include "app/modules/home/widgets/workspace/dock_glyph.h"

#include <QWidget>

namespace tavrin {

// A square view of one dock glyph in the palette's muted colour.
class DockGlyphIcon : public QWidget {
    Q_OBJECT

public:
    DockGlyphIcon(DockGlyph glyph, int side, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DockGlyph glyph_;
};

} // namespace tavrin

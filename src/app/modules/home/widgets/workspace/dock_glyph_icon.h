#pragma once

#include "theme/icon.h"

#include <QWidget>

namespace tavrin {

// A square view of one dock glyph in the palette's muted colour.
class DockGlyphIcon : public QWidget {
    Q_OBJECT

public:
    DockGlyphIcon(Icon glyph, int side, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Icon glyph_;
};

} // namespace tavrin

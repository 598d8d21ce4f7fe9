#pragma once

#include "theme/icon.h"

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace tavrin {

// A fixed square showing one glyph.
class ShortcutGlyphView : public QWidget {
    Q_OBJECT

public:
    ShortcutGlyphView(Icon glyph, int side, QColor color, QWidget *parent = nullptr);
    void setColor(QColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Icon glyph_;
    QColor color_;
};

} // namespace tavrin

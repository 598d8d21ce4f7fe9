#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace tavrin {

// The line icons of the shortcut editor and the settings dialog, drawn in
// one colour on a 24 grid scaled to the box.
enum class ShortcutGlyph {
    keyboard,
    star,
    candles,
    code,
    lock,
    settings,
    palette,
    language,
    lineChart,
    chevronRight,
    chevronDown,
    edit,
    restore,
    close,
    check,
};

void paintShortcutGlyph(QPainter &painter, const QRectF &box, ShortcutGlyph glyph, const QColor &color);
QIcon shortcutGlyphIcon(ShortcutGlyph glyph, const QColor &color, int side = 32);

// A fixed square showing one glyph.
class ShortcutGlyphView : public QWidget {
    Q_OBJECT

public:
    ShortcutGlyphView(ShortcutGlyph glyph, int side, QColor color, QWidget *parent = nullptr);
    void setColor(QColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShortcutGlyph glyph_;
    QColor color_;
};

} // namespace tavrin

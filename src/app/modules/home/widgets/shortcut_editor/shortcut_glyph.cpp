#include "app/modules/home/widgets/shortcut_editor/shortcut_glyph.h"

#include "app/widgets/icons/box_icon_catalogue.h"

#include <QPainter>
#include <QPixmap>

namespace tavrin {

ShortcutGlyphView::ShortcutGlyphView(Icon glyph, int side, QColor color, QWidget *parent)
    : QWidget(parent), glyph_(glyph), color_(std::move(color))
{
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShortcutGlyphView::setColor(QColor color)
{
    color_ = std::move(color);
    update();
}

void ShortcutGlyphView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBoxIcon(painter, QRectF(rect()), glyph_, color_);
}

} // namespace tavrin

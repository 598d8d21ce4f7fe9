#include "app/modules/home/widgets/shortcut_editor/shortcut_glyph.h"

#include "app/widgets/icons/box_icon_catalogue.h"

#include <QPainter>
#include <QPixmap>

#include <array>

namespace tavrin {

namespace {

// The catalogue's icon of each glyph, in the order of the enum.
constexpr std::array kShortcutGlyphIcons{
    Icon::keyboard,
    Icon::shortcutStar,
    Icon::shortcutCandles,
    Icon::shortcutCode,
    Icon::shortcutLock,
    Icon::shortcutSettings,
    Icon::palette,
    Icon::language,
    Icon::shortcutLineChart,
    Icon::shortcutChevronRight,
    Icon::chevronDown,
    Icon::shortcutEdit,
    Icon::restore,
    Icon::shortcutClose,
    Icon::shortcutCheck,
};
static_assert(kShortcutGlyphIcons.size() == std::size_t(ShortcutGlyph::check) + 1, "an icon for each shortcut glyph");

} // namespace

void paintShortcutGlyph(QPainter &painter, const QRectF &box, ShortcutGlyph glyph, const QColor &color)
{
    paintBoxIcon(painter, box, kShortcutGlyphIcons[std::size_t(glyph)], color);
}

QIcon shortcutGlyphIcon(ShortcutGlyph glyph, const QColor &color, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintShortcutGlyph(painter, QRectF(0, 0, side, side), glyph, color);
    return QIcon(pixmap);
}

ShortcutGlyphView::ShortcutGlyphView(ShortcutGlyph glyph, int side, QColor color, QWidget *parent)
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
    paintShortcutGlyph(painter, QRectF(rect()), glyph_, color_);
}

} // namespace tavrin

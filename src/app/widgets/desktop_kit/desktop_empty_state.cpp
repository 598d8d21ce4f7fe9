/*
 * Centres an icon tile and a title in a column and styles both from the theme. The constructor
 * builds the column and applies the style once; later style changes apply it again. The title
 * stores its font and colour, so they are set anew each time, while the tile looks its colours up
 * as it paints and needs only a repaint.
 */
#include "app/widgets/desktop_kit/desktop_empty_state.h"

#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kPadding = 24;
constexpr int kTileSize = 46;
constexpr double kTileRadius = 15;
constexpr int kIconSize = 21;
constexpr int kGap = 12;
// Titles are short; a long one wraps once and is then cut.
constexpr int kTitleLines = 2;

} // namespace

// The icon on its tinted tile.
class DesktopEmptyState::Tile : public QWidget {
public:
    // The owner is also the parent, so it outlives the tile and owner_ stays valid.
    Tile(const QIcon &icon, DesktopEmptyState *owner) : QWidget(owner), icon_(icon), owner_(owner)
    {
        setFixedSize(kTileSize, kTileSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kTileRadius, kTileRadius);
        painter.fillPath(shape, owner_->tileColor());
        // Whole-number division: (46 - 21) / 2 is 12, which leaves 13 on the right and below.
        const QRect iconBox((kTileSize - kIconSize) / 2, (kTileSize - kIconSize) / 2, kIconSize, kIconSize);
        painter.drawPixmap(iconBox, tintedIcon(icon_, iconBox.size(), ColorSchemeExtension::primaryColor(this),
                                               devicePixelRatioF()));
    }

private:
    QIcon icon_;
    DesktopEmptyState *owner_;
};

DesktopEmptyState::DesktopEmptyState(const QIcon &icon, const QString &title, QWidget *parent)
    : QWidget(parent), tile_(new Tile(icon, this)), title_(new ElidedTextLabel(kTitleLines, this))
{
    title_->setText(title);
    title_->setAlignment(Qt::AlignHCenter);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kGap);
    // This stretch and the equal one at the end share the spare height, which keeps tile and title
    // in the middle.
    column->addStretch(1);
    column->addWidget(tile_, 0, Qt::AlignHCenter);
    // Added without an alignment, so the label gets the column's full width to wrap in; its own
    // text alignment centres the lines.
    column->addWidget(title_);
    column->addStretch(1);
    applyStyle();
}

QColor DesktopEmptyState::tileColor() const
{
    return QColor::fromRgba(withOpacity(ColorSchemeExtension::primaryColor(this).rgba(), 0.1));
}

void DesktopEmptyState::applyStyle()
{
    TextStyle style = TextSchemeExtension::labelLargeTextStyle(this);
    style.fontWeight = 800;
    // The line height is passed beside the font because a QFont cannot carry it.
    title_->setTextFont(style.toFont(), style.height);
    // The style's colour is optional; onSurface stands in when it has none.
    title_->setTextColor(style.color ? QColor::fromRgba(*style.color) : ColorSchemeExtension::onSurfaceColor(this));
    tile_->update();
}

void DesktopEmptyState::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyStyle();
    QWidget::changeEvent(event);
}

} // namespace tavrin

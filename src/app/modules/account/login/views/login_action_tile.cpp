/*
 * Builds a button out of child widgets and paints the rounded tile behind them. The constructor
 * creates the children first and calls applyTheme last, because that method dereferences all of
 * them. applyTheme copies theme colours and the translated label into the children, while
 * paintEvent looks up the fill and outline again at each paint. The enter and leave events share
 * one hover flag with paintEvent, which turns it into the fill's opacity.
 */
#include "app/modules/account/login/views/login_action_tile.h"

#include "app/modules/account/login/views/login_themed_frame.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tavrin {

LoginActionTile::LoginActionTile(Icon symbol, QString labelKey, QWidget *parent)
    : QAbstractButton(parent), labelKey_(std::move(labelKey)), badge_(new QFrame(this)),
      symbol_(new LoginGlyph(symbol, 18, badge_)), label_(new QLabel(this)),
      arrow_(new LoginGlyph(Icon::chevronRight, 16, this))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    badge_->setFixedSize(36, 36);
    // Presses over the badge go to the button itself, as LoginGlyph arranges for the symbols.
    badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *badgeLayout = new QHBoxLayout(badge_);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->addWidget(symbol_, 0, Qt::AlignCenter);
    label_->setTextFormat(Qt::PlainText);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(badge_);
    row->addWidget(label_, 1);
    row->addWidget(arrow_);
    // The badge's 36 and the row's two margins of 12 add up to 60.
    setMinimumHeight(60);
    applyTheme();
}

void LoginActionTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = ColorSchemeExtension::surfaceVariantColor(this);
    fill.setAlphaF(hovered_ ? 0.7 : 0.4);
    painter.setBrush(fill);
    painter.setPen(QPen(ColorSchemeExtension::outlineVariantColor(this), 1));
    // The 1-wide pen straddles its path, so the half-pixel inset keeps the outline inside the
    // widget: at a width of 200 the path runs from 0.5 to 199.5 and the stroke covers 0 to 200.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

void LoginActionTile::applyTheme()
{
    const QColor primary = ColorSchemeExtension::primaryColor(this);
    QColor badge = primary;
    badge.setAlphaF(0.14);
    setLoginBox(*badge_, badge, QColor(), 10);
    symbol_->setColor(primary);
    arrow_->setColor(ColorSchemeExtension::onSurfaceVariantColor(this));
    // The key is kept rather than its text, so a language change can look the text up again here.
    label_->setText(keyText(labelKey_));
    TextStyle style = TextSchemeExtension::titleSmallTextStyle(this);
    style.fontWeight = 600;
    style.color = ColorSchemeExtension::onSurfaceColor(this).rgba();
    applyTextStyle(*label_, style);
}

void LoginActionTile::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange)
        applyTheme();
    QAbstractButton::changeEvent(event);
}

void LoginActionTile::enterEvent(QEnterEvent *event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void LoginActionTile::leaveEvent(QEvent *event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace tavrin

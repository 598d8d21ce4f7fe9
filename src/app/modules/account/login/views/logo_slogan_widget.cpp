/*
 * Shows the start screen's logo on a round badge with a slogan to its right. LogoMark paints the
 * logo, a DebugBtnWidget wraps it, and the badge's layout centres that wrapper. The badge colour
 * and the slogan's style are set in applyTheme, which the constructor calls last and the base
 * class repeats when theme or language changes.
 */
#include "app/modules/account/login/views/logo_slogan_widget.h"

#include "app/modules/debug/debug_btn_widget.h"
#include "app/modules/start/controllers/boot_animation_frame.h"
#include "app/modules/start/views/boot_logo_pieces.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tavrin {

namespace {

// The start screen's logo, whole, fitted into its square.
class LogoMark : public QWidget {
public:
    explicit LogoMark(int side, QWidget *parent = nullptr) : QWidget(parent) { setFixedSize(side, side); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The height alone sets the scale, and the rest of the width is split evenly left and
        // right. A box of 20 by 25 in a square of 50, for instance, would be doubled and moved
        // right by (50 - 40) / 2 = 5.
        const double scale = height() / BootLogoPieces::boxHeight;
        painter.translate((width() - BootLogoPieces::boxWidth * scale) / 2, 0);
        // Scaling comes after the move, so that the offset counts in widget pixels and is not
        // scaled too.
        painter.scale(scale, scale);
        // The frame is the same at each paint, so the logo stands still here.
        pieces_.paint(painter, BootAnimationFrame::at(1));
    }

private:
    BootLogoPieces pieces_;
};

} // namespace

LogoSloganWidget::LogoSloganWidget(QString slogan, QWidget *parent)
    : LoginThemedFrame(parent), badge_(new QWidget(this)),
      trigger_(new DebugBtnWidget(new LogoMark(logoSize))), slogan_(new QLabel(std::move(slogan), this))
{
    badge_->setFixedSize(badgeSize, badgeSize);
    badge_->setObjectName(QStringLiteral("logoBadge"));
    badge_->setAttribute(Qt::WA_StyledBackground);
    auto *inside = new QHBoxLayout(badge_);
    inside->setContentsMargins(0, 0, 0, 0);
    // trigger_ was created without a parent; the layout puts it under badge_, which from then on
    // owns it.
    inside->addWidget(trigger_, 0, Qt::AlignCenter);
    slogan_->setTextFormat(Qt::PlainText);
    slogan_->setWordWrap(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(badge_, 0, Qt::AlignVCenter);
    row->addWidget(slogan_, 1);
    applyTheme();
}

void LogoSloganWidget::applyTheme()
{
    // Half the badge's side as radius makes it a circle. The rule names logoBadge, so the
    // background does not spread to the widgets inside.
    const QString sheet = QStringLiteral("QWidget#logoBadge { background: %1; border-radius: %2px; }")
                              .arg(ColorSchemeExtension::logoColor(this).name(QColor::HexArgb))
                              .arg(badgeSize / 2);
    if (badge_->styleSheet() != sheet)
        badge_->setStyleSheet(sheet);
    TextStyle style = TextSchemeExtension::titleMediumTextStyle(this);
    style.fontWeight = 700;
    style.color = ColorSchemeExtension::onSurfaceColor(this).rgba();
    applyTextStyle(*slogan_, style);
}

} // namespace tavrin

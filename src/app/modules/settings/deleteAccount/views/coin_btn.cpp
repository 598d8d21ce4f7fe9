/*
 * Paints a button by hand from the coin, the selected flag and the current theme. sizeHint() and
 * paintEvent() measure the content with the same name(), nameFont() and padding constants, so a
 * change to one has to be matched in the other or the text no longer fits its box. Colours and
 * name are read at paint time, which is why a repaint is enough to show a new state.
 */
#include "app/modules/settings/deleteAccount/views/coin_btn.h"

#include "app/services/page/page_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/icons/icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

constexpr int kPadX = 14;
constexpr int kPadY = 9;
constexpr int kIconGap = 5;
// Raised: a shadow one pixel under the button.
constexpr int kShadowOffset = 1;
constexpr double kShadowOpacity = 0.22;

} // namespace

CoinBtn::CoinBtn(bool isSelected, std::function<void()> onTap, CoinType coin, QWidget *parent)
    : QAbstractButton(parent), selected_(isSelected), onTap_(std::move(onTap)), coin_(coin)
{
    setCursor(Qt::PointingHandCursor);
    // A click leaves selected_ as it is; an empty action makes the click do nothing.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onTap_)
            onTap_();
    });
}

// The size does not depend on the selection, so a repaint is enough and no new layout is needed.
void CoinBtn::setSelected(bool selected)
{
    selected_ = selected;
    update();
}

QString CoinBtn::name() const
{
    // Looked up on each call, so the next paint picks up a changed nickname; the dash stands in
    // while no PageService is registered.
    const auto pages = DependencyContainer::instance().tryFind<PageService>();
    return pages ? pages->getCoinNickname(coinTypeEnum(coin_)) : QStringLiteral("\u2014");
}

QColor CoinBtn::fillColor() const
{
    if (!selected_)
        return ColorSchemeExtension::surfaceColor(this);
    // The other coin fills with the on-logo colour while contentColor() writes in the logo colour:
    // the two methods must change as a pair to stay readable.
    return coin_ == CoinType::usdt ? ColorSchemeExtension::USDTColor(this) : ColorSchemeExtension::onLogoColor(this);
}

QColor CoinBtn::contentColor() const
{
    if (coin_ == CoinType::usdt)
        return ColorSchemeExtension::onUSDTColor(this);
    return selected_ ? ColorSchemeExtension::logoColor(this) : ColorSchemeExtension::onSurfaceColor(this);
}

QFont CoinBtn::nameFont() const
{
    QFont font = this->font();
    font.setPixelSize(13);
    font.setWeight(QFont::Bold);
    return font;
}

QSize CoinBtn::sizeHint() const
{
    const QFontMetrics metrics(nameFont());
    const int content = iconSide + kIconGap + metrics.horizontalAdvance(name());
    return {content + 2 * kPadX, qMax(iconSide, metrics.height()) + 2 * kPadY + kShadowOffset};
}

void CoinBtn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px outline on whole pixels; the extra pixel at the bottom
    // leaves room for the shadow.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5 - kShadowOffset);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    // Drawn before the face, which then covers all but the shadow's lower edge.
    painter.fillPath(shape.translated(0, kShadowOffset),
                     QColor::fromRgba(withOpacity(ColorSchemeExtension::shadowColor(this).rgba(), kShadowOpacity)));
    painter.setPen(selected_ ? QPen(Qt::transparent) : QPen(ColorSchemeExtension::outlineColor(this), 1));
    painter.setBrush(fillColor());
    painter.drawPath(shape);

    const QString text = name();
    const QFont font = nameFont();
    const QFontMetrics metrics(font);
    const int contentWidth = iconSide + kIconGap + metrics.horizontalAdvance(text);
    // Centres icon and name together when a layout makes the button wider than its hint: width 102
    // with content 61 starts at 20.
    const int left = (width() - contentWidth) / 2;
    const int face = height() - kShadowOffset;
    const QColor colour = contentColor();
    painter.drawPixmap(QRect(left, (face - iconSide) / 2, iconSide, iconSide),
                       tintedIcon(lineIcon(Icon::wallet, iconSide), {iconSide, iconSide},
                                  colour, devicePixelRatioF()));
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRect(left + iconSide + kIconGap, 0, width(), face), Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace tavrin

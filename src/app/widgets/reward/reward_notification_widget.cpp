/*
 * Measures and paints one reward card and fetches its avatar. The constructor sizes the card
 * through applyTheme() and then starts loadAvatar(), which uses a cached image at once or loads it
 * in a detached coroutine. Whenever the look changes, the card emits changed(), because whoever
 * draws it from a picture cannot notice update(). sizeHint() and paintEvent() share the same
 * paddings and fonts, so a change to one layout needs the same change in the other.
 */
#include "app/widgets/reward/reward_notification_widget.h"

#include "app/config/app_config.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/format/amount_format.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tavrin {

namespace {

constexpr int kPaddingLeft = 10;
constexpr int kPaddingRight = 16;
constexpr int kGap = 10;
// Margin in pixels kept free around the pill on each side for the glow strokes.
constexpr int kGlow = 3;

// The fill is dark in both schemes: the darker of surface and onSurface,
// the text the lighter one.
bool surfaceIsDark(const QWidget *context)
{
    // Equal lightness counts as dark, so surface then becomes the fill and onSurface the text.
    return ColorSchemeExtension::surfaceColor(context).lightnessF()
         <= ColorSchemeExtension::onSurfaceColor(context).lightnessF();
}

QColor fillColor(const QWidget *context)
{
    return surfaceIsDark(context) ? ColorSchemeExtension::surfaceColor(context)
                                  : ColorSchemeExtension::onSurfaceColor(context);
}

QColor textColor(const QWidget *context)
{
    return surfaceIsDark(context) ? ColorSchemeExtension::onSurfaceColor(context)
                                  : ColorSchemeExtension::surfaceColor(context);
}

QFont titleFont(const QWidget *context) { return TextSchemeExtension::labelSmallTextStyle(context).toFont(); }

QFont amountFont(const QWidget *context)
{
    QFont font = TextSchemeExtension::labelMediumTextStyle(context).toFont();
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

// The changed() that applyTheme() emits here reaches nobody, since no one can have connected yet;
// the owner has to draw the new card by itself.
RewardNotificationWidget::RewardNotificationWidget(QString avatar, QString title, Decimal amount, QWidget *parent)
    : QWidget(parent), avatarAddress_(avatar.isEmpty() ? defaultAvatarAddress() : std::move(avatar)),
      title_(std::move(title)), amount_(std::move(amount))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    applyTheme();
    loadAvatar();
}

RewardNotificationWidget::~RewardNotificationWidget() = default;

QString RewardNotificationWidget::defaultAvatarAddress()
{
    const QString origin = AppConfig::staticResourceOrigin();
    return origin.isEmpty() ? QString() : origin + QStringLiteral("/default/manAvatar.png");
}

QString RewardNotificationWidget::amountText() const
{
    if (amount_ <= Decimal())
        return {};
    return QStringLiteral("+$") + formatAmount(amount_);
}

QSize RewardNotificationWidget::sizeHint() const
{
    if (amount_ <= Decimal())
        return {0, 0};
    const QFontMetrics title(titleFont(this));
    const QFontMetrics amount(amountFont(this));
    // The extra pixel leaves room for rounding, so that a text that fits is not cut with an
    // ellipsis.
    const int textWidth = std::min(maximumTextWidth, std::max(title.horizontalAdvance(title_),
                                                              amount.horizontalAdvance(amountText())) + 1);
    // The glow lies around the pill, inside the card's bounds.
    const int width =
        std::min(maximumWidth, 2 * kGlow + kPaddingLeft + 2 * avatarRadius + kGap + textWidth + kPaddingRight);
    // Font heights of 15 and 17 give 15 + 17 + 12 = 44, which the minimum raises to 50; larger
    // fonts make the card grow.
    const int height = std::max(minimumHeight, title.height() + amount.height() + 12);
    return {width, height};
}

void RewardNotificationWidget::loadAvatar()
{
    const QUrl url(avatarAddress_);
    if (!NetworkImageLoader::isLoadable(url))
        return;
    // A cached image is there before the first paint, so this path needs no signal.
    avatarImage_ = NetworkImageLoader::shared().cached(url);
    if (!avatarImage_.isNull())
        return;
    const AliveToken::Watch alive = alive_.watch();
    // The lambda captures nothing and takes all it needs as parameters: those are copied into the
    // coroutine's frame, while captures would live in the lambda object, which is gone once this
    // method returns.
    auto fetch = [](QUrl address, AliveToken::Watch guard, RewardNotificationWidget *card) -> QCoro::Task<void> {
        const QImage image = co_await NetworkImageLoader::shared().load(address);
        // The card can be deleted during the wait, so the guard is tested before card is touched.
        // A failed load leaves the placeholder disc.
        if (guard.expired() || image.isNull())
            co_return;
        card->avatarImage_ = image;
        card->update();
        emit card->changed();
    };
    QCoro::Task<void> work = fetch(url, alive, this);
    startDetached(std::move(work), QStringLiteral("the reward avatar"));
}

void RewardNotificationWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

// Resizes first, because new fonts change the measured text and with it the size hint.
void RewardNotificationWidget::applyTheme()
{
    resize(sizeHint());
    update();
    emit changed();
}

void RewardNotificationWidget::paintEvent(QPaintEvent *)
{
    if (amount_ <= Decimal())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Inset by kGlow, so a card 186 wide has a pill from 3 to 183.
    const QRectF pill = QRectF(rect()).adjusted(kGlow, kGlow, -kGlow, -kGlow);
    const double radius = pill.height() / 2;

    // A soft glow: wider, fainter strokes of the accent under the border.
    QColor glow = QColor::fromRgba(accentColor);
    // From the outside in: ring 3 is 7 wide at alpha 0.10, ring 2 is 5 wide at 0.20 and ring 1 is
    // 3 wide at 0.30. The strokes overlap, so the glow is strongest at the edge.
    for (int ring = kGlow; ring >= 1; --ring) {
        glow.setAlphaF(0.10 * (kGlow + 1 - ring));
        painter.setPen(QPen(glow, 1.0 + 2 * ring));
        painter.drawRoundedRect(pill, radius, radius);
    }
    QPainterPath shape;
    shape.addRoundedRect(pill, radius, radius);
    // Painted after the glow, so the fill covers the half of the strokes that falls inside the
    // pill.
    painter.fillPath(shape, fillColor(this));
    QColor border = QColor::fromRgba(accentColor);
    border.setAlphaF(0.85);
    painter.setPen(QPen(border, 1));
    painter.drawPath(shape);

    const QRectF avatar(pill.left() + kPaddingLeft, pill.center().y() - avatarRadius, 2 * avatarRadius,
                        2 * avatarRadius);
    QPainterPath circle;
    circle.addEllipse(avatar);
    // This disc stays visible as a placeholder until an image arrives.
    painter.fillPath(circle, ColorSchemeExtension::outlineColor(this));
    if (!avatarImage_.isNull()) {
        painter.save();
        // The clip makes the square image round; the restore lifts it again before the text is
        // drawn.
        painter.setClipPath(circle);
        painter.drawImage(avatar, avatarImage_);
        painter.restore();
    }

    const double textLeft = avatar.right() + kGap;
    // Recovers the width that sizeHint() allowed for: at a card width of 145 the pill ends at 142
    // and the text starts at 45, so 142 - 16 - 45 = 81 remain.
    const int textWidth = std::max(0, std::min(maximumTextWidth, int(pill.right() - kPaddingRight - textLeft)));
    const QFont title = titleFont(this);
    const QFont amount = amountFont(this);
    const QFontMetrics titleMetrics(title);
    const QFontMetrics amountMetrics(amount);
    // Centres the two lines as one block on the pill.
    const double top = pill.center().y() - (titleMetrics.height() + amountMetrics.height()) / 2.0;
    painter.setFont(title);
    painter.setPen(textColor(this));
    painter.drawText(QRectF(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(title_, Qt::ElideRight, textWidth));
    painter.setFont(amount);
    painter.setPen(QColor::fromRgba(accentColor));
    painter.drawText(QRectF(textLeft, top + titleMetrics.height(), textWidth, amountMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, amountMetrics.elidedText(amountText(), Qt::ElideRight, textWidth));
}

} // namespace tavrin

/*
 * Draws a round logo and fetches it first when needed. The constructor settles what it can at
 * once: an empty or unloadable address leaves the widget without a picture, a cached picture is
 * used directly, and otherwise a detached coroutine loads it. paintEvent then chooses between
 * picture, plain tint and tint with glyph from image_ and loading_.
 */
#include "app/modules/market/widgets/await_trade_result/trade_result_maker_avatar.h"

#include "app/utils/async/detached_task.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/network_image/cover_image.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/theme/theme_scope.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

// The arguments are taken by value because the coroutine outlives the constructor's call. The
// guarded pointer is tested after the wait, since done uses the widget and must not run once it is
// gone.
QCoro::Task<void> loadInto(QPointer<TradeResultMakerAvatar> avatar, QUrl url, std::function<void(QImage)> done)
{
    QImage image = co_await NetworkImageLoader::shared().load(url);
    if (avatar)
        done(std::move(image));
}

} // namespace

TradeResultMakerAvatar::TradeResultMakerAvatar(const QString &logoUrl, int diameter, QWidget *parent)
    : QWidget(parent), diameter_(diameter)
{
    setObjectName(QStringLiteral("makerAvatar"));
    setFixedSize(diameter, diameter);
    const QUrl url(logoUrl);
    if (logoUrl.isEmpty() || !NetworkImageLoader::isLoadable(url))
        return;
    image_ = NetworkImageLoader::shared().cached(url);
    if (!image_.isNull())
        return;
    loading_ = true;
    QPointer<TradeResultMakerAvatar> self(this);
    startDetached(loadInto(self, url,
                           [self](QImage image) {
                               // Cleared for a null image too, so that the repaint shows the glyph
                               // instead of staying on the plain tint.
                               self->loading_ = false;
                               self->image_ = std::move(image);
                               self->update();
                           }),
                  QStringLiteral("the maker logo"));
}

void TradeResultMakerAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, 0, diameter_, diameter_);
    const auto &scheme = ThemeScope::of(this)->colorScheme;
    const QColor outline = QColor::fromRgba(scheme.color(ColorRole::outline));
    if (!image_.isNull()) {
        QPainterPath clip;
        clip.addEllipse(circle);
        paintCoverImage(p, clip, image_);
        return;
    }
    QColor tint = QColor::fromRgba(scheme.color(ColorRole::primary));
    tint.setAlphaF(0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawEllipse(circle);
    if (loading_)
        return;
    // Three fifths of the circle, centred: a diameter of 40 gives a glyph of 24 with 8 on each
    // side.
    const int glyph = diameter_ * 3 / 5;
    p.drawPixmap((diameter_ - glyph) / 2, (diameter_ - glyph) / 2,
                 boxIconPixmap(Icon::business, glyph, outline, devicePixelRatioF()));
}

} // namespace tavrin

#include "app/widgets/other/account_coin_icon.h"

#include "app/services/page/page_service.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

void paintWalletGlyph(QPainter &painter, const QRectF &box, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = box.width() / 24.0;
    QPen pen(color, std::max(1.0, 1.8 * unit));
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF origin = box.topLeft();
    auto at = [&](double x, double y) { return origin + QPointF(x * unit, y * unit); };
    // The body, the flap over its top and the clasp on its right side.
    painter.drawRoundedRect(QRectF(at(3, 6.5), at(21, 20)), 2.5 * unit, 2.5 * unit);
    QPainterPath flap(at(5, 6.5));
    flap.lineTo(at(15.5, 3.5));
    flap.lineTo(at(17, 6.5));
    painter.drawPath(flap);
    painter.drawRoundedRect(QRectF(at(15, 11), at(21, 15.5)), 1.2 * unit, 1.2 * unit);
    painter.setBrush(color);
    painter.drawEllipse(at(17.6, 13.25), 0.6 * unit, 0.6 * unit);
    painter.restore();
}

CoinIconSource CoinIconSource::of(std::shared_ptr<const PageService> page)
{
    return {[page](CoinTypeEnum coin) { return page->getCoinIconUrl(coin); },
            [page](std::function<void()> changed) {
                return page->supportCoins().subscribe(
                    [changed = std::move(changed)](const PageService::SupportCoins &) { changed(); });
            }};
}

AccountCoinIcon::AccountCoinIcon(CoinIconSource source, CoinTypeEnum coin, int size, Qt::AspectRatioMode fit,
                                 QWidget *parent)
    : QWidget(parent), source_(std::move(source)), coin_(coin), size_(size), fit_(fit)
{
    setFixedSize(size_, size_);
    if (source_.subscribe)
        coins_ = source_.subscribe([this] { follow(); });
    follow();
}

AccountCoinIcon::~AccountCoinIcon() = default;

void AccountCoinIcon::follow()
{
    const QUrl url(source_.iconUrl ? source_.iconUrl(coin_) : QString());
    const QUrl usable = NetworkImageLoader::isLoadable(url) ? url : QUrl();
    // The same address keeps its picture, or its load under way.
    if (usable == url_)
        return;
    url_ = usable;
    image_ = QImage();
    update();
    if (url_.isEmpty())
        return;
    image_ = NetworkImageLoader::shared().cached(url_);
    if (!image_.isNull())
        return;
    auto fetch = [](QUrl address, AliveToken::Watch guard, AccountCoinIcon *icon) -> QCoro::Task<void> {
        const QImage image = co_await NetworkImageLoader::shared().load(address);
        // A load of an address no longer shown is dropped.
        if (guard.expired() || icon->url_ != address)
            co_return;
        icon->image_ = image;
        icon->update();
        emit icon->loadEnded();
    };
    startDetached(fetch(url_, alive_.watch(), this), QStringLiteral("the coin icon"));
}

void AccountCoinIcon::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

void AccountCoinIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (image_.isNull()) {
        const double edge = fallbackIconSize();
        const QRectF box((width() - edge) / 2, (height() - edge) / 2, edge, edge);
        paintWalletGlyph(painter, box, ColorSchemeExtension::onSurfaceColor(this));
        return;
    }
    const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), fit_);
    const QRectF target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
                        fitted.height());
    painter.setClipRect(rect());
    painter.drawImage(target, image_);
}

} // namespace tavrin

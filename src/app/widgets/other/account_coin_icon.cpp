/*
 * Shows a coin's picture from the network, or a wallet icon while image_ is null. Both the
 * constructor and the source's change notice lead to follow(), which compares the coin's address
 * with url_ and, when it differs, takes the picture from the cache or starts a load. url_ names
 * the address wanted now, and a finished load is checked against it. paintEvent() only reads
 * image_.
 */
#include "app/widgets/other/account_coin_icon.h"

#include "app/services/page/page_service.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QPainter>

namespace tavrin {

CoinIconSource CoinIconSource::of(std::shared_ptr<const PageService> page)
{
    // Both functions hold the shared pointer, so the page service lives at least as long as the
    // source.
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
    // The old picture goes at once, so the wallet and not the former picture shows during the
    // load.
    image_ = QImage();
    update();
    if (url_.isEmpty())
        return;
    // A cached picture needs no further update(), since the one above paints only after control
    // returns to the event loop. loadEnded() is not emitted for it.
    image_ = NetworkImageLoader::shared().cached(url_);
    if (!image_.isNull())
        return;
    // The lambda captures nothing because its object is gone once follow() returns, while the
    // coroutine may still be suspended; parameters are kept in the coroutine's own frame. After
    // the wait, the guard must be tested before the icon is touched.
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
        paintBoxIcon(painter, box, Icon::accountWallet, ColorSchemeExtension::onSurfaceColor(this));
        return;
    }
    // When expanding, a 200 by 100 picture in a square of 40 becomes 80 by 40 and starts at x =
    // -20, losing 20 on each side. When keeping the whole picture, it becomes 40 by 20 and starts
    // at y = 10.
    const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), fit_);
    const QRectF target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
                        fitted.height());
    painter.setClipRect(rect());
    painter.drawImage(target, image_);
}

} // namespace tavrin

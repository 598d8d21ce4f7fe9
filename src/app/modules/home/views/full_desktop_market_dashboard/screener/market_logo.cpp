/*
 * Draws a round instrument logo and fetches its image, falling back to a letter while there is
 * none. The widget clears its image when the logo changes, asks for the new one, and repaints when
 * the answer arrives. An image already cached is delivered inside the call, others later through a
 * detached task, so callers must be ready for both.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/screener/market_logo.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/network_image/cover_image.h"
#include "app/widgets/network_image/network_image_loader.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace tavrin {

QString marketLogoLetter(const QString &ticker)
{
    return ticker.isEmpty() ? QStringLiteral("?") : ticker.left(1).toUpper();
}

void paintMarketLogo(QPainter &painter, const QRectF &circle, const QImage &image, const QString &ticker,
                     const QWidget *context)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath round;
    round.addEllipse(circle);
    // The disc is filled first, so it forms the ground for the letter and shows through
    // transparent parts of an image.
    painter.fillPath(round, TradeDeskPalette::line(context));
    if (!image.isNull()) {
        paintCoverImage(painter, round, image);
    } else {
        painter.setPen(TradeDeskPalette::muted(context));
        // Half the circle's height, but at least 6: a circle of 18 gives 9, one of 10 gives 6
        // instead of 5.
        painter.setFont(chromeFont(std::max(6.0, circle.height() / 2), QFont::Bold));
        painter.drawText(circle, Qt::AlignCenter, marketLogoLetter(ticker));
    }
    painter.restore();
}

void fetchMarketLogo(const std::optional<QString> &logo, QObject *owner, std::function<void(QImage)> loaded)
{
    if (!logo || logo->isEmpty())
        return;
    const QUrl url(*logo);
    if (!NetworkImageLoader::isLoadable(url))
        return;
    if (const QImage held = NetworkImageLoader::shared().cached(url); !held.isNull()) {
        loaded(held);
        return;
    }
    // The lambda captures nothing on purpose: its parameters are kept in the coroutine frame,
    // while captures would be gone with the lambda once this function returns.
    const auto fetch = [](QPointer<QObject> owner, QUrl url, std::function<void(QImage)> loaded) -> QCoro::Task<void> {
        QImage image = co_await NetworkImageLoader::shared().load(url);
        if (owner)
            loaded(std::move(image));
    };
    startDetached(fetch(owner, url, std::move(loaded)), QStringLiteral("market logo load"));
}

MarketLogo::MarketLogo(int diameter, QWidget *parent) : QWidget(parent) { setFixedSize(diameter, diameter); }

void MarketLogo::setLogo(const QString &ticker, const std::optional<QString> &logo)
{
    // The flag lets the first call through even when ticker and logo equal the empty defaults.
    if (set_ && ticker == ticker_ && logo == logo_)
        return;
    set_ = true;
    ticker_ = ticker;
    logo_ = logo;
    // Must come before the fetch, which may set a cached image during the call; clearing
    // afterwards would erase it.
    image_ = QImage();
    update();
    fetchMarketLogo(logo_, this, [this, wanted = logo_](QImage image) {
        // A later logo replaces this one's answer.
        if (logo_ != wanted)
            return;
        image_ = std::move(image);
        update();
    });
}

void MarketLogo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintMarketLogo(painter, QRectF(rect()), image_, ticker_, this);
}

} // namespace tavrin

#include "app/modules/market/list/views/quote_card_pictures.h"

#include "app/modules/market/list/view_models/quote_flash.h"
#include "app/modules/market/list/views/quote_card_frames.h"

#include <QPainter>
#include <QtConcurrent>

#include <QCoroFuture>

#include <cmath>

namespace tavrin {

namespace {

// What a card shows of its row, compared as the texts it draws them from.
bool showsAlike(const MarketListItem &a, const MarketListItem &b)
{
    return a.ticker == b.ticker && a.name == b.name && a.logo == b.logo && a.askTrend == b.askTrend
           && a.bidTrend == b.bidTrend && a.pricePrecision == b.pricePrecision
           && a.percent.toString() == b.percent.toString() && a.change.toString() == b.change.toString()
           && a.ask.toString() == b.ask.toString() && a.bid.toString() == b.bid.toString();
}

// A row whose flash memory paints as a fresh one's: nothing under way and
// no last change coloured.
bool paintsAsNew(const QuoteRowFlash &flash, qint64 nowMs)
{
    return !flash.isFlashing(nowMs) && flash.askColour() == 0 && flash.bidColour() == 0;
}

} // namespace

QList<QImage> QuoteCardPictures::draw(const Order &order)
{
    QList<QImage> pictures;
    if (!order.scene.ground || order.cell.isEmpty())
        return pictures;
    // A worker's own kept frames: nothing is shared with the UI thread's.
    QuoteCardFrames frames;
    const QSize pixels(int(std::ceil(order.cell.width() * order.ratio)),
                       int(std::ceil(order.cell.height() * order.ratio)));
    const QRect cell(QPoint(0, 0), order.cell);
    for (qsizetype i = 0; i < order.rows.size(); ++i) {
        const MarketListItem &item = order.rows.at(i);
        QImage picture(pixels, QImage::Format_RGB32);
        picture.setDevicePixelRatio(order.ratio);
        picture.fill(*order.scene.ground);
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            paintQuoteCard(painter, cell, item, QuoteRowFlash(item), 0, order.scene, order.logos.value(i), frames);
        }
        pictures.append(std::move(picture));
    }
    return pictures;
}

QCoro::Task<void> QuoteCardPictures::prepare(Order order)
{
    if (order.rows.isEmpty() || !order.scene.ground || order.cell.isEmpty())
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    QFuture<QList<QImage>> drawing = QtConcurrent::run([order] { return draw(order); });
    QList<QImage> drawn = co_await drawing;
    if (alive.expired())
        co_return;
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        const MarketListItem &item = order.rows.at(i);
        if (pictures_.contains(item.ticker))
            arrival_.removeOne(item.ticker);
        pictures_.insert(item.ticker, {item, order.logos.value(i).cacheKey(), order.cell, order.ratio, order.scene,
                                       std::move(drawn[i])});
        arrival_.append(item.ticker);
    }
    while (arrival_.size() > keptAtMost)
        pictures_.remove(arrival_.takeFirst());
}

std::optional<QImage> QuoteCardPictures::take(const QPainter &painter, const QRect &cell, const MarketListItem &item,
                                              const QuoteRowFlash &flash, qint64 nowMs, const QuoteRowScene &scene,
                                              const QImage &logo)
{
    if (pictures_.isEmpty())
        return std::nullopt;
    const auto found = pictures_.find(item.ticker);
    if (found == pictures_.end())
        return std::nullopt;
    const Picture &picture = found.value();
    const double ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const bool stands = picture.cell == cell.size() && picture.ratio == ratio && picture.scene == scene
                        && picture.logoKey == logo.cacheKey() && paintsAsNew(flash, nowMs)
                        && showsAlike(picture.item, item)
                        && copiesPixelForPixel(painter.deviceTransform(), ratio, cell);
    std::optional<QImage> image;
    if (stands) {
        image = std::move(found->image);
        ++copied_;
    }
    // Used or outdated, it goes: a later paint of the row draws it.
    pictures_.erase(found);
    arrival_.removeOne(item.ticker);
    return image;
}

void QuoteCardPictures::clear()
{
    pictures_.clear();
    arrival_.clear();
}

} // namespace tavrin

/*
 * Draws whole cards into images and hands them back as plain copies for as long as they still
 * match their rows. Pictures arrive by two paths, a worker run through prepare or a paint that
 * found none, and both end in keep, which holds one picture per ticker within a byte budget. The
 * lookup in find drops a picture that no longer matches, so paint can draw and keep a new one. The
 * map, its byte count and the use counter change together; the worker touches none of them.
 */
#include "app/modules/market/list/views/quote_card_pictures.h"

#include "app/modules/market/list/view_models/quote_flash.h"
#include "app/modules/market/list/views/clip_rects.h"
#include "app/modules/market/list/views/quote_card_frames.h"

#include <QPainter>
#include <QtConcurrent>

#include <QCoroFuture>

#include <cmath>

namespace tavrin {

namespace {

// What a card shows of its row. Decimals are kept normalised, so equal
// values are the same text: compared as values, without writing the texts
// of every card on screen at each copy.
bool showsAlike(const MarketListItem &a, const MarketListItem &b)
{
    // A field the card comes to show must join this comparison, or a kept picture would go on
    // standing with the old value.
    return a.ticker == b.ticker && a.name == b.name && a.logo == b.logo && a.askTrend == b.askTrend
           && a.bidTrend == b.bidTrend && a.pricePrecision == b.pricePrecision && a.percent == b.percent
           && a.change == b.change && a.ask == b.ask && a.bid == b.bid;
}

// A row whose flash memory paints as a fresh one's: nothing under way and
// no last change coloured.
bool paintsAsNew(const QuoteRowFlash &flash, qint64 nowMs)
{
    return !flash.isFlashing(nowMs) && flash.askColour() == 0 && flash.bidColour() == 0;
}

} // namespace

QImage QuoteCardPictures::drawCard(const MarketListItem &item, const QImage &logo, QSize cell, double ratio,
                                   const QuoteRowScene &scene, QuoteCardFrames &frames)
{
    // Rounded up so that a fractional size still covers the cell: 301 wide at a ratio of 1.25 is
    // 376.25, so 377 pixels.
    QImage picture(QSize(int(std::ceil(cell.width() * ratio)), int(std::ceil(cell.height() * ratio))),
                   QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels and this format has no transparency, so the ground
    // goes in before the card. The caller must have checked that the ground is set.
    picture.fill(*scene.ground);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paintQuoteCard(painter, QRect(QPoint(0, 0), cell), item, QuoteRowFlash(item), 0, scene, logo, frames);
    return picture;
}

QList<QImage> QuoteCardPictures::draw(const Order &order)
{
    QList<QImage> pictures;
    if (!order.scene.ground || order.cell.isEmpty())
        return pictures;
    // A worker's own kept frames: nothing is shared with the UI thread's.
    QuoteCardFrames frames;
    // One picture per row, in the same order, which prepare relies on to pair them by index. A
    // logo list shorter than the rows yields null images.
    for (qsizetype i = 0; i < order.rows.size(); ++i)
        pictures.append(drawCard(order.rows.at(i), order.logos.value(i), order.cell, order.ratio, order.scene, frames));
    return pictures;
}

QCoro::Task<void> QuoteCardPictures::prepare(Order order)
{
    if (order.rows.isEmpty() || !order.scene.ground || order.cell.isEmpty())
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    // The worker gets its own copy of the order, while the coroutine keeps the other for pairing
    // the pictures with their rows afterwards.
    QFuture<QList<QImage>> drawing = QtConcurrent::run([order] { return draw(order); });
    QList<QImage> drawn = co_await drawing;
    // The object may have gone during the wait, so this comes before any member is touched.
    if (alive.expired())
        co_return;
    for (qsizetype i = 0; i < drawn.size(); ++i)
        keep({order.rows.at(i), order.logos.value(i).cacheKey(), order.cell, order.ratio, order.scene,
              std::move(drawn[i])});
}

std::optional<QImage> QuoteCardPictures::find(const QPainter &painter, const QRect &cell, const MarketListItem &item,
                                              const QuoteRowFlash &flash, qint64 nowMs, const QuoteRowScene &scene,
                                              const QImage &logo)
{
    if (pictures_.isEmpty())
        return std::nullopt;
    const auto found = pictures_.find(item.ticker);
    if (found == pictures_.end())
        return std::nullopt;
    Picture &picture = found.value();
    const double ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    // The ratio is compared exactly, so a prepared order must carry the value the painter's device
    // reports. Null logos share the cache key 0: a card drawn with the fallback stands until a
    // loaded logo brings another key.
    const bool stands = picture.cell == cell.size() && picture.ratio == ratio && picture.scene == scene
                        && picture.logoKey == logo.cacheKey() && paintsAsNew(flash, nowMs)
                        && showsAlike(picture.item, item)
                        && copiesPixelForPixel(painter.deviceTransform(), ratio, cell);
    if (!stands) {
        // Outdated: a later paint of the row draws it.
        forget(item.ticker);
        return std::nullopt;
    }
    ++copied_;
    picture.used = ++uses_;
    return picture.image;
}

bool QuoteCardPictures::paint(QPainter &painter, const QRect &cell, const MarketListItem &item,
                              const QuoteRowFlash &flash, qint64 nowMs, const QuoteRowScene &scene,
                              const QImage &logo, QuoteCardFrames &frames)
{
    if (const std::optional<QImage> picture = find(painter, cell, item, flash, nowMs, scene, logo)) {
        paintWithinEachClipRect(painter, cell, [&] { painter.drawImage(cell.topLeft(), *picture); });
        return true;
    }
    const double ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    // Tested again because find also returns nothing when no picture was kept; drawCard reads the
    // ground unchecked.
    if (!scene.ground || cell.isEmpty() || !paintsAsNew(flash, nowMs)
        || !copiesPixelForPixel(painter.deviceTransform(), ratio, cell))
        return false;
    QImage picture = drawCard(item, logo, cell.size(), ratio, scene, frames);
    ++drawnForPaints_;
    // Painted before keep takes the image over, as keep may drop it at once when it alone exceeds
    // the budget.
    paintWithinEachClipRect(painter, cell, [&] { painter.drawImage(cell.topLeft(), picture); });
    keep({item, logo.cacheKey(), cell.size(), ratio, scene, std::move(picture)});
    return true;
}

void QuoteCardPictures::keep(Picture picture)
{
    const QString ticker = picture.item.ticker;
    // Replacing the entry through insert alone would leave the old image's bytes counted.
    forget(ticker);
    bytes_ += picture.image.sizeInBytes();
    picture.used = ++uses_;
    pictures_.insert(ticker, std::move(picture));
    // At 240000 bytes a picture (300 x 200, ratio 1), 139 fit in the 33554432 allowed and the
    // 140th pushes one out. The newest has the highest use number, so it goes last.
    while (bytes_ > keptBytesAtMost && !pictures_.isEmpty())
        forgetLongestUnused();
}

void QuoteCardPictures::forgetLongestUnused()
{
    // Needs at least one picture, which keep checks before each call.
    auto oldest = pictures_.cbegin();
    for (auto each = pictures_.cbegin(); each != pictures_.cend(); ++each) {
        if (each->used < oldest->used)
            oldest = each;
    }
    const QString ticker = oldest.key();
    forget(ticker);
}

void QuoteCardPictures::forget(const QString &ticker)
{
    const auto found = pictures_.find(ticker);
    if (found == pictures_.end())
        return;
    bytes_ -= found->image.sizeInBytes();
    pictures_.erase(found);
}

void QuoteCardPictures::clear()
{
    pictures_.clear();
    bytes_ = 0;
}

} // namespace tavrin

#pragma once

#include "app/data/model/market/market_quote_depth_item.h"
#include "app/modules/home/widgets/ladder/depth_cell_text.h"
#include "app/utils/clock/clock_animation.h"

#include <QObject>
#include <QRectF>
#include <QString>

#include <chrono>
#include <functional>

class QPainter;

namespace tavrin {

// One price level of a desktop order-book ladder, painted by the ladder
// that owns it: the price, optionally the quantity, and behind them a
// quantity bar that eases to each new share over 320 ms. The bar is keyed
// by side and price: a row that is handed another price draws its bar at
// once at the new width instead of animating from the old price's.
class FullDesktopDepthRow : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kBarDuration{320};

    // `changed` is called whenever the row needs painting again (a running
    // bar animation); the owner repaints there.
    explicit FullDesktopDepthRow(std::function<void()> changed, QObject *parent = nullptr);
    ~FullDesktopDepthRow() override;

    // The level to show and the share of the width its bar fills.
    void setLevel(MarketQuoteDepthItem level, bool isAsk, double ratio, double height, bool showVolume);

    // Paints into the row's rectangle in the dark or light colours. A cell
    // whose text, font and width are as at the last paint draws the text it
    // shaped then.
    void paint(QPainter &painter, const QRectF &rect, bool dark, double textScale) const;

    const MarketQuoteDepthItem &level() const noexcept { return level_; }
    bool isAsk() const noexcept { return isAsk_; }
    double height() const noexcept { return height_; }
    bool showVolume() const noexcept { return showVolume_; }
    // The bar's key: "depth-volume-", the side ("ask" or "bid"), "-", the price.
    QString barKey() const;
    // The share the bar fills now (mid-animation) and the one it moves to.
    double shownRatio() const;
    double targetRatio() const noexcept { return ratio_; }
    bool isAnimating() const;
    // Stops the running bar animation at that point of its course.
    void holdAt(std::chrono::milliseconds elapsed);

    // The side colour of a ladder row.
    static QColor sideColor(bool isAsk, bool dark);
    // How many times the price and the quantity cell were cut and shaped.
    int pricePreparations() const noexcept { return priceText_.preparations(); }
    int volumePreparations() const noexcept { return volumeText_.preparations(); }

private:
    std::function<void()> changed_;
    MarketQuoteDepthItem level_;
    bool isAsk_ = false;
    double ratio_ = 0;
    double height_ = 0;
    bool showVolume_ = false;
    QString barKey_;
    ClockAnimation bar_;
    // The cells' cut and shaped texts, kept from paint to paint.
    mutable DepthCellText priceText_;
    mutable DepthCellText volumeText_;
};

} // namespace tavrin

#include "screenshots/market_panels_gallery.h"

#include "app/modules/home/views/full_desktop_market_dashboard/screener/market_screener_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/market_sectors_panel.h"
#include "app/data/model/market/market_quote_item.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "backend/demo/demo_instrument.h"
#include "screenshots/trade_chart_gallery.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>

#include <functional>

namespace tavrin {

namespace {

// The share of the window that the default layout gives a panel: left
// edge and width as fractions of the width, top and height of the height.
struct Slot {
    double left, top, width, height;
};

// The destination's default split: navigation 13 %, then the screener
// over 55 % of three quarters, the indices over 43 % of the last quarter.
constexpr Slot kScreenerSlot{0.13, 0.0, 0.87 * 0.75, 0.55};
constexpr Slot kSectorsSlot{0.13 + 0.87 * 0.75, 0.43, 0.87 * 0.25, 0.57};

// Panels laid at their slots of the window, on the destination's canvas.
class SlottedScreen : public QWidget {
public:
    void place(QWidget *panel, Slot slot)
    {
        panel->setParent(this);
        panels_.append({panel, slot});
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        for (const auto &[panel, slot] : panels_)
            panel->setGeometry(int(width() * slot.left) + 1, int(height() * slot.top) + 1,
                               int(width() * slot.width) - 2, int(height() * slot.height) - 2);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), FullDesktopPalette::canvas(this));
    }

private:
    QList<std::pair<QWidget *, Slot>> panels_;
};

void waitFor(const std::function<bool()> &loaded)
{
    QElapsedTimer waited;
    waited.start();
    while (!loaded() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

std::unique_ptr<QWidget> marketScreenerScreen(const ScreenContext &context)
{
    // Signs the demo user in (once per run) and loads the broker's markets.
    tradeWorkspaceChartScreen(context).reset();
    auto screen = std::make_unique<SlottedScreen>();
    auto *panel = new MarketScreenerPanel({.symbol = QStringLiteral("MSFT"), .marketType = MarketType::stock});
    screen->place(panel, kScreenerSlot);
    waitFor([panel] { return !panel->state().loading() && !panel->state().quotes().isEmpty(); });
    panel->state().handleFavoriteChanged({MarketType::stock, QStringLiteral("AAPL")}, true);
    return screen;
}

std::unique_ptr<QWidget> marketSectorsScreen(const ScreenContext &context)
{
    tradeWorkspaceChartScreen(context).reset();
    auto screen = std::make_unique<SlottedScreen>();
    auto *byVolume = new MarketSectorsPanel({.marketType = MarketType::stock});
    auto *byValue = new MarketSectorsPanel({.marketType = MarketType::stock});
    byValue->state().setMetric(heatMetric::marketValue);
    screen->place(byVolume, kSectorsSlot);
    screen->place(byValue, {kSectorsSlot.left - kSectorsSlot.width, kSectorsSlot.top, kSectorsSlot.width,
                            kSectorsSlot.height});
    waitFor([byVolume, byValue] { return !byVolume->state().loading() && !byValue->state().loading(); });
    // The day's volumes and amounts as the back end's quotes carry them.
    for (const DemoInstrument &instrument : DemoInstruments::all()) {
        if (instrument.market != 3)
            continue;
        MarketQuoteItem quote;
        quote.marketType = WireEnum<MarketTypeEnum>(instrument.market);
        quote.ticker = instrument.ticker;
        quote.percent = instrument.percent;
        quote.volume = QString::number(instrument.volume);
        quote.quoteVolume = (Decimal::fromInt64(instrument.volume) * instrument.bid).toString();
        byVolume->state().handleQuote(quote);
        byValue->state().handleQuote(quote);
    }
    QElapsedTimer repaint;
    repaint.start();
    while (repaint.elapsed() < 2 * MarketSectorsState::repaintWindow.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return screen;
}

} // namespace tavrin

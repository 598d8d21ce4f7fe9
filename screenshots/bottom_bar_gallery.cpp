/*
 * Builds a page with the status bar along its lower edge and its selector menu and settings popup
 * open at the same time. The constructor gives the bar canned services, so the index rows come
 * from demoIndex() and syncing subscriptions does nothing, then turns the menu and the popup into
 * plain children of the page. Their places depend on the page's height and on their own sizes, so
 * resizeEvent() works them out anew at each resize.
 */
#include "screenshots/bottom_bar_gallery.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/modules/home/widgets/bars/display_settings_popup.h"
#include "app/modules/home/widgets/bars/full_desktop_bottom_status_bar.h"
#include "screenshots/gallery_parts.h"

#include <QMenu>
#include <QResizeEvent>
#include <QSlider>
#include <QVBoxLayout>

namespace tavrin {

namespace {

TickerListItemDTO demoIndex(const char *ticker, const char *name, const char *ask, const char *percent)
{
    TickerListItemDTO item;
    item.ticker = QString::fromLatin1(ticker);
    item.name = QString::fromUtf8(name);
    item.market = MarketTypeEnum::indices;
    item.ask = Decimal::parse(QString::fromLatin1(ask));
    item.percent = Decimal::parse(QString::fromLatin1(percent));
    item.pricePrecision = 2;
    return item;
}

// The bar along the bottom of the page; the menu over its selector and the
// popup over its settings button, placed as they open.
class BottomBarStage final : public GalleryPage {
public:
    BottomBarStage()
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addStretch(1);
        FullDesktopBottomStatusBar::Options options;
        options.services.indices = []() -> QCoro::Task<QList<TickerListItemDTO>> {
            // One rise, one fall and one zero, so that each sign of the percentage is on show.
            co_return QList<TickerListItemDTO>{demoIndex("SPX", "S&P 500", "5123.41", "0.62"),
                                               demoIndex("NDX", "Nasdaq 100", "18021.07", "-1.18"),
                                               demoIndex("DJI", "Dow Jones", "38790.43", "0")};
        };
        options.services.watchlist = []() -> QCoro::Task<QList<TickerListItemDTO>> { co_return {}; };
        // The demo's registrations outlive every stage.
        static MarketSubscriptionRegistry registry;
        options.services.registry = &registry;
        options.services.syncSubscriptions = [] {};
        options.services.allowsMarketId = [](std::optional<int>) { return true; };
        bar_ = new FullDesktopBottomStatusBar(std::move(options), this);
        column->addWidget(bar_);

        menu_ = bar_->selectorMenu();
        // This replaces the window flags, so the menu is drawn inside the page and not as a window
        // of its own. setParent() also hides it, which is why resizeEvent() calls show().
        menu_->setParent(this, Qt::Widget);
        popup_ = new DisplaySettingsPopup(bar_, {.preview = [](double) {}, .store = [](double) {}});
        popup_->setParent(this, Qt::Widget);
        popup_->slider()->setValue(13);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        GalleryPage::resizeEvent(event);
        // A page 800 high with a bar of 30 gives 770, and a menu 200 high then starts at 770 - 200
        // - 4 = 566. Each widget is sized before it is moved, since its height is part of the sum.
        const int barTop = height() - FullDesktopBottomStatusBar::barHeight;
        menu_->resize(menu_->sizeHint());
        menu_->move(14, barTop - menu_->height() - 4);
        menu_->show();
        menu_->raise();
        popup_->adjustSize();
        popup_->move(width() - popup_->width() - 120, barTop - popup_->height() - 8);
        popup_->show();
        popup_->raise();
    }

private:
    FullDesktopBottomStatusBar *bar_ = nullptr;
    QMenu *menu_ = nullptr;
    DisplaySettingsPopup *popup_ = nullptr;
};

} // namespace

std::unique_ptr<QWidget> bottomBarGallery() { return std::make_unique<BottomBarStage>(); }

} // namespace tavrin

/*
 * Builds the top navigation bar with fixed data and keeps its account menu visible below the
 * selector. The constructor gives the bar constant readers, a canned latency reply and picture
 * URLs on the context's back end; settle() then blocks until the latency and the profile picture
 * are there or its wait runs out. resizeEvent() places the menu whenever the page gets a new size.
 */
#include "screenshots/top_bar_gallery.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/controllers/full_desktop_home_state.h"
#include "app/modules/home/views/full_desktop_top_navigation.h"
#include "app/utils/clock/clock.h"
#include "app/utils/reactive/observable.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "screenshots/gallery_parts.h"

#include <QMenu>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <chrono>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

// The bar along the top of the page with its menu placed under the selector.
class TopBarStage final : public GalleryPage {
public:
    explicit TopBarStage(const ScreenContext &context)
    {
        const QString origin = context.backendOrigin.toString(QUrl::RemovePath | QUrl::StripTrailingSlash);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        FullDesktopTopNavigation::Options options;
        options.state.apiOrigin = [] { return QStringLiteral("https://api.tavrin.test"); };
        // A fixed reply in place of the system's ping.
        options.state.startProcess = [](const QString &, const QStringList &) {
            return IcmpLatencyProbe::startProgram(QStringLiteral("/bin/echo"),
                                                  {QStringLiteral("64 bytes from h: icmp_seq=1 ttl=57 time=38.2 ms")});
        };
        // origin is captured by value, since the reader can be called after the constructor's
        // local is gone.
        options.brand.read = [origin] { return TopBarBrand{QStringLiteral("Tavrin Prime"), origin + QStringLiteral("/demo/avatar_1.png")}; };
        options.connected.read = [] { return true; };
        options.notificationCount.read = [] { return qint64(3); };
        options.account.inputs.read = [] {
            return DesktopAccountSelectorModel::Inputs{
                .supportUsd = true,
                .supportUsdt = true,
                .current = CoinType::usd,
                .accountNumber = QStringLiteral("********428"),
                .nickname = [](CoinType coin) { return coin == CoinType::usd ? QStringLiteral("USD") : QStringLiteral("USDT"); }};
        };
        options.account.changeCoin = [](CoinType) {};
        options.profile.avatar = JsonValue(origin + QStringLiteral("/demo/avatar_2.png"));
        options.profile.loadImage = [](QUrl url) { return NetworkImageLoader::shared().load(std::move(url)); };
        options.loadImage = options.profile.loadImage;
        bar_ = new FullDesktopTopNavigation(std::move(options), this);
        QList<FullDesktopDestination> destinations;
        for (const QString &id : FullDesktopHomeState::destinationIds())
            destinations << FullDesktopDestination{id, fullDesktopText(FullDesktopHomeState::destinationLabel(id))};
        // first() needs a non-empty list, so destinationIds() has to give at least one id.
        bar_->setDestinations(destinations, destinations.first().id, false);
        // Reports a quote that is 4 seconds old by the app's own clock.
        bar_->state().onMarketQuote(Clock::current().nowMs() - 4000);
        column->addWidget(bar_);
        column->addStretch(1);

        menu_ = bar_->accountSelector()->menu();
        bar_->accountSelector()->rebuildMenu();
        // Qt::Widget drops the popup window flag, so the menu becomes an ordinary child drawn
        // inside the page. setParent() also hides it, which is why resizeEvent() shows it again.
        menu_->setParent(this, Qt::Widget);
    }

    // Until the probe answered and the pictures arrived.
    void settle()
    {
        // At most 100 waits of 50 ms, about 5 s, after which the page is used as it stands;
        // stopping early takes both conditions. The lambda captures nothing and takes the bar as a
        // parameter, so the pointer lives in the coroutine frame and not in the temporary lambda.
        QCoro::waitFor([](FullDesktopTopNavigation *bar) -> QCoro::Task<void> {
            for (int step = 0; step < 100 && !(bar->state().latency()().measured && bar->profileButton()->showsImage());
                 ++step)
                co_await Clock::current().delay(50ms);
        }(bar_));
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        GalleryPage::resizeEvent(event);
        // Both layouts are applied at once, outer before inner, because the selector's position is
        // read below and could otherwise still be the one from before the resize.
        layout()->activate();
        bar_->layout()->activate();
        QWidget *selector = bar_->accountSelector();
        menu_->resize(menu_->sizeHint());
        // Left edges line up, with a gap of 4 pixels: under a selector 40 pixels high the menu
        // starts 44 below the selector's top.
        menu_->move(selector->mapTo(this, QPoint(0, selector->height() + 4)));
        menu_->show();
        menu_->raise();
    }

private:
    FullDesktopTopNavigation *bar_ = nullptr;
    QMenu *menu_ = nullptr;
};

} // namespace

std::unique_ptr<QWidget> topBarGallery(const ScreenContext &context)
{
    auto stage = std::make_unique<TopBarStage>(context);
    stage->settle();
    return stage;
}

} // namespace tavrin

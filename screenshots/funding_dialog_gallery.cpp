/*
 * Presents the funding dialog over an empty page and waits until it can be pictured. The dialog
 * asks the given services for its address and, if it needs one, for a web page; making that page
 * also replaces the readiness check that the wait loop polls. Both pictures take this path and
 * differ only in address and direction.
 */
#include "screenshots/funding_dialog_gallery.h"

#include "app/modules/home/widgets/dialogs/full_desktop_funding_dialog.h"
#include "app/modules/home/widgets/dialogs/funding_dialog_route.h"
#include "app/utils/clock/clock.h"
#include "app/widgets/web_view/web_view_page.h"
#include "screenshots/gallery_parts.h"

#include <chrono>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

std::unique_ptr<QWidget> fundingStage(const QString &transferPage, bool withdraw)
{
    auto stage = std::make_unique<GalleryPage>();
    // Sized before the route is made, so the dialog is placed over a page of its final size.
    stage->resize(1280, 800);
    FullDesktopFundingDialog::Services services;
    services.address.transferPage = [transferPage] { return transferPage; };
    services.address.reloadConfig = []() -> QCoro::Task<void> { co_return; };
    services.address.walletCoin = [] { return CoinType::usd; };
    services.nickname = [](CoinType coin) { return coin == CoinType::usd ? QStringLiteral("USD") : QStringLiteral("USDT"); };
    // Shared by the page factory and the wait below. It starts as true, so a dialog that makes no
    // web page is waited for only until it leaves its loading page.
    auto pageReady = std::make_shared<std::function<bool()>>([] { return true; });
    services.webPage = [pageReady](const QString &address, QWidget *parent) {
        WebViewPageServices web = WebViewPageServices::standard();
        web.back = [] {};
        auto *page = new WebViewPage({.url = address, .withSession = true}, std::move(web), parent);
        *pageReady = [page] { return page->state().ready() && page->state().progress() >= 1.0; };
        return page;
    };
    auto *dialog = new FullDesktopFundingDialog(withdraw, std::nullopt, std::move(services));
    auto *route = new FundingDialogRoute(stage.get(), dialog, &FullDesktopFundingDialog::sizeFor);
    route->present();
    // Set before show: the stage is then laid out and treated as visible without appearing on the
    // screen.
    stage->setAttribute(Qt::WA_DontShowOnScreen);
    stage->show();
    // Until the address is found and, for a web page, Chromium has drawn it.
    QCoro::waitFor([](FullDesktopFundingDialog *shown, std::shared_ptr<std::function<bool()>> ready) -> QCoro::Task<void> {
        // At most 400 steps of 50 ms, about 20 seconds; after that the picture is taken in
        // whatever state the dialog has reached.
        for (int step = 0; step < 400; ++step) {
            if (shown->page() != FullDesktopFundingDialog::Page::loading && (*ready)())
                break;
            co_await Clock::current().delay(50ms);
        }
        // Loading can be complete before the last frame is drawn, so a fixed pause follows in
        // either case.
        co_await Clock::current().delay(1500ms);
    }(dialog, pageReady));
    return stage;
}

} // namespace

std::unique_ptr<QWidget> fundingDialogGallery(const ScreenContext &context)
{
    // Only the origin is kept: a configured path such as /api/ is dropped before the demo path is
    // added.
    const QString origin = context.backendOrigin.toString(QUrl::RemovePath | QUrl::StripTrailingSlash);
    return fundingStage(origin + QStringLiteral("/demo/funding"), false);
}

std::unique_ptr<QWidget> fundingDialogMissingGallery(const ScreenContext &)
{
    return fundingStage(QString(), true);
}

} // namespace tavrin

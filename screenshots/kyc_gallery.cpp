/*
 * Prepares the identity verification page in chosen review states and drives its first step as far
 * as the loaded web page. Each state screen goes through kycScreen, which signs the demo user in,
 * sets the review records on the back end, reads them into a new wallet service and registers a
 * new controller before it builds the page. That order matters, since the page is to open on
 * records already read. The web page screen wraps the same page in a main window, and
 * kycStepWebPagePicture then clicks the step button and waits for the window it opens.
 */
#include "screenshots/kyc_gallery.h"

#include "app/modules/kyc/controllers/kyc_logic.h"
#include "app/modules/kyc/views/kyc_page.h"
#include "app/modules/kyc/views/kyc_step_button.h"
#include "app/modules/kyc/views/kyc_step_view.h"
#include "app/services/page/page_service.h"
#include "app/services/user/user_info_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/web_view/web_view_page.h"
#include "app/widgets/web_view/web_view_page_opener.h"
#include "screenshots/bounded_wait.h"
#include "screenshots/settings_security_gallery.h"
#include "screenshots/trade_chart_gallery.h"

#include "backend/server/backend_server.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>

namespace tavrin {

namespace {

// The page over a wallet of its own that has read the records set now.
std::unique_ptr<QWidget> kycScreen(const ScreenContext &context, std::optional<DemoReviewStage> kyc,
                                   std::optional<DemoReviewStage> account)
{
    DependencyContainer &container = withSignedInDemo(context);
    signInDemoUser(context);
    // Must come before the wallet's refresh below, which would otherwise read the previous
    // screen's records. Without a back end in the context the stages are left alone.
    if (context.backend)
        context.backend->setDemoReviewStages(std::move(kyc), std::move(account));
    // A wallet never registered starts nothing of its own, and forgets the
    // identity check the previous screen saw opened.
    auto wallet = std::make_shared<WalletService>();
    waitAtMost(wallet->refreshStatus(true), std::chrono::seconds(5));
    // Takes the usual services from the container and replaces only the wallet, so the wallet
    // registered there is untouched.
    KycLogic::Services services = KycLogic::Services::fromContainer(container);
    services.wallet = wallet;
    // Drops the controller of the previous screen, which holds that screen's wallet, before the
    // new one goes in.
    container.remove<KycLogic>();
    container.put<KycLogic>(std::make_shared<KycLogic>(std::move(services)));
    return std::make_unique<KycPage>();
}

} // namespace

// The first stage is the identity record and the second the account record. Stage 4 on both is the
// state with nothing submitted, and the two identity screens below keep 4 for the account.
std::unique_ptr<QWidget> kycUnsubmittedScreen(const ScreenContext &context)
{
    return kycScreen(context, DemoReviewStage{4, {}}, DemoReviewStage{4, {}});
}

std::unique_ptr<QWidget> kycIdentityReviewScreen(const ScreenContext &context)
{
    return kycScreen(context, DemoReviewStage{0, {}}, DemoReviewStage{4, {}});
}

std::unique_ptr<QWidget> kycIdentityFailedScreen(const ScreenContext &context)
{
    return kycScreen(context, DemoReviewStage{2, QStringLiteral("Photo unreadable")}, DemoReviewStage{4, {}});
}

std::unique_ptr<QWidget> kycAccountReturnedScreen(const ScreenContext &context)
{
    return kycScreen(context, DemoReviewStage{1, {}},
                     DemoReviewStage{3, QStringLiteral("The tax identification number is missing.")});
}

std::unique_ptr<QWidget> kycStepWebPageScreen(const ScreenContext &context)
{
    // The web page opens as a window over the terminal's main window, with
    // the addresses of the back end's web page configuration.
    DependencyContainer &container = withSignedInDemo(context);
    // This registration and the next happen only when the container has none yet, so services set
    // up by an earlier screen stay in place.
    if (!container.isRegistered<WebPageOpener>())
        container.put<WebPageOpener>(std::make_shared<WebViewPageOpener>());
    if (!container.isRegistered<PageService>())
        container.put<PageService>(std::make_shared<PageService>());
    waitAtMost(container.find<PageService>()->loadWebPageConfig(), std::chrono::seconds(5));
    auto window = std::make_unique<QMainWindow>();
    // The main window takes ownership of its central widget, hence the release.
    window->setCentralWidget(kycScreen(context, DemoReviewStage{4, {}}, DemoReviewStage{4, {}}).release());
    return window;
}

// Returns null when there is no KycPage or no dialog has appeared in time. The result belongs to
// the widget tree under shown, so the caller must not delete it.
QWidget *kycStepWebPagePicture(QWidget &shown)
{
    auto *page = shown.findChild<KycPage *>();
    if (!page)
        return nullptr;
    page->step(0)->button()->click();
    QDialog *host = nullptr;
    WebViewPage *web = nullptr;
    // Real time: Chromium loads and draws the page in its own processes.
    QElapsedTimer waited;
    waited.start();
    // The dialog and its web view appear some time after the click, so both are looked up again in
    // each round. The loop ends once the page is ready with full progress, or after 20 seconds,
    // and in that case the dialog is returned as far as it got.
    while (waited.elapsed() < 20000 && !(web && web->state().ready() && web->state().progress() >= 1.0)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        host = shown.findChild<QDialog *>();
        web = host ? host->findChild<WebViewPage *>() : nullptr;
    }
    // Its first frames after the load.
    waited.restart();
    while (waited.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return host;
}

std::unique_ptr<QWidget> kycVerifiedScreen(const ScreenContext &context)
{
    return kycScreen(context, std::nullopt, std::nullopt);
}

} // namespace tavrin

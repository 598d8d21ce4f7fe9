/*
 * Builds a news page on a fresh feed for the signed-in demo user and pumps the event loop until
 * neither the feed nor the article detail is loading.
 */
#include "screenshots/news_gallery.h"

#include "app/modules/community/news/controllers/news_logic.h"
#include "app/modules/community/news/view/news_page.h"
#include "app/utils/container/dependency_container.h"
#include "screenshots/trade_chart_gallery.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace tavrin {

std::unique_ptr<QWidget> newsPageScreen(const ScreenContext &context)
{
    signInDemoUser(context);
    DependencyContainer &container = DependencyContainer::instance();
    // A feed of its own for each picture, loaded from the first page.
    container.remove<NewsLogic>();
    auto page = std::make_unique<NewsPage>(container);
    QElapsedTimer waited;
    waited.start();
    const auto loaded = [&page] {
        return !page->logic().isFirstLoading()() && !page->logic().isDetailLoading()();
    };
    // After ten seconds the page goes back as it stands, so a slow back end cannot hang the run.
    while (!loaded() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return page;
}

} // namespace tavrin

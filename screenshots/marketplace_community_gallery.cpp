/*
 * Builds the table of community pictures, where an entry pairs a factory that makes the page with
 * a step that brings it into the state to be shown. The factory obtains a session, lets seed()
 * write the demo account's data to the back end and opens the page on a view. The step then
 * presses buttons found by object name, with fixed waits between, and hands back the page or a
 * dialog over it. All of this is synchronous: store coroutines run while settleFor() spins the
 * event loop, so a running application object is needed on the calling thread.
 */
#include "screenshots/marketplace_community_gallery.h"

#include "app/modules/home/widgets/marketplace/market_discussion_list.h"
#include "app/modules/home/widgets/marketplace/quant_marketplace_community.h"
#include "app/modules/home/widgets/marketplace/quant_model_marketplace.h"
#include "app/modules/home/workbench/marketplace/http_marketplace_api.h"
#include "app/modules/home/workbench/marketplace/market_publish_form.h"
#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "backend/endpoints/marketplace/marketplace_demo_listings.h"
#include "backend/server/backend_server.h"

#include <QBuffer>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPushButton>
#include <QUrlQuery>

namespace tavrin {

namespace {

// The source id that ties three places together: seed() publishes under it, ownListing() finds the
// listing by it and projectText recognises it. With a new value seed() would find nothing of its
// own and publish once more.
constexpr auto ownSource = "gallery-own-macd";

// Processes events until done() holds or the limit has passed. The condition is tested first, so
// one that already holds costs no pass. A timeout is not reported; callers that care must look at
// their result.
void settleFor(const std::function<bool()> &done, int limitMs = 20000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Runs the store operation to its end; a refusal leaves the data as it is.
template <typename T>
std::optional<T> finish(QCoro::Task<T> task)
{
    // The flag and the result are shared with the coroutine, which may still be running when the
    // time limit ends this call and must then not write into a dead stack frame.
    auto done = std::make_shared<bool>(false);
    auto result = std::make_shared<std::optional<T>>();
    // The work and both pointers come in as parameters, because a coroutine keeps its parameters
    // in its own frame, while captures would belong to the closure.
    auto run = [](QCoro::Task<T> work, std::shared_ptr<bool> done, std::shared_ptr<std::optional<T>> result) -> QCoro::Task<void> {
        try {
            *result = co_await std::move(work);
        } catch (const std::exception &error) {
            // A failed operation is only logged. The result stays empty and the flag is still set
            // below, so the wait ends at once and not at the limit.
            qWarning("marketplace gallery: %s", error.what());
        }
        *done = true;
    };
    QCoro::Task<void> running = run(std::move(task), done, result);
    settleFor([&] { return *done; });
    // Empty after a failure and after a timeout alike.
    return *result;
}

// Operations without a value need this overload, as there is no optional of void. The wrapper
// turns the task into one of bool, which picks the template above and so gets the same limit and
// logging; an exception passes through the wrapper to the catch there.
void finish(QCoro::Task<void> task)
{
    auto wrapped = [](QCoro::Task<void> work) -> QCoro::Task<bool> {
        co_await std::move(work);
        co_return true;
    };
    finish(wrapped(std::move(task)));
}

// The demo account's session from the back end's token endpoint.
MarketplaceSession demoSession(const ScreenContext &context)
{
    // Kept for the rest of the process: the first context's back end issues the token, and later
    // calls return it whatever context they bring.
    static std::optional<MarketplaceSession> session;
    if (session)
        return *session;
    QNetworkAccessManager manager;
    QUrl url = context.backendOrigin;
    // Replaces the path alone; scheme, host and port stay those of the origin.
    url.setPath(QStringLiteral("/tavrin-auth/oauth2/token"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Two sets of credentials travel here: the client's in this header and the user's in the form
    // body.
    request.setRawHeader("Authorization", "Basic " + context.backend->settings().basicAuthToken().toLatin1());
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("password"));
    form.addQueryItem(QStringLiteral("username"), context.backend->settings().demoUser.username);
    form.addQueryItem(QStringLiteral("password"), context.backend->settings().demoUser.password);
    QNetworkReply *reply = manager.post(request, form.toString(QUrl::FullyEncoded).toUtf8());
    // The reply can finish only while events are processed, hence the wait before the body is
    // read.
    settleFor([reply] { return reply->isFinished(); });
    const JsonValue answer = Json::parse(QByteArrayView(reply->readAll()));
    reply->deleteLater();
    const QString token = answer.toObject().value(u"data").toObject().value(u"access_token").toString();
    // The same account id is spelled out in the profile entry of the table, in its view and its
    // button key, so the three have to change together.
    session = MarketplaceSession{QStringLiteral("100001"), QStringLiteral("Bearer ") + token};
    return *session;
}

// A cover drawn here: a PNG the dialog would accept.
QString coverImage()
{
    QImage image(640, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, 640, 240);
    fill.setColorAt(0, QColor(0xFF0B3A5B));
    fill.setColorAt(1, QColor(0xFF09D08C));
    painter.fillRect(image.rect(), fill);
    painter.setPen(QPen(QColor(0xFFE6EDF5), 4));
    QPolygonF line;
    // Gives 17 points, x from 0 to 640, that rise to the right in a sawtooth with a period of
    // three. For x = 40 the height is 180 - 8 - 14 = 158, for 80 it is 136, for 120 it falls back
    // to 156, and the last point is at 38.
    for (int x = 0; x <= 640; x += 40)
        line << QPointF(x, 180 - x / 5 - ((x / 40) % 3) * 14);
    painter.drawPolyline(line);
    // Ended by hand, since the painter lives until the function returns and the image is read
    // before that.
    painter.end();
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    image.save(&bytes, "PNG");
    // Plain base64 of the PNG bytes, without a data prefix.
    return QString::fromLatin1(bytes.data().toBase64());
}

// The project text under the key "macd". Both drafts are saved with it, and the page gets it back
// as the own listing's source.
QString macdProject()
{
    return Json::parse(marketplaceDemoProjects()).toObject().value(u"macd").toString();
}

// What the demo account has done, once per back end: a published listing
// with a cover and its run, a second draft, two comments, a follow, a
// favourite and an acquisition of an earlier release.
void seed(RemoteStrategyMarketplaceStore &store)
{
    // The checks below read what the store holds at that moment, so it is filled from the back end
    // first.
    finish(store.refresh());
    finish(store.searchCatalogue({}));
    // Each table entry runs seed() again against the same back end. This check and those further
    // down keep a second run from publishing, commenting or acquiring twice.
    if (!store.ownedFor(QString::fromLatin1(ownSource))) {
        MarketPublishForm form(store, {.contents = macdProject(), .title = QStringLiteral("MACD 动量精选"), .sourceId = QString::fromLatin1(ownSource)});
        form.setText(QStringLiteral("summary"), QStringLiteral("MACD 12 / 26 / 9 在一小时 K 线上的趋势版本"));
        form.setText(QStringLiteral("description"), QStringLiteral("快线上穿慢线且柱体转正时开多，反向时平仓。"));
        form.setText(QStringLiteral("usage"), QStringLiteral("选择一小时历史行情，按默认参数回测；可调整快慢周期。"));
        form.setText(QStringLiteral("risks"), QStringLiteral("震荡行情中信号频繁，回撤可能扩大。"));
        form.setText(QStringLiteral("notes"), QStringLiteral("首个版本"));
        form.setText(QStringLiteral("video"), QStringLiteral("https://videos.tavrin.test/macd-walkthrough"));
        form.setCover(coverImage());
        form.backtest = Json::parse(marketplaceDemoBacktests()).toObject().value(u"macd").toObject();
        // The form must be complete here, because values() is taken once for the draft. Submission
        // needs the draft's id and is skipped when saving gave none.
        if (const std::optional<QString> draft
            = finish(store.saveDraft(macdProject(), form.values(), std::nullopt, QString::fromLatin1(ownSource))))
            finish(store.submit(*draft));
        // Saved under its own source id and never submitted, so it stays a draft. It shares the
        // check above and is written only in a run that also publishes the first one.
        MarketPublishForm second(store, {.contents = macdProject(), .title = QStringLiteral("MACD 夜盘试验"), .sourceId = QStringLiteral("gallery-draft")});
        second.setText(QStringLiteral("summary"), QStringLiteral("仍在调整的夜盘版本"));
        finish(store.saveDraft(macdProject(), second.values(), std::nullopt, QStringLiteral("gallery-draft")));
    }
    // Only the biography is new; the name is passed back as the store has it.
    if (store.authorBio().isEmpty())
        finish(store.updateProfile(store.authorName(), QStringLiteral("专注趋势与动量策略，模型均附带引擎回测记录。")));
    finish(store.visit(QStringLiteral("lin-ema-cross")));
    // The store's comments can belong to several listings, so they are filtered by listing id. One
    // comment on this listing, whoever wrote it, is enough to skip both posts.
    bool commented = false;
    for (const JsonObject &comment : store.comments())
        commented = commented || comment.value(u"listingId") == JsonValue("lin-ema-cross");
    if (!commented) {
        finish(store.comment(QStringLiteral("lin-ema-cross"), QStringLiteral("这个策略在震荡行情中表现如何？")));
        QString first;
        // No comment matched before the post above, so a match now is taken to be that post. Its
        // id goes along with the second comment, which makes that one a reply.
        for (const JsonObject &comment : store.comments()) {
            if (comment.value(u"listingId") == JsonValue("lin-ema-cross"))
                first = comment.value(u"id").toString();
        }
        finish(store.comment(QStringLiteral("lin-ema-cross"), QStringLiteral("建议配合 ADX 过滤，回撤明显减小。"), first));
    }
    if (const std::optional<JsonObject> lin = store.listing(QStringLiteral("lin-ema-cross"))) {
        const QString author = lin->value(u"authorId").toString();
        // The call is a toggle: without the check the second table entry would undo the follow
        // that the first one made. The favourite below is guarded for the same reason.
        if (!store.follows().contains(author))
            finish(store.toggleFollow(author));
    }
    if (!store.favorites().contains(QStringLiteral("lin-ema-cross")))
        finish(store.toggleFavorite(QStringLiteral("lin-ema-cross")));
    if (store.acquisitions().isEmpty()) {
        // An acquisition takes three steps in this order: prepare, reserve, record. They name the
        // same listing and release 1, and the project id in the reservation is repeated in the
        // record.
        finish(store.prepareAcquisition(QStringLiteral("sample-macd"), 1));
        finish(store.reserveImport(QStringLiteral("sample-macd"), 1,
                                   JsonObject{{QStringLiteral("storageId"), QStringLiteral("gallery-copy")},
                                              {QStringLiteral("localName"), QStringLiteral("MACD 交叉")},
                                              {QStringLiteral("projectId"), QStringLiteral("gallery-copy-project")}}));
        finish(store.recordAcquisition(QStringLiteral("sample-macd"), 1, QStringLiteral("MACD 交叉"), QStringLiteral("gallery-copy-project")));
    }
    // Fetches the account once more, so that the page starts from what the back end recorded.
    finish(store.refresh());
}

std::shared_ptr<RemoteStrategyMarketplaceStore> signedInStore(const ScreenContext &context)
{
    // The default container is opened once per process. If another gallery has opened it already,
    // that one is used and this file name plays no part.
    if (!KeyValueStore::hasDefaultContainer())
        QCoro::waitFor(KeyValueStore::openDefaultContainer(QDir::temp().filePath(QStringLiteral("marketplace-community-gallery.json"))));
    QUrl base = context.backendOrigin;
    base.setPath(QStringLiteral("/tavrin-bff-app"));
    const MarketplaceSession session = demoSession(context);
    // Saves nothing: a store's local state ends with the store, and the next one starts from the
    // null value passed below.
    auto persist = [](JsonObject) -> QCoro::Task<void> { co_return; };
    // The session is captured by value, as the interface asks for it long after this function has
    // returned.
    auto store = std::make_shared<RemoteStrategyMarketplaceStore>(std::make_unique<HttpMarketplaceApi>(base, [session] { return session; }),
                                                                  persist, JsonValue());
    seed(*store);
    return store;
}

// The listing's id is known only after publication, so it is looked up through the source id. The
// result is an empty string when no such listing is owned.
QString ownListing(const QuantModelMarketplace &page)
{
    const std::optional<JsonObject> own = page.store()->ownedFor(QString::fromLatin1(ownSource));
    return own ? own->value(u"id").toString() : QString();
}

// The catalogue page over the signed-in store, open on a community view.
std::unique_ptr<QWidget> community(const ScreenContext &context, QString view)
{
    QuantModelMarketplace::Options options;
    options.store = signedInStore(context);
    options.markets = {QStringLiteral("stock"), QStringLiteral("forex"), QStringLiteral("crypto"), QStringLiteral("etf")};
    // The actions finish at once without effect, so that the page has its callbacks but a press
    // changes nothing outside it.
    options.onAcquire = [](QString, qint64) -> QCoro::Task<void> { co_return; };
    options.onPublish = []() -> QCoro::Task<void> { co_return; };
    options.onUpdate = [](QString) -> QCoro::Task<void> { co_return; };
    // The own listing's source is the demo project it was published from.
    options.projectText = [](const JsonObject &listing) -> std::optional<QString> {
        if (listing.value(u"sourceId") == JsonValue(QString::fromLatin1(ownSource)))
            return macdProject();
        return std::nullopt;
    };
    auto page = std::make_unique<QuantModelMarketplace>(std::move(options));
    // "detail:own" is a placeholder of this table, resolved only now because the lookup needs the
    // page's seeded store. An id of "x7" would give "detail:x7"; other views pass unchanged.
    if (view == u"detail:own")
        view = QStringLiteral("detail:") + ownListing(*page);
    page->openCommunity(view);
    return page;
}

// The condition never holds, so this is a plain wait of about 1.2 seconds with events running. It
// returns the widget itself and can therefore serve directly as a picture step.
QWidget *settled(QWidget &shown)
{
    settleFor([] { return false; }, 1200);
    return &shown;
}

// Waits before the lookup, since the button may appear only after an earlier press has taken
// effect. A missing button is passed over silently, and the picture then shows the unchanged view.
void press(QWidget &shown, const QString &key)
{
    settled(shown);
    if (auto *button = shown.findChild<QPushButton *>(key))
        button->click();
}

// The view on one of a listing's tabs.
std::function<QWidget *(QWidget &)> onTab(const QString &tab)
{
    return [tab](QWidget &shown) {
        press(shown, QStringLiteral("community-tab-") + tab);
        return settled(shown);
    };
}

// A dialog the view opened from the button, as its own window.
std::function<QWidget *(QWidget &)> dialogFrom(QString tab, QString key)
{
    // An empty tab means that the button is on the view as it opens. With a tab there are three
    // waits, about 3.6 seconds in all, otherwise two. The last one gives the dialog time to open
    // before it is looked up.
    return [tab, key](QWidget &shown) -> QWidget * {
        if (!tab.isEmpty())
            press(shown, QStringLiteral("community-tab-") + tab);
        press(shown, key);
        settled(shown);
        return FullDesktopDialogRoute::topOf(&shown);
    };
}

// Makes a table entry. The view is copied into the factory, so nothing is built or requested until
// the entry is used.
ScreenEntry row(const char *name, const char *view, std::function<QWidget *(QWidget &)> picture, QList<QSize> extra = {})
{
    return {QString::fromLatin1(name), [view = QString::fromLatin1(view)](const ScreenContext &context) { return community(context, view); },
            std::move(extra), std::move(picture)};
}

} // namespace

QList<ScreenEntry> marketplaceCommunityScreens()
{
    return {
        row("marketplace_community_introduction", "detail:own", onTab(QStringLiteral("作品介绍")), {QSize(860, 800)}),
        row("marketplace_community_backtest", "detail:own", onTab(QStringLiteral("回测结果"))),
        row("marketplace_community_parameters", "detail:own", onTab(QStringLiteral("参数与逻辑"))),
        row("marketplace_community_versions", "detail:sample-macd", onTab(QStringLiteral("版本记录"))),
        row("marketplace_community_discussion", "detail:lin-ema-cross",
            [](QWidget &shown) {
                press(shown, QStringLiteral("community-tab-讨论"));
                settled(shown);
                // The first comment's painted "回复", clicked as a mouse would.
                if (auto *comments = shown.findChild<MarketDiscussionList *>(QStringLiteral("community-comments")); comments && !comments->rows().isEmpty()) {
                    // The reply mark is painted and not a button, so press() cannot reach it. Its
                    // rectangle is in the list's own coordinates, which the event takes as they
                    // are.
                    const QPointF at = comments->replyRect(0).center();
                    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                        // On release the left button is still the cause of the event but no longer
                        // held, so the set of held buttons is empty.
                        QMouseEvent click(type, at, comments->mapToGlobal(at), Qt::LeftButton,
                                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                        // Delivered before the call returns, which is why the event may live on
                        // the stack.
                        QCoreApplication::sendEvent(comments, &click);
                    }
                }
                return settled(shown);
            }),
        row("marketplace_community_share", "detail:lin-ema-cross", dialogFrom(QString(), QStringLiteral("community-detail-share"))),
        row("marketplace_community_fills", "detail:own", dialogFrom(QStringLiteral("回测结果"), QStringLiteral("market-backtest-fills"))),
        row("marketplace_community_release_backtest", "detail:sample-macd",
            dialogFrom(QStringLiteral("版本记录"), QStringLiteral("community-release-backtest-2"))),
        row("marketplace_community_author", "author:author-lin", &settled),
        row("marketplace_community_profile", "author:100001", dialogFrom(QString(), QStringLiteral("community-action-10-100001"))),
        row("marketplace_community_following", "following", &settled),
        row("marketplace_community_acquired", "acquired", &settled),
        row("marketplace_community_mine", "mine", &settled),
    };
}

} // namespace tavrin

/*
 * Runs the marketplace store against a peer that answers with scripted replies in the order they
 * were queued. A test queues its replies, starts operations on the store, and compares the
 * requests sent, the records kept and the failure codes. The fixture's session can be swapped
 * while a store is alive, which is how signing in, signing out and changing accounts are played
 * through. Moving the fixture's clock past a timeout ends a stalled request and lets the store's
 * queue go on. Replies are not matched to targets, so their order must follow the order of the
 * store's requests.
 */
#include "marketplace_fixture.h"

#include "app/utils/errors/exceptions.h"

#include <QThreadPool>

namespace tavrin::test {
namespace {

// Store tables against scripted answers: every request and its order is
// the test's own.
class StoreTest : public MarketplaceFixture {
protected:
    // Wraps the data in the envelope of a successful answer. The data is pasted in as raw JSON, so
    // it must be valid by itself; replies with an error envelope are queued on the peer directly.
    void enqueue(const QByteArray &data, int status = 200)
    {
        peer.enqueue(ScriptedReply::answer(status, "application/json",
                                           QByteArray(R"({"code":0,"msg":"","data":)") + data + "}"));
    }
    // Assigns through the shared session, so a store that already exists sees the change. The
    // authorization is the same for all users, which leaves the user id as the one difference
    // between accounts.
    void signInAs(const char *user) { *session = MarketplaceSession{QString::fromLatin1(user), QStringLiteral("Bearer t")}; }
    // "METHOD target-after-marketplace body" of each request the peer read.
    QStringList sent() const
    {
        // The first 38 characters of a target are the path in front of the marketplace endpoints,
        // so this number has to change with that path. Trimming removes the space that a request
        // without a body leaves at the end, giving "GET /models/x".
        QStringList lines;
        for (const ScriptedRequest &request : peer.requests())
            lines << QString::fromLatin1(request.method + ' ' + request.target.mid(38) + ' ' + request.body).trimmed();
        return lines;
    }
    static QStringList ids(const QList<JsonObject> &records)
    {
        // The order of the records is kept, so comparing these lists checks order and duplicates
        // as well as membership.
        QStringList list;
        for (const JsonObject &record : records)
            list << record.value(u"id").toString();
        return list;
    }
};

MarketCatalogueQuery searchFor(const char *text)
{
    // Sets just the text; sort order, page and filters keep their defaults, seen in the requests
    // below as TRENDING and size 50.
    MarketCatalogueQuery query;
    query.query = QString::fromLatin1(text);
    return query;
}

// An account answer for u1 with nothing in it. The user id has to equal that of the session, or
// the refresh fails as an identity mismatch.
const char *const emptyMe = R"({"userId":"u1","profile":{"name":"","bio":""},"models":[],"drafts":[],"acquisitions":[],"favorites":[],"follows":[]})";

TEST_F(StoreTest, ReadsOnlyVersionOneStoredStates)
{
    const JsonObject accounts = object({{"u1", object({{"pending", JsonObject()}, {"draftSources", JsonObject()}})}});
    // A state is kept when its version is the number 1 and its accounts are an object. The text
    // "1" does not count as the number, and an array does not count as accounts.
    const struct {
        JsonValue stored;
        bool kept;
    } cases[] = {
        {object({{"version", 1}, {"accounts", accounts}}), true},
        {object({{"version", 2}, {"accounts", accounts}}), false},
        {object({{"version", "1"}, {"accounts", accounts}}), false},
        {object({{"version", 1}, {"accounts", JsonArray{1}}}), false},
        {JsonValue(QStringLiteral("damaged")), false},
        {JsonValue(), false},
    };
    for (const auto &entry : cases) {
        // The member function is called through this because the new variable has the same name
        // and already hides it here. A state that cannot be used is no error: the store starts
        // with no accounts and writes version 1.
        const auto store = this->store(peerBase(), entry.stored);
        EXPECT_EQ(store->toJson(),
                  object({{"version", 1}, {"accounts", entry.kept ? accounts : JsonObject()}}))
            << Json::compact(entry.stored).constData();
    }
}

TEST_F(StoreTest, ANewerSearchOvertakesQueuedAndRunningLoads)
{
    // A visit holds the queue until its wait runs out; the first search
    // reaches the front after the second and does nothing.
    peer.enqueue(ScriptedReply::answer(200, "application/json", "{}").stallingBeforeAnswer());
    enqueue(R"({"items":[{"id":"b1"}],"hasMore":false})");
    const auto store = this->store(peerBase());
    const auto visit = start(store->visit(QStringLiteral("x")));
    const auto first = start(store->searchCatalogue(searchFor("a")));
    const auto second = start(store->searchCatalogue(searchFor(" b ")));
    // The visit's request must have reached the peer before the clock moves; otherwise its wait
    // might not have begun and would not run out.
    ASSERT_TRUE(waitUntil([&] { return peer.requests().size() == 1; }));
    clock.advanceBy(HttpMarketplaceApi::headTimeout);
    ASSERT_TRUE(second.finish());
    EXPECT_TRUE(visit.failed());
    // The overtaken search ends as a success, so its caller sees no error, and the requests below
    // show that it sent nothing. The text " b " was sent as "b", without its spaces.
    EXPECT_TRUE(first.done() && !first.failed());
    EXPECT_EQ(sent(), QStringList({QStringLiteral("GET /models/x"),
                                   QStringLiteral(R"(POST /catalogue {"query":"b","sort":"TRENDING","page":0,"size":50})")}));
    EXPECT_EQ(ids(store->catalogueListings()), QStringList{QStringLiteral("b1")});

    // A search while the previous one's request runs drops that answer.
    enqueue(R"({"items":[{"id":"a2"}],"hasMore":true})");
    enqueue(R"({"items":[{"id":"b2"}],"hasMore":false})");
    const auto third = start(store->searchCatalogue(searchFor("a")));
    const auto fourth = start(store->searchCatalogue(searchFor("b")));
    ASSERT_TRUE(fourth.finish());
    EXPECT_EQ(ids(store->catalogueListings()), QStringList{QStringLiteral("b2")});
    // The dropped answer said that more pages exist, so false here shows that neither its items
    // nor its paging state were taken over.
    EXPECT_FALSE(store->hasMore());
}

TEST_F(StoreTest, LoadMoreAppendsNewIdsAndAPlainRefreshStartsAgain)
{
    // The status arrives in capitals and is kept in small letters.
    enqueue(R"({"items":[{"id":"l1","status":"PUBLISHED"},{"id":"l2"}],"hasMore":true})");
    // Repeats l2 with new data, and gives a count that is not whole: 3.9 is read as 3 downloads.
    enqueue(R"({"items":[{"id":"l2","installs":3.9},{"id":"l3"}],"hasMore":false})");
    enqueue(R"({"items":[{"id":"l4"}],"hasMore":false})");
    const auto store = this->store(peerBase());
    runTask(store->refresh());
    EXPECT_TRUE(store->hasMore());
    EXPECT_EQ(store->listing(QStringLiteral("l1"))->value(u"status"), JsonValue("published"));
    // The argument true asks for the page after the last one loaded.
    runTask(store->refresh(true));
    // The repeated l2 appears once and in its old place, while its record is the newer one, as the
    // download count shows.
    EXPECT_EQ(ids(store->catalogueListings()), QStringList({QStringLiteral("l1"), QStringLiteral("l2"), QStringLiteral("l3")}));
    EXPECT_EQ(store->downloads(QStringLiteral("l2")), 3);
    EXPECT_FALSE(store->hasMore());
    runTask(store->refresh());
    EXPECT_EQ(ids(store->catalogueListings()), QStringList{QStringLiteral("l4")});
    // The plain refresh replaced the catalogue's list, but the records of earlier pages stay known
    // to the store: l1 to l4 make four.
    EXPECT_EQ(ids(store->listings()).size(), 4);
    EXPECT_TRUE(peer.requests().at(1).body.contains("\"page\":1"));
    EXPECT_TRUE(peer.requests().at(2).body.contains("\"page\":0"));
}

TEST_F(StoreTest, FavouritesOnlySearchesSendTheProfilesFavourites)
{
    enqueue(R"({"items":[],"hasMore":false})");
    const auto store = this->store(peerBase());
    MarketCatalogueQuery favourites;
    favourites.favoritesOnly = true;
    // Signed out there are no favourites, yet an empty ids list is still sent. An ordinary search
    // has no ids field at all, so leaving it out would ask for the whole catalogue.
    runTask(store->searchCatalogue(favourites));
    signInAs("u1");
    enqueue(R"({"userId":"u1","profile":{"name":"Me","bio":""},"favorites":["f1","f2"]})");
    enqueue(R"({"items":[{"id":"f1"}],"hasMore":false})");
    // Refreshing repeats the last search. The account is read first this time because the search
    // needs its favourites; the replies are queued in that order, the reverse of an ordinary
    // refresh.
    runTask(store->refresh());
    EXPECT_EQ(sent(), QStringList({QStringLiteral(R"(POST /catalogue {"query":"","sort":"TRENDING","ids":[],"page":0,"size":50})"),
                                   QStringLiteral("GET /me"),
                                   QStringLiteral(R"(POST /catalogue {"query":"","sort":"TRENDING","ids":["f1","f2"],"page":0,"size":50})")}));
    EXPECT_EQ(store->favorites(), QStringList({QStringLiteral("f1"), QStringLiteral("f2")}));
    EXPECT_EQ(store->authorName(), QStringLiteral("Me"));
}

TEST_F(StoreTest, FailedRefreshesRecordTheirTextAndLeaveTheCatalogue)
{
    signInAs("u1");
    // This first load gives the catalogue with l1 that must survive the failures below.
    enqueue(R"({"items":[{"id":"l1"}],"hasMore":false})");
    enqueue(emptyMe);
    const auto store = this->store(peerBase());
    runTask(store->refresh());
    // In the first case the catalogue is valid but the account answer names another user, so l9
    // must not show up either. In the second the code is the part of the message before the colon,
    // "DOWN". The last two have a numeric id and an object in place of the item list.
    const struct {
        QByteArray catalogue;
        int status;
        QByteArray me;
        const char *code;
        const char *error;
    } cases[] = {
        {R"({"items":[{"id":"l9"}],"hasMore":false})", 200,
         R"({"code":0,"data":{"userId":"u2"}})", "IDENTITY_MISMATCH", "账户已切换，请重新加载模型市场"},
        {R"({"code":1,"msg":"DOWN:maintenance"})", 503, {}, "DOWN", "模型市场服务尚未就绪，请稍后重试"},
        {R"({"items":[{"id":7}],"hasMore":false})", 200, emptyMe, "INVALID_RESPONSE", "模型市场响应无效，请稍后重试"},
        {R"({"items":{"id":"l9"},"hasMore":false})", 200, emptyMe, "INVALID_RESPONSE", "模型市场响应无效，请稍后重试"},
    };
    for (const auto &entry : cases) {
        if (entry.status == 200) {
            enqueue(entry.catalogue.constData());
            // An account text that already begins with an envelope goes out as it is; wrapping it
            // again would hide its user id one level deeper.
            if (entry.me.startsWith("{\"code\""))
                peer.enqueue(ScriptedReply::answer(200, "application/json", entry.me));
            else
                enqueue(entry.me.constData());
        } else {
            // A single reply is queued, since the refresh ends with the failed catalogue request.
            peer.enqueue(ScriptedReply::answer(entry.status, "application/json", entry.catalogue));
        }
        int notified = 0;
        // Declared after the counter it refers to, so it is destroyed first when the round ends.
        // The count covers this one refresh.
        const Subscription subscription = store->subscribe([&] { ++notified; });
        EXPECT_EQ(codeOf(store->refresh()), QString::fromLatin1(entry.code));
        EXPECT_EQ(store->error(), QString::fromUtf8(entry.error));
        EXPECT_FALSE(store->loading());
        EXPECT_EQ(notified, 2);
        EXPECT_EQ(ids(store->catalogueListings()), QStringList{QStringLiteral("l1")}) << entry.code;
    }
}

TEST_F(StoreTest, VisitsTogglesCommentsAndNames)
{
    signInAs("u1");
    enqueue(R"({"items":[{"id":"l2","authorId":"a2","authorName":"Ann"}],"hasMore":false})");
    // The user's own model has a source id and a release with contents; the checks below follow
    // what becomes of both.
    enqueue(R"({"userId":"u1","profile":{"name":"","bio":"b"},"models":[{"id":"m1","authorId":"u1","sourceId":"s1","status":"WITHDRAWN","releases":[{"version":1,"contents":"secret"}]}],"favorites":["m1"],"follows":[]})");
    const auto store = this->store(peerBase());
    runTask(store->refresh());
    EXPECT_EQ(store->ownedFor(QStringLiteral("s1"))->value(u"id"), JsonValue("m1"));
    // The contents of a release are blanked in the kept record, though the server sent them.
    EXPECT_EQ(StrategyMarketplaceStore::latest(*store->listing(QStringLiteral("m1"))).value(u"contents"), JsonValue(""));
    // l2 came without releases; asking for the latest one throws instead of giving an empty
    // object.
    EXPECT_THROW(StrategyMarketplaceStore::latest(*store->listing(QStringLiteral("l2"))), StateError);

    // A visit makes two requests, the model and then its comments. This model has no source id,
    // and the one known from the account must survive the update.
    enqueue(R"({"id":"m1","authorId":"u1","status":"published"})");
    enqueue(R"([{"id":"c1","modelId":"m1","authorId":"a3","authorName":"Cy","text":"hi","parent":null}])");
    runTask(store->visit(QStringLiteral("m1")));
    EXPECT_EQ(store->listing(QStringLiteral("m1"))->value(u"sourceId"), JsonValue("s1"));
    EXPECT_EQ(store->comments().size(), 1);

    // A toggle sends the state it wants, the opposite of the present one: m1 was a favourite, so
    // it sends false. The list in the answer then replaces the store's own.
    enqueue(R"([])");
    runTask(store->toggleFavorite(QStringLiteral("m1")));
    EXPECT_TRUE(peer.requests().last().body == R"({"enabled":false})");
    EXPECT_TRUE(store->favorites().isEmpty());
    // The answer also names a9, which was not asked for. It is taken over, since the server's list
    // counts as the whole truth.
    enqueue(R"(["a2","a9"])");
    runTask(store->toggleFollow(QStringLiteral("a2")));
    EXPECT_EQ(peer.requests().last().body, QByteArray(R"({"enabled":true})"));
    // An answer that is not a list fails the operation, and the follows stay as the last valid
    // answer left them.
    enqueue(R"({"not":"a list"})");
    EXPECT_EQ(codeOf(store->toggleFollow(QStringLiteral("a9"))), QStringLiteral("INVALID_RESPONSE"));
    EXPECT_EQ(store->follows(), QStringList({QStringLiteral("a2"), QStringLiteral("a9")}));

    enqueue(R"({"id":"c2","modelId":"m1","authorId":"u1","text":"re","parent":"c1"})");
    runTask(store->comment(QStringLiteral("m1"), QStringLiteral("re"), QStringLiteral("c1")));
    EXPECT_EQ(peer.requests().last().body, QByteArray(R"({"text":"re","parent":"c1"})"));
    // The answer's modelId is kept as listingId in the comment record.
    EXPECT_EQ(store->comments().last().value(u"listingId"), JsonValue("m1"));

    // Names come from different places: the default for an own profile without a name, the listing
    // for a2, the comment for a3. An unknown author is named by the id.
    EXPECT_EQ(store->nameFor(QStringLiteral("u1")), QStringLiteral("我的创作者"));
    EXPECT_EQ(store->nameFor(QStringLiteral("a2")), QStringLiteral("Ann"));
    EXPECT_EQ(store->nameFor(QStringLiteral("a3")), QStringLiteral("Cy"));
    EXPECT_EQ(store->nameFor(QStringLiteral("nobody")), QStringLiteral("nobody"));
    EXPECT_EQ(store->authorBio(), QStringLiteral("b"));

    // Signed out: the data of the account is no longer shown.
    *session = MarketplaceSession{};
    EXPECT_TRUE(store->listings().isEmpty());
    EXPECT_TRUE(store->comments().isEmpty());
    EXPECT_TRUE(store->favorites().isEmpty() && store->follows().isEmpty());
    EXPECT_EQ(store->authorName(), QStringLiteral("我的创作者"));
    EXPECT_EQ(store->authorBio(), QString());
    // The number of requests is noted first to show that the four operations are refused before
    // anything is sent.
    const qsizetype before = peer.requests().size();
    for (const QString &code : {codeOf(store->toggleFavorite(QStringLiteral("m1"))),
                                codeOf(store->comment(QStringLiteral("m1"), QStringLiteral("x"))),
                                codeOf(store->updateProfile(QStringLiteral("n"), QStringLiteral("b"))),
                                codeOf(store->prepareAcquisition(QStringLiteral("m1"), 1))})
        EXPECT_EQ(code, QStringLiteral("LOGIN_REQUIRED"));
    EXPECT_EQ(peer.requests().size(), before);
}

TEST_F(StoreTest, RecordsHandedOutOutliveTheirReplacementAndTheStore)
{
    // Pages long enough to be parsed on a worker; what the store lets go of
    // is released there while the test still holds copies of it.
    const auto page = [](const char *summary, const char *second) {
        // The cover alone is as long as the limit for parsing on a worker, so the whole page is
        // sure to exceed it.
        const QByteArray cover(HttpMarketplaceApi::workerParseBytes, 'c');
        return QByteArray(R"({"items":[{"id":"l1","summary":")") + summary + R"(","coverBase64":")" + cover
             + R"("},{"id":")" + second + R"("}],"hasMore":false})";
    };
    signInAs("u1");
    enqueue(page("first", "l2"));
    enqueue(emptyMe);
    auto store = this->store(peerBase());
    runTask(store->refresh());
    const QList<JsonObject> held = store->catalogueListings();
    // Text made now, before any replacement, is an independent witness; comparing records later
    // could miss a change that reached all their copies.
    const QByteArray heldText = Json::compact(JsonValue(held.first()));

    enqueue(page("second", "l3"));
    enqueue(emptyMe);
    runTask(store->refresh());
    enqueue(R"({"id":"l2","summary":"visited"})");
    enqueue(R"([])");
    runTask(store->visit(QStringLiteral("l2")));
    // Work on the pool must be over before the checks, or a release that damages the held copies
    // could still be to come.
    QThreadPool::globalInstance()->waitForDone();
    // A replaced record keeps its place; the copies keep what they showed.
    EXPECT_EQ(ids(store->listings()), QStringList({QStringLiteral("l1"), QStringLiteral("l2"), QStringLiteral("l3")}));
    EXPECT_EQ(store->listing(QStringLiteral("l1"))->value(u"summary"), JsonValue("second"));
    EXPECT_EQ(store->listing(QStringLiteral("l2"))->value(u"summary"), JsonValue("visited"));
    EXPECT_EQ(Json::compact(JsonValue(held.first())), heldText);
    EXPECT_EQ(held.at(1).value(u"id"), JsonValue("l2"));

    // Another account's first operation drops them all, as does the end.
    const QList<JsonObject> shown = store->listings();
    // The records stay in the store until the new account runs an operation, so the refresh is
    // needed before the list is checked.
    signInAs("u2");
    enqueue(R"({"items":[],"hasMore":false})");
    enqueue(R"({"userId":"u2","profile":{"name":"","bio":""}})");
    runTask(store->refresh());
    EXPECT_TRUE(store->listings().isEmpty());
    store.reset();
    // Destroying the store may hand records to a worker as well, so the test waits again before it
    // reads its copies.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(Json::compact(JsonValue(held.first())), heldText);
    EXPECT_EQ(ids(shown), QStringList({QStringLiteral("l1"), QStringLiteral("l2"), QStringLiteral("l3")}));
    EXPECT_EQ(shown.first().value(u"coverBase64").toString().size(), HttpMarketplaceApi::workerParseBytes);
}

TEST_F(StoreTest, AnOperationQueuedUnderAnotherAccountFailsWhenItStarts)
{
    signInAs("u1");
    // The stalled visit occupies the queue, which gives the test time to change the account while
    // the toggle is waiting.
    peer.enqueue(ScriptedReply::answer(200, "application/json", "{}").stallingBeforeAnswer());
    const auto store = this->store(peerBase());
    const auto running = start(store->visit(QStringLiteral("x")));
    const auto queued = start(store->toggleFavorite(QStringLiteral("x")));
    ASSERT_TRUE(waitUntil([&] { return peer.requests().size() == 1; }));
    signInAs("u2");
    clock.advanceBy(HttpMarketplaceApi::headTimeout);
    ASSERT_TRUE(queued.finish());
    EXPECT_EQ(failureCode(queued.error()), QStringLiteral("ACCOUNT_CHANGED"));
    // The visit's request remains the only one: the account is compared before the toggle sends
    // anything, so u1's change cannot be made in u2's name.
    EXPECT_EQ(peer.requests().size(), 1);
}

TEST_F(StoreTest, DisposingFailsQueuedOperationsWithoutTellingListeners)
{
    peer.enqueue(ScriptedReply::answer(200, "application/json", "{}").stallingBeforeAnswer());
    auto store = this->store(peerBase());
    int notified = 0;
    // Subscribed before either operation starts, so a notice from their start or from the disposal
    // would be counted.
    const Subscription subscription = store->subscribe([&] { ++notified; });
    const auto running = start(store->visit(QStringLiteral("x")));
    const auto queued = start(store->refresh());
    ASSERT_TRUE(waitUntil([&] { return peer.requests().size() == 1; }));
    // The clock is not moved in this test, so the stalled visit ends through the disposal and not
    // through its timeout. Both tasks are awaited after the store object is gone and still have to
    // report their failure.
    store->dispose();
    store.reset();
    ASSERT_TRUE(queued.finish());
    ASSERT_TRUE(running.finish());
    EXPECT_EQ(failureCode(queued.error()), QStringLiteral("ACCOUNT_CHANGED"));
    EXPECT_EQ(failureCode(running.error()), QStringLiteral("ACCOUNT_CHANGED"));
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(peer.requests().size(), 1);
}

} // namespace
} // namespace tavrin::test

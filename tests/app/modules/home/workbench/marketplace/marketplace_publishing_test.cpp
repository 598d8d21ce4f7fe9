/*
 * Takes a strategy project through its life in the marketplace store: saved as a draft, submitted,
 * updated, withdrawn and restored, with the refusals met on the way. The source id passed to
 * saveDraft() ties a local project to its draft and listing, and later calls look both up by it.
 * Most tests use the fixture's back end; one scripts the peer's answers to control their contents,
 * and one starts a back end that holds submissions for review. Each test sets the shared session
 * before its first request.
 */
#include "marketplace_fixture.h"

#include "app/modules/home/workbench/marketplace/market_backtest_submission.h"
#include "app/modules/home/workbench/strategy/generation/strategy_template.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"
#include "app/utils/errors/exceptions.h"
#include "backend/endpoints/marketplace/marketplace_state.h"

namespace tavrin::test {
namespace {

using PublishingTest = MarketplaceFixture;

// Encodes a fresh document made from one of the built-in templates. Tests use different indices to
// get different contents, as with 0 and 1 for the two versions of "Mine". The draft is disposed
// only after its text has been taken.
QString projectText(int templateIndex, const QString &name)
{
    std::unique_ptr<VisualStrategyDocument> draft = StrategyTemplate::all().at(templateIndex).instantiate(name);
    const QString text = QString::fromUtf8(StrategyProjectFile::encode(*draft));
    draft->dispose();
    return text;
}

JsonObject fieldsTitled(const char *title) { return object({{"title", title}, {"summary", "s"}}); }

TEST_F(PublishingTest, SavesSubmitsAndUpdatesAPublication)
{
    *session = demoSession();
    const auto store = this->store(backendBase());
    const QString first = projectText(0, QStringLiteral("Mine"));
    const QString draftId = runTask(store->saveDraft(first, fieldsTitled("Mine"), std::nullopt, QStringLiteral("local-1")));
    ASSERT_EQ(store->drafts().size(), 1);
    EXPECT_EQ(store->drafts().first().value(u"contents"), JsonValue(first));
    EXPECT_EQ(store->drafts().first().value(u"status"), JsonValue("draft"));
    EXPECT_EQ(at(store->toJson(), QStringLiteral("accounts.100001.draftSources.") + draftId), JsonValue(first));
    runTask(store->submit(draftId));
    // Without review, submitting publishes at once, so the listing can already be found by source
    // id.
    const std::optional<JsonObject> listing = store->ownedFor(QStringLiteral("local-1"));
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->value(u"status"), JsonValue("published"));
    const QString listingId = listing->value(u"id").toString();
    // The draft now carries its listing's id, which the next save sends as `modelId`.
    EXPECT_EQ(store->draftFor(QStringLiteral("local-1"))->value(u"listingId"), JsonValue(listingId));

    // The second save names the draft, its revision and its listing.
    const QString second = projectText(1, QStringLiteral("Mine"));
    // Saving under the same source id updates the existing draft, so the id returned is the
    // earlier one.
    EXPECT_EQ(runTask(store->saveDraft(second, fieldsTitled("Mine v2"), std::nullopt, QStringLiteral("local-1"))), draftId);
    JsonObject sent;
    // Both saves were recorded; the loop keeps overwriting `sent`, which leaves the body of the
    // second.
    for (const BackendRequest &request : backend.receivedRequests()) {
        if (request.path.endsWith(QStringLiteral("/marketplace/drafts")))
            sent = Json::parse(QByteArrayView(request.body)).toObject();
    }
    // Lists compare in order, so this checks the sequence of the keys as well as their names.
    EXPECT_EQ(sent.keys(), QStringList({QStringLiteral("sourceId"), QStringLiteral("fields"), QStringLiteral("contents"),
                                        QStringLiteral("id"), QStringLiteral("expectedRevision"), QStringLiteral("modelId")}));
    EXPECT_EQ(sent.value(u"modelId"), JsonValue(listingId));
    runTask(store->submit(draftId));
    const JsonObject updated = *store->listing(listingId);
    // The second submit adds version 2 to the same listing instead of creating another.
    EXPECT_EQ(StrategyMarketplaceStore::latest(updated).value(u"version"), JsonValue(2));
    EXPECT_EQ(runTask(store->draftContents(*store->draftFor(QStringLiteral("local-1")))), second);

    runTask(store->withdraw(listingId, false));
    EXPECT_EQ(store->listing(listingId)->value(u"status"), JsonValue("withdrawn"));
    // With true as its second argument, withdraw() restores the listing.
    runTask(store->withdraw(listingId, true));
    EXPECT_EQ(store->listing(listingId)->value(u"status"), JsonValue("published"));
    // Exactly one restore request is expected, so this stands before the refused second restore
    // below, which could otherwise add to the list.
    EXPECT_EQ(marketplaceCalls().filter(QStringLiteral("/restore")), QStringList{QStringLiteral("POST /models/") + listingId + QStringLiteral("/restore")});
    EXPECT_EQ(codeOf(store->withdraw(listingId, true)), QStringLiteral("ALREADY_PUBLISHED"));
}

TEST_F(PublishingTest, AStaleRevisionIsAConflict)
{
    *session = demoSession();
    const auto mine = this->store(backendBase());
    const auto other = this->store(backendBase());
    const QString text = projectText(2, QStringLiteral("Shared"));
    runTask(mine->saveDraft(text, fieldsTitled("Shared"), std::nullopt, QStringLiteral("s")));
    // The refresh gives `other` the revision of the first save. The next save through `mine` moves
    // the back end past it, so `other` is left one save behind.
    runTask(other->refresh());
    runTask(mine->saveDraft(text, fieldsTitled("Shared 2"), std::nullopt, QStringLiteral("s")));
    try {
        runTask(other->saveDraft(text, fieldsTitled("Shared 3"), std::nullopt, QStringLiteral("s")));
        // Without this line a stale save that went through would pass unnoticed, since the checks
        // sit in the catch block.
        ADD_FAILURE() << "a stale save was accepted";
    } catch (const MarketplaceRequestFailure &failure) {
        EXPECT_EQ(failure.code(), QStringLiteral("REVISION_CONFLICT"));
        EXPECT_EQ(failure.message(), QStringLiteral("作品状态已改变，请刷新后重试"));
    }
    // The refused save did not bring `other` up to date, so submitting from it meets the same
    // conflict.
    EXPECT_EQ(codeOf(other->submit(other->drafts().first().value(u"id").toString())), QStringLiteral("REVISION_CONFLICT"));
}

TEST_F(PublishingTest, RefusesBadPublicationsBeforeSendingAnything)
{
    *session = demoSession();
    const auto store = this->store(backendBase());
    const QString text = projectText(3, QStringLiteral("Checked"));
    // The hash is well formed but taken from the text plus one space, so the backtest belongs to a
    // different model than the one being saved.
    JsonObject otherBacktest = object({{"schemaVersion", 1}, {"modelSha256", MarketBacktestSubmission::modelHash(text + QStringLiteral(" "))}});
    JsonObject fields = fieldsTitled("Checked");
    fields.insert(QStringLiteral("backtest"), otherBacktest);
    // Emptying the record here lets the check further down count only requests made by the refused
    // calls.
    backend.clearReceivedRequests();
    try {
        runTask(store->saveDraft(text, fields, std::nullopt, QStringLiteral("c")));
        ADD_FAILURE();
    } catch (const FormatException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("回测结果无效或与发布模型不一致"));
    }
    // "{}" parses as JSON but is no strategy project, so it is refused as a format error.
    EXPECT_THROW(runTask(store->saveDraft(QStringLiteral("{}"), fieldsTitled("x"), std::nullopt, QStringLiteral("c"))),
                 FormatException);
    EXPECT_THROW(runTask(store->submit(QStringLiteral("no-such-draft"))), StateError);
    // An empty list shows that all three refusals came from the client side.
    EXPECT_TRUE(marketplaceCalls().isEmpty());
    *session = MarketplaceSession{};
    // The store was built while signed in, yet it sees the cleared session because its client
    // reads the session at each use.
    EXPECT_EQ(codeOf(store->saveDraft(text, fieldsTitled("x"), std::nullopt, QStringLiteral("c"))), QStringLiteral("LOGIN_REQUIRED"));
}

TEST_F(PublishingTest, AFirstPublicationSendsNoListingAndADraftSourceIsVerified)
{
    *session = MarketplaceSession{QStringLiteral("u1"), QStringLiteral("Bearer t")};
    const auto store = this->store(peerBase());
    const QString text = projectText(4, QStringLiteral("Peer"));
    // One saveDraft() uses up these three answers in order: the save itself, a list of items, then
    // the user's drafts. The last one names the same user id as the session and the same source id
    // as the save.
    peer.enqueue(ScriptedReply::json(200, object({{"code", 0}, {"data", object({{"id", "d1"}})}})));
    peer.enqueue(ScriptedReply::json(200, object({{"code", 0}, {"data", object({{"items", JsonArray()}})}})));
    peer.enqueue(ScriptedReply::json(200, object({{"code", 0}, {"data", object({{"userId", "u1"}, {"drafts", JsonArray{object({{"id", "d1"}, {"sourceId", "p"}, {"revision", 1}})}}})}})));
    runTask(store->saveDraft(text, fieldsTitled("Peer"), std::nullopt, QStringLiteral("p")));
    EXPECT_FALSE(peer.requests().first().body.contains("modelId"));
    // The scripted draft has no contents, so this text is the copy the store kept when saving.
    EXPECT_EQ(store->drafts().first().value(u"contents"), JsonValue(text));
    // The contents are right but the digest is not theirs, so only a check of the hash can refuse
    // this answer.
    peer.enqueue(ScriptedReply::json(200, object({{"code", 0}, {"data", object({{"contents", text}, {"sha256", QString(64, QLatin1Char('0'))}})}})));
    EXPECT_EQ(codeOf(store->draftContents(store->drafts().first())), QStringLiteral("PACKAGE_INTEGRITY"));
    // The source was fetched from the server although the draft already held its text.
    EXPECT_EQ(peer.requests().last().target, "/tavrin-bff-app/app-api/v1/marketplace/drafts/d1/source");
}

TEST_F(PublishingTest, HeldDraftsWaitInReview)
{
    // Review is part of the settings a server is built from, so this test needs its own server,
    // along with its own sign-in and base URL.
    BackendSettings settings = settingsWithSecondUser();
    settings.marketplaceReview = true;
    BackendServer reviewing{settings};
    ASSERT_NE(reviewing.listenOnLoopback(), 0);
    const DemoUser &user = reviewing.settings().demoUser;
    *session = signIn(reviewing, user.username, user.password, QStringLiteral("100001"));
    QUrl base = reviewing.origin();
    base.setPath(QStringLiteral("/tavrin-bff-app"));
    const auto store = this->store(base);
    const QString id = runTask(store->saveDraft(projectText(5, QStringLiteral("Held")), fieldsTitled("Held"), std::nullopt, QStringLiteral("h")));
    runTask(store->submit(id));
    // The same submit() that publishes at once elsewhere leaves the draft in review here, and no
    // listing exists for its source id yet.
    EXPECT_EQ(store->drafts().first().value(u"status"), JsonValue("review"));
    EXPECT_FALSE(store->ownedFor(QStringLiteral("h")));
}

} // namespace
} // namespace tavrin::test

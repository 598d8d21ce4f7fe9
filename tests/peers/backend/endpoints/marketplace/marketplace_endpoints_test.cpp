/*
 * Exercises the marketplace routes of a BackendServer by handing it requests directly, without a
 * socket. The fixture signs in two users, and its helpers build a request, parse the JSON envelope
 * and return either its data or a short refusal text. The tests cover the catalogue, the social
 * features, the path from draft to published model, size limits, acquisitions and path decoding.
 * Some of them reach into server->state() to add listings or read counters that the requests then
 * have to agree with.
 */
#include "backend/endpoints/marketplace/marketplace_endpoints.h"
#include "backend/endpoints/marketplace/marketplace_state.h"
#include "backend/server/backend_server.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QUrl>

namespace tavrin::test {
namespace {

// The marketplace service answered in process, request by request.
class MarketplaceEndpointsTest : public ::testing::Test {
protected:
    // The order matters: the second user has to be in the settings before the server is built, and
    // signIn needs a running server for both its credentials and its answer.
    MarketplaceEndpointsTest()
    {
        BackendSettings settings = BackendSettings::inProcess();
        settings.secondUser = BackendSettings::demo().secondUser;
        server = std::make_unique<BackendServer>(settings);
        demo = signIn(server->settings().demoUser);
        second = signIn(*server->settings().secondUser);
    }

    // Fetches a token by the password grant and returns it as a complete Authorization value,
    // ready to pass to call().
    QByteArray signIn(const DemoUser &user)
    {
        BackendRequest request{"POST", QStringLiteral("/tavrin-auth/oauth2/token"), QStringLiteral("/tavrin-auth/oauth2/token"), {}, {}, {}};
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                           {"Authorization", "Basic " + server->settings().basicAuthToken().toLatin1()}};
        // Percent encoding keeps characters such as & or = in a name or password from splitting
        // the form body.
        request.body = "grant_type=password&username=" + QUrl::toPercentEncoding(user.username) + "&password="
                     + QUrl::toPercentEncoding(user.password);
        const BackendResponse response = server->answer(request);
        return "Bearer " + at(Json::parse(QByteArrayView(response.body)), QStringLiteral("data.access_token")).toString().toLatin1();
    }

    // The envelope of one request; path below the marketplace, as sent.
    JsonObject call(const QByteArray &method, const QString &path, const QByteArray &authorization = {},
                    const QByteArray &body = {}, int *status = nullptr)
    {
        const QString full = MarketplaceEndpoints::prefix() + path;
        // The request carries the path twice, decoded and as sent. The raw form is needed to tell
        // an encoded slash from a separator.
        BackendRequest request{method, QUrl::fromPercentEncoding(full.toUtf8()), full, {}, {}, body};
        if (!authorization.isEmpty())
            request.headers.append({"Authorization", authorization});
        const BackendResponse response = server->answer(request);
        if (status)
            *status = response.status;
        return Json::parse(QByteArrayView(response.body)).toObject();
    }
    // For requests that must succeed: checks status 200 and code 0, then returns only the data. A
    // failed check is recorded but does not stop the test.
    JsonValue data(const QByteArray &method, const QString &path, const QByteArray &authorization = {},
                   const QByteArray &body = {})
    {
        int status = 0;
        const JsonObject answer = call(method, path, authorization, body, &status);
        EXPECT_EQ(status, 200) << Json::compact(answer).constData();
        EXPECT_EQ(answer.value(u"code"), JsonValue(0));
        return answer.value(u"data");
    }
    // "status msg" of a refused request.
    QString refusal(const QByteArray &method, const QString &path, const QByteArray &authorization = {},
                    const QByteArray &body = {})
    {
        int status = 0;
        const JsonObject answer = call(method, path, authorization, body, &status);
        // Keeps only the part of msg before the first colon, so "400" with "INVALID_SORT: detail"
        // becomes "400 INVALID_SORT" and tests do not depend on the detail.
        return QString::number(status) + QLatin1Char(' ') + answer.value(u"msg").toString().section(QLatin1Char(':'), 0, 0);
    }
    static QStringList ids(const JsonValue &page)
    {
        QStringList list;
        for (const JsonValue &item : at(page, QStringLiteral("items")).toArray())
            list << item.toObject().value(u"id").toString();
        return list;
    }
    // Builds a draft around the contents of a seeded release, which the server accepts.
    // Json::compact quotes and escapes them as a JSON string. The extra text goes in behind the
    // contents, so it has to begin with a comma.
    QByteArray draftBody(const QString &sourceId, const QByteArray &extra = {}) const
    {
        const QString contents = server->state().marketplace->listing(QStringLiteral("sample-ema"))->releases.first().contents;
        return "{\"sourceId\":\"" + sourceId.toUtf8() + "\",\"fields\":{\"title\":\"Mine\"},\"contents\":"
             + Json::compact(JsonValue(contents)) + extra + "}";
    }

    // GoogleTest creates a new fixture for each test, so listings, comments and drafts made in one
    // test do not reach another.
    std::unique_ptr<BackendServer> server;
    QByteArray demo;
    QByteArray second;
};

TEST_F(MarketplaceEndpointsTest, SearchesFiltersSortsAndPagesTheCatalogue)
{
    const auto search = [this](const char *body) { return ids(data("POST", QStringLiteral("/catalogue"), {}, body)); };
    EXPECT_EQ(search(R"({"sort":"MOST_INSTALLED"})").first(), QStringLiteral("lin-ema-cross"));
    EXPECT_EQ(search(R"({"sort":"MOST_INSTALLED"})").last(), QStringLiteral("mira-python-momentum"));
    EXPECT_EQ(search(R"({"sort":"NEWEST"})").first(), QStringLiteral("lin-ema-cross"));
    EXPECT_EQ(search(R"({"sort":"TRENDING"})").size(), 8);
    // Blanks around the search text are ignored.
    EXPECT_EQ(search(R"({"query":"  rsi "})"), QStringList{QStringLiteral("sample-rsi")});
    EXPECT_EQ(search(R"({"query":"林舟"})"), QStringList{QStringLiteral("lin-ema-cross")});
    EXPECT_EQ(search(R"({"kind":"PYTHON"})"), QStringList{QStringLiteral("mira-python-momentum")});
    EXPECT_EQ(search(R"({"asset":"外汇"})"), QStringList{QStringLiteral("sample-ema")});
    EXPECT_TRUE(search(R"({"pricing":"PAID"})").isEmpty());
    // Unknown ids are left out of the result instead of failing the request.
    EXPECT_EQ(search(R"({"ids":["sample-kdj","nope"]})"), QStringList{QStringLiteral("sample-kdj")});
    EXPECT_EQ(refusal("POST", QStringLiteral("/catalogue"), {}, R"({"sort":"RANDOM"})"), QStringLiteral("400 INVALID_SORT"));
    // One above the largest page size; the request is refused, not cut down to 50.
    EXPECT_EQ(refusal("POST", QStringLiteral("/catalogue"), {}, R"({"size":51})"), QStringLiteral("400 BAD_REQUEST"));

    // Pages of at most 50, with hasMore while more remain.
    MarketplaceState &state = *server->state().marketplace;
    // A copy, not a reference into the listings, since appending to them may move their storage.
    const MarketListing model = *state.listing(QStringLiteral("sample-ema"));
    // The catalogue starts with 8 listings, so 93 copies make 101: two full pages of 50 and a
    // third with a single item.
    for (int i = 0; i < 93; ++i) {
        MarketListing copy = model;
        copy.id = QStringLiteral("copy-%1").arg(i);
        state.listings.append(copy);
    }
    const JsonValue first = data("POST", QStringLiteral("/catalogue"), {}, R"({"page":0,"size":50})");
    const JsonValue second = data("POST", QStringLiteral("/catalogue"), {}, R"({"page":1,"size":50})");
    EXPECT_EQ(ids(first).size(), 50);
    EXPECT_EQ(at(first, QStringLiteral("hasMore")), JsonValue(true));
    EXPECT_EQ(ids(second).size(), 50);
    EXPECT_EQ(ids(data("POST", QStringLiteral("/catalogue"), {}, R"({"page":2,"size":50})")).size(), 1);
    EXPECT_EQ(at(second, QStringLiteral("hasMore")), JsonValue(true));
    // Without a size, page 2 is still the last one. Pages count from 0, so the default size has to
    // be at least 34, as 3 x 34 = 102 covers the 101 listings.
    EXPECT_EQ(at(data("POST", QStringLiteral("/catalogue"), {}, R"({"page":2})"), QStringLiteral("hasMore")), JsonValue(false));
    EXPECT_TRUE(at(first, QStringLiteral("items.0.releases.0")).toObject().contains(u"sha256"));
    // The catalogue gives a release's hash but not its contents.
    EXPECT_FALSE(at(first, QStringLiteral("items.0.releases.0")).toObject().contains(u"contents"));
}

TEST_F(MarketplaceEndpointsTest, KeepsCommentsFavouritesFollowsAndProfiles)
{
    EXPECT_EQ(refusal("GET", QStringLiteral("/me")), QStringLiteral("401 UNAUTHORIZED"));
    // A made-up token is answered in the same way as a missing one.
    EXPECT_EQ(refusal("GET", QStringLiteral("/me"), "Bearer forged"), QStringLiteral("401 UNAUTHORIZED"));
    const JsonValue comment = data("POST", QStringLiteral("/models/sample-rsi/comments"), demo, R"({"text":" nice ","parent":null})");
    const QString parent = at(comment, QStringLiteral("id")).toString();
    data("POST", QStringLiteral("/models/sample-rsi/comments"), second, "{\"text\":\"thanks\",\"parent\":\"" + parent.toUtf8() + "\"}");
    // The parent comment exists, but under sample-rsi, so a reply to it under another model is
    // refused.
    EXPECT_EQ(refusal("POST", QStringLiteral("/models/sample-macd/comments"), second, "{\"text\":\"x\",\"parent\":\"" + parent.toUtf8() + "\"}"),
              QStringLiteral("400 INVALID_PARENT"));
    // Text is trimmed before it is checked, so blanks alone count as empty; the first comment's "
    // nice " is stored as "nice" for the same reason.
    EXPECT_EQ(refusal("POST", QStringLiteral("/models/sample-rsi/comments"), second, R"({"text":"   "})"),
              QStringLiteral("400 INVALID_COMMENT"));
    const JsonArray thread = data("GET", QStringLiteral("/models/sample-rsi/comments")).toArray();
    ASSERT_EQ(thread.size(), 2);
    EXPECT_EQ(thread.at(0).toObject().value(u"text"), JsonValue("nice"));
    EXPECT_EQ(thread.at(1).toObject().value(u"parent"), JsonValue(parent));

    EXPECT_EQ(data("POST", QStringLiteral("/models/sample-rsi/favorite"), demo, R"({"enabled":true})"), JsonValue(JsonArray{"sample-rsi"}));
    // Each change answers with the user's whole list, in the order the models were added.
    EXPECT_EQ(data("POST", QStringLiteral("/models/sample-ema/favorite"), demo, R"({"enabled":true})"),
              JsonValue(JsonArray{"sample-rsi", "sample-ema"}));
    EXPECT_EQ(data("POST", QStringLiteral("/models/sample-rsi/favorite"), demo, R"({"enabled":false})"), JsonValue(JsonArray{"sample-ema"}));
    EXPECT_EQ(refusal("POST", QStringLiteral("/models/nope/favorite"), demo, R"({"enabled":true})"), QStringLiteral("404 MODEL_NOT_FOUND"));
    EXPECT_EQ(data("POST", QStringLiteral("/authors/author-lin/follow"), demo, R"({"enabled":true})"), JsonValue(JsonArray{"author-lin"}));
    EXPECT_EQ(refusal("POST", QStringLiteral("/authors/nobody/follow"), demo, R"({"enabled":true})"), QStringLiteral("404 AUTHOR_NOT_FOUND"));
    data("POST", QStringLiteral("/profile"), demo, R"({"name":" Ann ","bio":"quant"})");
    const JsonValue me = data("GET", QStringLiteral("/me"), demo);
    EXPECT_EQ(at(me, QStringLiteral("userId")), JsonValue("100001"));
    EXPECT_EQ(at(me, QStringLiteral("profile.name")), JsonValue("Ann"));
    EXPECT_EQ(at(me, QStringLiteral("favorites")), JsonValue(JsonArray{"sample-ema"}));
    EXPECT_EQ(at(me, QStringLiteral("follows")), JsonValue(JsonArray{"author-lin"}));
    EXPECT_EQ(refusal("GET", QStringLiteral("/nothing-here")), QStringLiteral("404 NOT_FOUND"));
}

TEST_F(MarketplaceEndpointsTest, DraftsCarryRevisionsAndPublishAsReleases)
{
    const QString id = at(data("POST", QStringLiteral("/drafts"), demo, draftBody(QStringLiteral("s1"))), QStringLiteral("id")).toString();
    // A new draft has revision 1, so a save that expects 0 is stale and must not overwrite it.
    EXPECT_EQ(refusal("POST", QStringLiteral("/drafts"), demo, draftBody(QStringLiteral("s1"), ",\"id\":\"" + id.toUtf8() + "\",\"expectedRevision\":0")),
              QStringLiteral("409 REVISION_CONFLICT"));
    // The revision is right but the user is not the owner, and the answer is the one for a draft
    // that does not exist.
    EXPECT_EQ(refusal("POST", QStringLiteral("/drafts"), second, draftBody(QStringLiteral("s1"), ",\"id\":\"" + id.toUtf8() + "\",\"expectedRevision\":1")),
              QStringLiteral("404 DRAFT_NOT_FOUND"));
    // This save expects the current revision and raises it from 1 to 2.
    data("POST", QStringLiteral("/drafts"), demo, draftBody(QStringLiteral("s1"), ",\"id\":\"" + id.toUtf8() + "\",\"expectedRevision\":1"));
    // Submitting names a revision too, so a draft changed since it was last read is not published
    // by mistake.
    EXPECT_EQ(refusal("POST", QStringLiteral("/drafts/") + id + QStringLiteral("/submit"), demo, R"({"revision":1})"),
              QStringLiteral("409 REVISION_CONFLICT"));
    data("POST", QStringLiteral("/drafts/") + id + QStringLiteral("/submit"), demo, R"({"revision":2})");
    const JsonValue me = data("GET", QStringLiteral("/me"), demo);
    const QString model = at(me, QStringLiteral("models.0.id")).toString();
    EXPECT_EQ(at(me, QStringLiteral("models.0.releases.0.version")), JsonValue(1));
    // The draft stays after publishing and points to the model made from it.
    EXPECT_EQ(at(me, QStringLiteral("drafts.0.modelId")), JsonValue(model));
    const JsonValue source = data("GET", QStringLiteral("/drafts/") + id + QStringLiteral("/source"), demo);
    // The hash is the lower-case hex SHA-256 of the contents' UTF-8 bytes, recomputed here from
    // the answer itself.
    EXPECT_EQ(at(source, QStringLiteral("sha256")),
              JsonValue(QString::fromLatin1(QCryptographicHash::hash(at(source, QStringLiteral("contents")).toString().toUtf8(),
                                                                     QCryptographicHash::Sha256).toHex())));
    // A published model is visible to others, so the refusal names ownership, unlike the one for
    // another user's draft.
    EXPECT_EQ(refusal("POST", QStringLiteral("/models/") + model + QStringLiteral("/withdraw"), second), QStringLiteral("403 NOT_OWNER"));
    data("POST", QStringLiteral("/models/") + model + QStringLiteral("/withdraw"), demo);
    // Once withdrawn, the model looks absent to other users, while its owner still sees it with
    // its new status.
    EXPECT_EQ(refusal("GET", QStringLiteral("/models/") + model, second), QStringLiteral("404 MODEL_NOT_FOUND"));
    EXPECT_EQ(at(data("GET", QStringLiteral("/models/") + model, demo), QStringLiteral("status")), JsonValue("WITHDRAWN"));
    data("POST", QStringLiteral("/models/") + model + QStringLiteral("/restore"), demo);
    EXPECT_EQ(at(data("GET", QStringLiteral("/models/") + model, second), QStringLiteral("status")), JsonValue("PUBLISHED"));
}

TEST_F(MarketplaceEndpointsTest, RefusesWhatIsBeyondItsLimits)
{
    // 524288 bytes is 512 KiB, the largest cover accepted. Both covers encode to 699052 base64
    // characters, so only the decoded length can tell the accepted one from the one a byte too
    // long.
    const QByteArray cover = QByteArray(524288, 'c').toBase64();
    const QByteArray overCover = QByteArray(524289, 'c').toBase64();
    // The padding alone is 256 KiB; the object wrapped around it adds 8 characters, which makes
    // 262152.
    const QString pad = QString(262144, QLatin1Char('x'));
    // The replace calls look for the fields text exactly as draftBody writes it. If that text
    // changes, they do nothing and the plain, valid draft is sent. The row with empty fields also
    // has contents that are refused on their own, so its INVALID_FIELDS shows that fields are
    // checked before contents.
    const struct {
        QByteArray body;
        const char *expected; // nullptr: accepted
    } cases[] = {
        {draftBody(QStringLiteral("a")).replace("{\"title\":\"Mine\"}", "{\"title\":\"Mine\",\"coverBase64\":\"" + cover + "\"}"), nullptr},
        {draftBody(QStringLiteral("a")).replace("{\"title\":\"Mine\"}", "{\"title\":\"Mine\",\"coverBase64\":\"" + overCover + "\"}"), "413 COVER_TOO_LARGE"},
        {draftBody(QStringLiteral("a")).replace("{\"title\":\"Mine\"}", "{\"title\":\"Mine\",\"coverBase64\":\"not base64!\"}"), "400 INVALID_COVER"},
        {draftBody(QStringLiteral("a")).replace("{\"title\":\"Mine\"}", "{\"title\":\"Mine\",\"backtest\":{\"p\":\"" + pad.toUtf8() + "\"}}"), "413 BACKTEST_TOO_LARGE"},
        {"{\"sourceId\":\"a\",\"fields\":{\"title\":\"Mine\"},\"contents\":\"" + QByteArray(8388609, 'x') + "\"}", "400 INVALID_CONTENTS"},
        {"{\"sourceId\":\"a\",\"fields\":{\"title\":\"Mine\"},\"contents\":\"{}\"}", "400 INVALID_CONTENTS"},
        {"{\"sourceId\":\"a\",\"fields\":{},\"contents\":\"{}\"}", "400 INVALID_FIELDS"},
        {"[1]", "400 BAD_REQUEST"},
    };
    for (const auto &entry : cases) {
        int status = 0;
        const JsonObject answer = call("POST", QStringLiteral("/drafts"), demo, entry.body, &status);
        const QString got = QString::number(status) + QLatin1Char(' ') + answer.value(u"msg").toString().section(QLatin1Char(':'), 0, 0);
        // An accepted request has no message, so its text is "200 " with the trailing blank. The
        // failure output is cut to 80 bytes because some bodies run to megabytes.
        EXPECT_EQ(got, entry.expected ? QString::fromLatin1(entry.expected) : QStringLiteral("200 ")) << entry.body.left(80).constData();
    }
    int status = 0;
    // One byte over 24 MiB. The body is nothing but blanks, yet the answer is 413 and not a
    // complaint about the JSON.
    call("POST", QStringLiteral("/drafts"), demo, QByteArray((24 << 20) + 1, ' '), &status);
    EXPECT_EQ(status, 413);
}

TEST_F(MarketplaceEndpointsTest, AcquiresOncePerKeyAndCountsConfirmedInstalls)
{
    // The key is chosen by the client and 48 characters long; the much shorter "ABC" below is
    // refused as malformed.
    const QByteArray key = "{\"version\":1,\"idempotencyKey\":\"" + QByteArray(48, 'a') + "\"}";
    const JsonValue receipt = data("POST", QStringLiteral("/models/sample-boll/acquire"), second, key);
    // Repeating the request with the same key returns the first receipt, so a client can retry
    // after a lost answer without acquiring twice.
    EXPECT_EQ(data("POST", QStringLiteral("/models/sample-boll/acquire"), second, key), receipt);
    EXPECT_EQ(at(receipt, QStringLiteral("delivery")), JsonValue("EDITABLE"));
    // A key belongs to the model it was first used for; using it for another model is a conflict.
    EXPECT_EQ(refusal("POST", QStringLiteral("/models/sample-rsi/acquire"), second, key), QStringLiteral("409 IDEMPOTENCY_CONFLICT"));
    EXPECT_EQ(refusal("POST", QStringLiteral("/models/sample-boll/acquire"), second, R"({"version":1,"idempotencyKey":"ABC"})"),
              QStringLiteral("400 INVALID_IDEMPOTENCY_KEY"));
    // A fresh key makes sure that the unknown version is what gets refused, not the reuse of a
    // key.
    EXPECT_EQ(refusal("POST", QStringLiteral("/models/sample-boll/acquire"), second,
                      "{\"version\":9,\"idempotencyKey\":\"" + QByteArray(48, 'b') + "\"}"),
              QStringLiteral("404 RELEASE_NOT_FOUND"));
    const QString id = at(receipt, QStringLiteral("id")).toString();
    // An acquisition is visible only to the user who made it; the other user gets a plain not
    // found.
    EXPECT_EQ(refusal("GET", QStringLiteral("/acquisitions/") + id + QStringLiteral("/package"), demo), QStringLiteral("404 ACQUISITION_NOT_FOUND"));
    const JsonValue package = data("GET", QStringLiteral("/acquisitions/") + id + QStringLiteral("/package"), second);
    // The package holds the same release the receipt promised, matched by hash.
    EXPECT_EQ(at(package, QStringLiteral("release.sha256")), at(receipt, QStringLiteral("sha256")));
    // Read after the acquisition and before the first confirmation, so the difference below comes
    // from confirming alone.
    const qint64 installs = server->state().marketplace->listing(QStringLiteral("sample-boll"))->installs;
    const JsonValue confirmed = data("POST", QStringLiteral("/acquisitions/") + id + QStringLiteral("/confirm"), second,
                                     R"({"localName":"Boll","projectId":"p1"})");
    // A second confirmation, even with other names, succeeds but must not count another install.
    data("POST", QStringLiteral("/acquisitions/") + id + QStringLiteral("/confirm"), second, R"({"localName":"Other","projectId":"p2"})");
    EXPECT_EQ(at(confirmed, QStringLiteral("localName")), JsonValue("Boll"));
    EXPECT_EQ(server->state().marketplace->listing(QStringLiteral("sample-boll"))->installs, installs + 1);
    // The repeated and the refused requests left no further acquisitions behind.
    EXPECT_EQ(at(data("GET", QStringLiteral("/me"), second), QStringLiteral("acquisitions")).toArray().size(), 1);
}

TEST_F(MarketplaceEndpointsTest, DecodesIdsSegmentBySegment)
{
    MarketplaceState &state = *server->state().marketplace;
    MarketListing odd = *state.listing(QStringLiteral("sample-ema"));
    // The id holds a slash, a blank and a non-ASCII letter, each of which has to be encoded in a
    // path.
    odd.id = QStringLiteral("odd/id é");
    state.listings.append(odd);
    // The path must be split at its slashes before it is decoded: %2F then stays inside one
    // segment and becomes part of the id.
    EXPECT_EQ(at(data("GET", QStringLiteral("/models/odd%2Fid%20%C3%A9")), QStringLiteral("id")), JsonValue(odd.id));
    // A plain slash makes two segments, which match no route. The answer is therefore NOT_FOUND
    // and not MODEL_NOT_FOUND.
    EXPECT_EQ(refusal("GET", QStringLiteral("/models/odd/id%20%C3%A9")), QStringLiteral("404 NOT_FOUND"));
}

} // namespace
} // namespace tavrin::test

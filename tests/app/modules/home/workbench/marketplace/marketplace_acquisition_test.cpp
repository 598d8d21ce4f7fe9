#include "marketplace_fixture.h"

#include "app/modules/home/workbench/strategy/generation/strategy_template.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"
#include "backend/endpoints/marketplace/marketplace_endpoints.h"
#include "backend/endpoints/marketplace/marketplace_state.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace tavrin::test {
namespace {

using AcquisitionTest = MarketplaceFixture;

QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

qint64 latestVersion(const JsonObject &listing)
{
    return *StrategyMarketplaceStore::latest(listing).value(u"version").asNumber().toInt64();
}

QStringList idempotencyKeys(const BackendServer &server)
{
    QStringList keys;
    for (const MarketAcquisition &acquisition : server.state().marketplace->acquisitions)
        keys << acquisition.idempotencyKey;
    return keys;
}

TEST_F(AcquisitionTest, EveryDemoListingGivesAVerifiedCopyThatDecodes)
{
    *session = demoSession();
    const auto store = this->store(backendBase());
    runTask(store->refresh());
    const QList<JsonObject> catalogue = store->catalogueListings();
    ASSERT_EQ(catalogue.size(), 8);
    QStringList kinds;
    for (const JsonObject &listing : catalogue) {
        const QString id = listing.value(u"id").toString();
        const JsonObject prepared = runTask(store->prepareAcquisition(id, latestVersion(listing)));
        const QByteArray contents = prepared.value(u"contents").toString().toUtf8();
        EXPECT_EQ(prepared.value(u"sha256"), JsonValue(sha256(contents))) << id.toStdString();
        std::unique_ptr<VisualStrategyDocument> draft = StrategyProjectFile::decode(contents);
        EXPECT_EQ(draft->isPython(), prepared.value(u"kind") == JsonValue("PYTHON")) << id.toStdString();
        draft->dispose();
        EXPECT_FALSE(prepared.contains(u"pendingImport"));
        kinds << prepared.value(u"kind").toString();
    }
    EXPECT_TRUE(kinds.contains(QStringLiteral("PYTHON")) && kinds.contains(QStringLiteral("VISUAL")));

    const JsonObject first = catalogue.first();
    const QString id = first.value(u"id").toString();
    const qint64 installs = store->downloads(id);
    runTask(store->reserveImport(id, latestVersion(first), object({{"storageId", "s"}, {"localName", "Copy"}, {"projectId", "p"}})));
    runTask(store->recordAcquisition(id, latestVersion(first), QStringLiteral("Copy"), QStringLiteral("p")));
    runTask(store->refresh());
    EXPECT_EQ(store->downloads(id), installs + 1);
    ASSERT_EQ(store->acquisitions().size(), 1);
    EXPECT_EQ(store->acquisitions().first().value(u"listingId"), JsonValue(id));
    EXPECT_EQ(store->acquisitions().first().value(u"localName"), JsonValue("Copy"));
    EXPECT_FALSE(store->error());
    const JsonObject pending = at(store->toJson(), QStringLiteral("accounts.100001.pending")).toObject();
    EXPECT_EQ(pending.size(), catalogue.size() - 1);
}

TEST_F(AcquisitionTest, ARetryKeepsItsKeyAndHandsBackTheReservation)
{
    *session = demoSession();
    auto store = this->store(backendBase());
    runTask(store->prepareAcquisition(QStringLiteral("sample-rsi"), 1));
    runTask(store->prepareAcquisition(QStringLiteral("sample-rsi"), 1));
    const QStringList keys = idempotencyKeys(backend);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys.first().size(), 48);
    QStringList sentKeys;
    for (const BackendRequest &request : backend.receivedRequests()) {
        if (request.path.endsWith(QStringLiteral("/acquire")))
            sentKeys << Json::parse(QByteArrayView(request.body)).toObject().value(u"idempotencyKey").toString();
    }
    EXPECT_EQ(sentKeys, QStringList({keys.first(), keys.first()}));

    const JsonObject reservation = object({{"storageId", "rsi"}, {"localName", "RSI"}, {"projectId", "market.sample-rsi.v1"}});
    runTask(store->reserveImport(QStringLiteral("sample-rsi"), 1, reservation));
    EXPECT_THROW(runTask(store->reserveImport(QStringLiteral("sample-rsi"), 9, reservation)), StateError);
    EXPECT_THROW(runTask(store->recordAcquisition(QStringLiteral("other"), 1, QStringLiteral("x"), QStringLiteral("y"))),
                 StateError);
    // A restart: a new store over what was persisted.
    store = this->store(backendBase(), persisted);
    const JsonObject resumed = runTask(store->prepareAcquisition(QStringLiteral("sample-rsi"), 1));
    EXPECT_EQ(resumed.value(u"pendingImport"), JsonValue(reservation));
    EXPECT_EQ(idempotencyKeys(backend), keys);
}

TEST_F(AcquisitionTest, APackageThatDoesNotMatchItsReceiptIsRefused)
{
    std::unique_ptr<VisualStrategyDocument> draft = StrategyTemplate::all().first().instantiate(QStringLiteral("T"));
    const QByteArray contents = StrategyProjectFile::encode(*draft);
    draft->dispose();
    const QString good = sha256(contents);
    // Hashes as announced, but its own integrity digest no longer matches.
    const QByteArray broken = QByteArray(contents).replace("\"T\"", "\"U\"");
    ASSERT_NE(broken, contents);
    const struct {
        const char *version;
        QString receiptSha;
        const char *delivery;
        QByteArray text;
        QString code; // empty: the decoder's FormatException
    } cases[] = {
        {"2", good, "EDITABLE", contents, QStringLiteral("INVALID_PACKAGE")},
        {"1", sha256("other"), "EDITABLE", contents, QStringLiteral("INVALID_PACKAGE")},
        {"1", good, "READ_ONLY", contents, QStringLiteral("INVALID_PACKAGE")},
        {"1", good, "EDITABLE", contents + " ", QStringLiteral("PACKAGE_INTEGRITY")},
        {"1", sha256(broken), "EDITABLE", broken, QString()},
    };
    *session = MarketplaceSession{QStringLiteral("u1"), QStringLiteral("Bearer t")};
    const auto store = this->store(peerBase());
    for (const auto &entry : cases) {
        const JsonObject receipt = object({{"id", "r1"}, {"sha256", entry.receiptSha}, {"delivery", entry.delivery}});
        const JsonObject release = object({{"modelId", "m1"}, {"version", json(entry.version)}, {"sha256", entry.code.isEmpty() ? sha256(broken) : good}});
        peer.enqueue(ScriptedReply::json(200, object({{"code", 0}, {"data", receipt}})));
        peer.enqueue(ScriptedReply::json(
            200, object({{"code", 0}, {"data", object({{"release", release}, {"contents", QString::fromUtf8(entry.text)}})}})));
        const qsizetype before = peer.requests().size();
        try {
            runTask(store->prepareAcquisition(QStringLiteral("m1"), 1));
            ADD_FAILURE() << "accepted " << entry.delivery;
        } catch (const MarketplaceRequestFailure &failure) {
            EXPECT_EQ(failure.code(), entry.code);
        } catch (const FormatException &failure) {
            EXPECT_TRUE(entry.code.isEmpty()) << failure.message().toStdString();
        }
        EXPECT_EQ(peer.requests().size(), before + 2);
        EXPECT_EQ(at(store->toJson(), QStringLiteral("accounts.u1.pending.m1:1.receiptId")), JsonValue("r1"));
    }
}

TEST_F(AcquisitionTest, AnUndeliveredConfirmationWaitsForTheNextReload)
{
    *session = demoSession();
    const auto store = this->store(backendBase());
    // The service is unreachable for confirmations while offline is set.
    bool offline = true;
    const BackendHandler service = *backend.routes().find("POST", MarketplaceEndpoints::prefix() + QStringLiteral("/x"));
    const JsonObject prepared = runTask(store->prepareAcquisition(QStringLiteral("sample-ema"), 1));
    const QString receiptId = at(store->toJson(), QStringLiteral("accounts.100001.pending.sample-ema:1.receiptId")).toString();
    backend.routes().add("POST", MarketplaceEndpoints::prefix() + QStringLiteral("/acquisitions/") + receiptId + QStringLiteral("/confirm"),
                         [&](const BackendRequest &request) {
                             return offline ? BackendResponse::json(object({{"code", 1}, {"msg", "DOWN:x"}}), 503)
                                            : service(request);
                         });
    // An entry whose grant never arrived and one the service does not know.
    JsonObject pending = at(store->toJson(), QStringLiteral("accounts.100001.pending")).toObject();
    pending.insert(QStringLiteral("m0:1"), object({{"key", "k"}, {"confirmation", object({{"localName", "a"}, {"projectId", "b"}})}}));
    pending.insert(QStringLiteral("m9:1"), object({{"key", "k"}, {"receiptId", "gone"}, {"confirmation", object({{"localName", "a"}, {"projectId", "b"}})}}));
    JsonObject state = store->toJson();
    state.insert(QStringLiteral("accounts"), object({{"100001", object({{"pending", pending}, {"draftSources", JsonObject()}})}}));
    const auto resumed = this->store(backendBase(), state);

    runTask(resumed->reserveImport(QStringLiteral("sample-ema"), 1, object({{"storageId", "e"}, {"localName", "EMA"}, {"projectId", "p"}})));
    runTask(resumed->recordAcquisition(QStringLiteral("sample-ema"), 1, QStringLiteral("EMA"), QStringLiteral("p")));
    EXPECT_EQ(resumed->error(), QStringLiteral("副本已保存，获取记录将在网络恢复后同步"));
    EXPECT_TRUE(resumed->acquisitions().isEmpty());
    offline = false;
    runTask(resumed->refresh());
    ASSERT_EQ(resumed->acquisitions().size(), 1);
    EXPECT_EQ(resumed->acquisitions().first().value(u"id"), JsonValue(receiptId));
    // The unknown entry was tried again and set the notice again; the one
    // without a grant was never sent.
    EXPECT_EQ(resumed->error(), QStringLiteral("副本已保存，获取记录将在网络恢复后同步"));
    EXPECT_EQ(at(resumed->toJson(), QStringLiteral("accounts.100001.pending")).toObject().keys(),
              QStringList({QStringLiteral("m0:1"), QStringLiteral("m9:1")}));
    EXPECT_EQ(marketplaceCalls().filter(QStringLiteral("/acquisitions/gone/confirm")).size(), 2);
    EXPECT_TRUE(marketplaceCalls().filter(QStringLiteral("m0")).isEmpty());
    EXPECT_FALSE(prepared.value(u"contents").toString().isEmpty());
}

// A child acquires and is killed at a random step; a second run over the
// same persisted state and copies folder finishes the acquisition. However
// the first run ended: one key, one grant, one local copy, one confirmed
// install.
TEST_F(AcquisitionTest, AKilledAcquisitionResumesWithoutASecondGrantOrCopy)
{
    const QString child = buildPath(QStringLiteral("tests/marketplace-acquire-child"));
    ASSERT_TRUE(QFile::exists(child));
    for (int round = 0; round < 12; ++round) {
        BackendServer server{settingsWithSecondUser()};
        ASSERT_NE(server.listenOnLoopback(), 0);
        QTemporaryDir folder;
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("copies")));
        const DemoUser &user = *server.settings().secondUser;
        const MarketplaceSession signedIn = signIn(server, user.username, user.password, QStringLiteral("100002"));
        const qint64 installs = server.state().marketplace->listing(QStringLiteral("lin-ema-cross"))->installs;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TAVRIN_TEST_MARKETPLACE_USER"), signedIn.userId);
        environment.insert(QStringLiteral("TAVRIN_TEST_MARKETPLACE_AUTHORIZATION"), signedIn.authorization);
        QUrl base = server.origin();
        base.setPath(QStringLiteral("/tavrin-bff-app"));
        const QStringList arguments{base.toString(), folder.filePath(QStringLiteral("store.json")),
                                    folder.filePath(QStringLiteral("copies")), QStringLiteral("lin-ema-cross"),
                                    QStringLiteral("3")};
        const int killAt = QRandomGenerator::global()->bounded(0, 6);
        int steps = 0;
        bool finished = false;
        {
            QProcess first;
            first.setProcessEnvironment(environment);
            first.start(child, arguments);
            ASSERT_TRUE(first.waitForStarted());
            ASSERT_TRUE(waitUntil([&] {
                while (first.canReadLine()) {
                    const QByteArray line = first.readLine();
                    steps += line.startsWith("step") ? 1 : 0;
                    finished = finished || line.startsWith("step 5");
                }
                if (steps >= killAt && first.state() != QProcess::NotRunning)
                    first.kill();
                return first.state() == QProcess::NotRunning;
            }, 60000));
        }
        // An acquisition that went through before the kill is not repeated:
        // a new one would rightly be a second copy.
        if (!finished) {
            QProcess second;
            second.setProcessEnvironment(environment);
            second.start(child, arguments);
            ASSERT_TRUE(waitUntil([&] { return second.state() == QProcess::NotRunning; }, 60000));
            EXPECT_EQ(second.exitCode(), 0) << "round " << round << " killed after step " << steps << ": "
                                            << second.readAllStandardError().constData();
        }

        QStringList grants;
        bool confirmed = true;
        for (const MarketAcquisition &acquisition : server.state().marketplace->acquisitions) {
            grants << acquisition.idempotencyKey;
            confirmed = confirmed && acquisition.confirmed;
        }
        EXPECT_EQ(grants.size(), 1) << "round " << round << " killed after step " << steps;
        EXPECT_TRUE(confirmed);
        EXPECT_EQ(server.state().marketplace->listing(QStringLiteral("lin-ema-cross"))->installs, installs + 1);
        EXPECT_EQ(QDir(folder.filePath(QStringLiteral("copies"))).entryList(QDir::Files).size(), 1)
            << "round " << round << " killed after step " << steps;
    }
}

} // namespace
} // namespace tavrin::test

/*
 * Pins down single values at the edge of the marketplace code: whether a backtest record is
 * accepted, which texts of a listing are translated, and what a factory-made store shows and
 * saves. The first tests call static functions on JSON built in place. The later ones load
 * listings from the fixture's backend, first with a session set directly and then with one derived
 * from a user service in a dependency container. That last group also sets process-wide state, the
 * registered user lookup and the endpoints, before each test and clears it afterwards.
 */
#include "marketplace_fixture.h"

#include "app/config/app_config.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/workbench/marketplace/market_backtest_submission.h"
#include "app/modules/home/workbench/marketplace/marketplace_display.h"
#include "app/modules/home/workbench/marketplace/marketplace_store_factory.h"
#include "app/modules/home/workbench/marketplace/quant_marketplace_model.h"
#include "app/services/account/account_local_scope.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/storage/key_value_store.h"

#include <QTemporaryDir>

#include <algorithm>

namespace tavrin::test {
namespace {

// The model text whose hash goes into the records. Validation hashes the text it is given and
// compares, so record and text must agree to the character.
const QString contents = QStringLiteral("{\"format\":\"project\"}");

// A record that passes, with `equity` points, `fills` fills and its JSON
// text padded to `bytes` when given.
JsonObject backtest(int equity = 10, int fills = 2, qsizetype bytes = 0)
{
    // Equity values are decimal strings while t is a plain number; the accepted record shows that
    // this mix is allowed.
    JsonArray points, trades;
    for (int i = 0; i < equity; ++i)
        points.append(object({{"t", i}, {"v", "100.5"}}));
    for (int i = 0; i < fills; ++i)
        trades.append(object({{"side", "buy"}}));
    // The metrics mix strings with plain numbers such as 101000, and max_drawdown is negative. All
    // of them must pass, because the tests below start from this record and break one thing at a
    // time.
    JsonObject record = object({{"schemaVersion", 1},
                                {"modelSha256", MarketBacktestSubmission::modelHash(contents)},
                                {"datasets", JsonArray{object({{"id", "d"}})}},
                                {"equity", points},
                                {"fills", trades},
                                {"metrics", object({{"initial_equity", "100000.00"}, {"final_equity", 101000},
                                                    {"net_profit", "1000"}, {"total_return", json("0.01")},
                                                    {"max_drawdown", "-2.5"}, {"max_drawdown_ratio", "0.025"},
                                                    {"fees", "12.3456789"}})},
                                {"pad", ""}});
    // The size is measured while pad is still empty, and the remainder is filled with x, which
    // takes one byte and needs no JSON escape. If the record is 900 bytes and 1000 are wanted, 100
    // characters are added and the compact text is exactly 1000 bytes long.
    if (bytes > 0)
        record.insert(QStringLiteral("pad"), QString(bytes - Json::compact(record).size(), QLatin1Char('x')));
    return record;
}

bool passes(const JsonObject &record, const QString &text = contents)
{
    // A rejection carries the same message whichever rule was broken, so the result cannot tell
    // which one it was. A case therefore has to differ from a passing record in one respect. Other
    // exception types are not caught and fail the test.
    try {
        MarketBacktestSubmission::validate(record, text);
        return true;
    } catch (const FormatException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("回测结果无效或与发布模型不一致"));
        return false;
    }
}

TEST(MarketBacktestSubmissionTest, AppliesTheRulesAtTheirEdges)
{
    // The hash is the prefix "sha256:" followed by lowercase hex digits; "abc" is the standard's
    // own test input.
    EXPECT_TRUE(MarketBacktestSubmission::modelHash(QStringLiteral("abc"))
                == QStringLiteral("sha256:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    // Both counts sit at their largest accepted value, 512 points and 200 fills. The next two
    // lines go one over in a single count, so each limit is shown by itself.
    EXPECT_TRUE(passes(backtest(512, 200)));
    EXPECT_FALSE(passes(backtest(513, 200)));
    EXPECT_FALSE(passes(backtest(512, 201)));
    // The missing equity points cause this rejection, not the missing fills: a record without
    // fills passes further down.
    EXPECT_FALSE(passes(backtest(0, 0)));
    // The byte limit is inclusive: a record of exactly maxRecordBytes passes and one more byte
    // fails.
    EXPECT_TRUE(passes(backtest(10, 2, MarketBacktestSubmission::maxRecordBytes)));
    EXPECT_FALSE(passes(backtest(10, 2, MarketBacktestSubmission::maxRecordBytes + 1)));
    // One trailing space leaves the JSON meaning the same but changes the hash, so the record no
    // longer belongs to the text.
    EXPECT_FALSE(passes(backtest(), contents + QStringLiteral(" ")));
    const struct {
        const char *key;
        JsonValue value; // null: removed
    } changes[] = {
        {"schemaVersion", JsonValue(2)},
        {"datasets", JsonArray()},
        {"datasets", JsonValue(QStringLiteral("d"))},
        {"fills", JsonValue()},
        {"metrics", JsonArray()},
    };
    // A null value removes the key, and the fills entry is the one that uses it. The same null
    // test therefore also gives the expected result: removal passes, replacement by a wrong value
    // fails.
    for (const auto &change : changes) {
        JsonObject record = backtest();
        if (change.value.isNull())
            record.remove(QString::fromLatin1(change.key));
        else
            record.insert(QString::fromLatin1(change.key), change.value);
        EXPECT_EQ(passes(record), change.value.isNull()) << change.key; // absent fills count as none
    }
    // Unlike fills, a metric may not be absent. The text "inf" is here because number parsers
    // commonly accept it, so a successful parse alone is not enough; a boolean is not taken as a
    // number either.
    for (const JsonValue &fees : {JsonValue(), JsonValue(QStringLiteral("abc")), JsonValue(QStringLiteral("inf")), JsonValue(true)}) {
        JsonObject record = backtest();
        // toObject gives a separate object, so the changed metrics have to be inserted into the
        // record again before validating.
        JsonObject metrics = record.value(u"metrics").toObject();
        if (fees.isNull())
            metrics.remove(u"fees");
        else
            metrics.insert(QStringLiteral("fees"), fees);
        record.insert(QStringLiteral("metrics"), metrics);
        EXPECT_FALSE(passes(record)) << Json::compact(fees).constData();
    }
}

TEST(MarketplaceDisplayTest, TranslatesOnlyTheBuiltInSamples)
{
    // The same known word appears in several shapes: alone, beside an unknown part, behind a
    // prefix and in a field that is not for translation. The numeric risks value checks a field
    // that is not text.
    const JsonObject fields = object({{"title", "清空"},
                                      {"summary", "清空；未知的文字"},
                                      {"description", "开仓：清空\n平仓：甲乙丙\n清空"},
                                      {"usage", "清空"},
                                      {"risks", 3},
                                      {"asset", "清空"}});
    const JsonObject sample = object({{"authorId", "sample-author"}, {"sourceId", "sample.ema"}});
    const JsonObject shown = marketplaceDisplayFields(sample, fields);
    const QString clear = fullDesktopText(QStringLiteral("清空"));
    // If the active language left the word unchanged, the comparisons below would hold without any
    // translation, so the test stops here.
    ASSERT_NE(clear, QStringLiteral("清空"));
    EXPECT_EQ(shown.value(u"title"), JsonValue(clear));
    // The summary is handled in parts divided by the full-width semicolon: the known part is
    // translated, the unknown one stays, and the separator is kept.
    EXPECT_EQ(shown.value(u"summary"), JsonValue(clear + QStringLiteral("；未知的文字")));
    // A prefixed line is translated again whole, with its rest translated.
    const QString entryLine = fullDesktopText(QStringLiteral("开仓：") + clear);
    ASSERT_NE(entryLine, QStringLiteral("开仓：") + clear);
    // The description is translated line by line and joined again with the same line breaks. The
    // middle line has a known prefix but an unknown rest.
    EXPECT_EQ(shown.value(u"description").toString().toStdString(),
              (entryLine + QLatin1Char('\n') + fullDesktopText(QStringLiteral("平仓：甲乙丙")) + QLatin1Char('\n') + clear).toStdString());
    EXPECT_EQ(shown.value(u"usage"), JsonValue(clear));
    // A number comes back as its text, 3 as "3".
    EXPECT_EQ(shown.value(u"risks"), JsonValue(QStringLiteral("3")));
    // The asset holds the known word too, yet stays as it is because it is not one of the display
    // texts.
    EXPECT_EQ(shown.value(u"asset"), JsonValue(QStringLiteral("清空")));
    // Author and source must both mark a built-in sample; here one of the two is wrong in turn.
    // Such fields come back sharing their data with the input, which is stricter than being equal.
    for (const JsonObject &listing : {object({{"authorId", "sample-author"}, {"sourceId", "mine.ema"}}),
                                      object({{"authorId", "someone"}, {"sourceId", "sample.ema"}})})
        EXPECT_TRUE(marketplaceDisplayFields(listing, fields).isSharedWith(fields));
}

// The range spans the main block of Chinese characters and its Extension A. Full-width punctuation
// such as the semicolon U+FF1B lies above it, so a translated text may keep that without being
// counted as untranslated.
bool hasHan(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF; });
}

using MarketplaceSampleTextTest = MarketplaceFixture;

TEST_F(MarketplaceSampleTextTest, EveryBuiltInSampleTextAndTheDefaultOwnNameHaveTheirTranslation)
{
    *session = demoSession();
    const auto marketplace = store(backendBase());
    // Before any load the signed-in user is known by the default own name.
    EXPECT_EQ(marketplaceAuthorLabel(*marketplace, QStringLiteral("100001")), fullDesktopText(QStringLiteral("我的创作者")));
    EXPECT_FALSE(hasHan(marketplaceAuthorLabel(*marketplace, QStringLiteral("100001"))));
    runTask(marketplace->refresh());
    EXPECT_FALSE(hasHan(marketplaceAuthorLabel(*marketplace, QStringLiteral("sample-author"))));
    // Counts the samples seen, because the loop would otherwise pass on a catalogue that holds
    // none.
    int samples = 0;
    for (const JsonObject &listing : marketplace->catalogueListings()) {
        if (listing.value(u"authorId") != JsonValue("sample-author"))
            continue;
        ++samples;
        const JsonObject fields = StrategyMarketplaceStore::latest(listing).value(u"fields").toObject();
        const JsonObject shown = marketplaceDisplayFields(listing, fields);
        for (const char *key : {"title", "summary", "description", "usage", "risks"}) {
            const QString text = shown.value(QString::fromLatin1(key)).toString();
            // An empty text contains no Chinese characters and would pass the next check, so a
            // missing field has to be caught first.
            EXPECT_FALSE(text.isEmpty()) << key;
            EXPECT_FALSE(hasHan(text)) << key << ": " << text.toStdString();
        }
    }
    EXPECT_GT(samples, 0);
}

class MarketplaceFactoryTest : public MarketplaceFixture {
protected:
    // The base set-up comes first because the backend address is taken from the fixture. The user
    // service is then built on the opened storage, and one object serves both the container and
    // the lookup.
    void SetUp() override
    {
        MarketplaceFixture::SetUp();
        storage = runTask(KeyValueStore::open(folder.filePath(QStringLiteral("store.json"))));
        users = std::make_shared<UserInfoService>(*storage, std::make_shared<MemoryCredentialStore>());
        container.put<UserInfoService>(users);
        // The lookup holds a plain pointer and does not keep the service alive. TearDown has to
        // clear it before the members are destroyed.
        AccountStateReader::setRegisteredLookup([users = users.get()] { return users; });
        AppConfig::resetForTesting();
        AppConfig::Endpoints endpoints;
        endpoints.api = backendBase().toString();
        AppConfig::setProductionEndpoints(endpoints);
    }
    void TearDown() override
    {
        AccountStateReader::setRegisteredLookup({});
        container.reset();
        AppConfig::resetForTesting();
    }
    void signInUser(const MarketplaceSession &signedIn, const QString &tokenType = QStringLiteral("Bearer"))
    {
        // The session holds "type token" in one string, while the service wants them apart.
        // Everything after the first space is the token, so "Bearer t" gives "t"; the type comes
        // from the parameter.
        users->setToken(signedIn.authorization.section(QLatin1Char(' '), 1), tokenType, QStringLiteral("r"), 7200);
        users->updateOne(UserStoreKey::id, signedIn.userId.toLongLong());
    }

    // Members are destroyed from last to first, so the service goes before the storage it refers
    // to, and the storage goes before the folder that holds its file.
    QTemporaryDir folder;
    std::unique_ptr<KeyValueStore> storage;
    std::shared_ptr<UserInfoService> users;
    DependencyContainer container;
};

TEST_F(MarketplaceFactoryTest, TheSessionServesOneSignInOfOneAccount)
{
    DependencyContainer empty;
    // A container without a user service yields an empty session instead of a failure.
    EXPECT_TRUE(marketplaceSessionFunction(empty)().isEmpty());
    users->setToken(QStringLiteral("tok"), QStringLiteral("MAC"), QStringLiteral("r"), 7200);
    users->updateOne(UserStoreKey::id, 42);
    const MarketplaceSessionProvider session = marketplaceSessionFunction(container);
    EXPECT_EQ(session().userId, QStringLiteral("42"));
    EXPECT_EQ(session().authorization, QStringLiteral("MAC tok"));
    // The account is still 42, but the token is new. The earlier function turns empty rather than
    // passing on the new token, so a caller needs a fresh function for each sign-in.
    users->setToken(QStringLiteral("tok2"), QStringLiteral("Bearer"), QStringLiteral("r"), 7200);
    EXPECT_TRUE(session().isEmpty());
    EXPECT_EQ(marketplaceSessionFunction(container)().authorization, QStringLiteral("Bearer tok2"));
}

TEST_F(MarketplaceFactoryTest, AStoreKeepsItsStateUnderTheAccountAndLabelsItsAuthors)
{
    signInUser(demoSession());
    auto store = createMarketplaceStore(container, *storage);
    runTask(store->refresh());
    // After a refresh the user's own label is the store's name for it. The sample author's name
    // goes through translation, while another author's name is shown as written.
    EXPECT_EQ(marketplaceAuthorLabel(*store, QStringLiteral("100001")), store->nameFor(QStringLiteral("100001")));
    EXPECT_EQ(marketplaceAuthorLabel(*store, QStringLiteral("sample-author")), fullDesktopText(QStringLiteral("Tavrin 示例")));
    EXPECT_EQ(marketplaceAuthorLabel(*store, QStringLiteral("author-lin")), QStringLiteral("林舟量化"));
    runTask(store->prepareAcquisition(QStringLiteral("sample-kdj"), 1));
    // The key depends on the current account, and the saved document is divided by account id once
    // more. The pending entry is named by listing and version, "sample-kdj:1", and holds a receipt
    // id.
    const QString key = AccountLocalScope::current().key(RemoteStrategyMarketplaceStore::storageKey);
    EXPECT_EQ(at(storage->read(key).value_or(JsonValue()), QStringLiteral("version")), JsonValue(1));
    EXPECT_TRUE(at(storage->read(key).value_or(JsonValue()), QStringLiteral("accounts.100001.pending.sample-kdj:1.receiptId")).isString());

    const QuantMarketplaceModel card = QuantMarketplaceModel::fromListing(*store, *store->listing(QStringLiteral("mira-python-momentum")));
    EXPECT_EQ(card.type, QStringLiteral("代码模型"));
    EXPECT_EQ(card.title, QStringLiteral("Python Momentum"));
    EXPECT_EQ(card.installs, 12);
    // The card holds the time as milliseconds since 1970 in UTC, here 1708156800000.
    EXPECT_EQ(card.createdAt, QDateTime::fromString(QStringLiteral("2024-02-17T08:00:00.000Z"), Qt::ISODateWithMs).toMSecsSinceEpoch());
    EXPECT_EQ(card.statusColor, MarketplaceColorRole::muted);
    EXPECT_EQ(card.color, MarketplaceColorRole::accent);

    // With a profile name the label is the name as typed; a new token ends
    // the store's session.
    runTask(store->updateProfile(QStringLiteral("Quant Ann"), QStringLiteral("bio")));
    EXPECT_EQ(marketplaceAuthorLabel(*store, QStringLiteral("100001")), QStringLiteral("Quant Ann"));
    users->setToken(QStringLiteral("other"), QStringLiteral("Bearer"), QStringLiteral("r"), 7200);
    EXPECT_EQ(store->currentAuthorId(), QString());
    EXPECT_TRUE(store->listings().isEmpty());
}

} // namespace
} // namespace tavrin::test

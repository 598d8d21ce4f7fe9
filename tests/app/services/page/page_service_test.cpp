/*
 * Scripts the answers to the page service's requests and checks what its getters, the stored
 * stamps and the list of received requests show afterwards. The API lies below a prefix the back
 * end does not serve itself, so a test has to set up the routes it needs before it runs a load.
 * The page is made without being registered, which leaves each load to the test; where the account
 * matters, a user is stored and the global service started first. Table tests keep one page and
 * swap the held answer between rows, so state can carry over from row to row. Dates rest on the
 * virtual clock and, where local time could interfere, on a fixed zone.
 */
#include "app/services/page/page_service_fixture.h"

#include "app/utils/date/time_zone_scope.h"
#include "app/utils/json/json_parser.h"

#include <QDateTime>
#include <QTimeZone>

#include <chrono>
#include <optional>
#include <vector>

namespace tavrin {
namespace {

using test::runTask;

// A zone eight hours east of UTC, without daylight saving: local and UTC
// dates differ between 16:00 and 24:00 UTC.
constexpr char eastOfUtc[] = "Asia/Shanghai";

// Epoch milliseconds of a wall-clock time ("2025-01-02T09:30") in the zone.
qint64 msAt(const char *wallTime, const QTimeZone &zone = QTimeZone(eastOfUtc))
{
    QDateTime time = QDateTime::fromString(QString::fromLatin1(wallTime), Qt::ISODate);
    // Changes the zone but keeps the date and time as read, so "2025-01-02T09:30" in the eastern
    // zone stands for 01:30 UTC.
    time.setTimeZone(zone);
    return time.toMSecsSinceEpoch();
}

qint64 utcMs(const char *isoTime)
{
    return msAt(isoTime, QTimeZone::utc());
}

// One object per market: the given ones, an empty object for the rest.
JsonObject perMarket(const std::vector<std::pair<QString, JsonObject>> &given)
{
    JsonObject markets;
    // Walks the known keys and not the given list, so each market is present in the answer, and a
    // given name that is no known key is dropped silently. If a name is given twice, the later
    // object wins.
    for (QStringView key : MarketDTO<bool>::keys) {
        JsonObject entry;
        for (const auto &[name, value] : given) {
            if (name == key)
                entry = value;
        }
        markets.append(key.toString(), entry);
    }
    return markets;
}

// The names are a plain JSON value so that a test can also pass null. Without styles the
// "marketStyle" key is left out altogether, which is not the same as sending empty styles.
JsonObject makerAnswer(JsonValue marketNames, std::optional<JsonObject> styles = std::nullopt)
{
    JsonObject maker;
    maker.append(QStringLiteral("makerInfo"), JsonObject{{QStringLiteral("shortName"), QStringLiteral("Maker")}});
    maker.append(QStringLiteral("market"), std::move(marketNames));
    if (styles)
        maker.append(QStringLiteral("marketStyle"), *styles);
    return maker;
}

// The text key of a market, for the getters that take a string and for naming the failing row.
QString marketKey(MarketType market)
{
    return value(market).toString();
}

// Passed as the deviceId option, this makes a run report the device; a page made with default
// options has no id and sends no report.
QCoro::Task<QString> identifiedDevice()
{
    co_return QStringLiteral("desk-1");
}

class PageServiceTest : public test::PageServiceFixture {
protected:
    PageServiceTest() : PageServiceFixture(QStringLiteral("/page-test")) {}

    // The user is stored before startGlobal, which signs in whoever it finds in the store. The
    // page comes last and is not registered, so no load has run when this returns.
    void signInAndMakePage(PageService::Options options = {})
    {
        storeUser(QStringLiteral("u-1"));
        startGlobal();
        ASSERT_TRUE(service->signedIn()());
        makePage(std::move(options));
    }

    // The clock moves by steps, so the target instant is turned into its distance from the present
    // reading.
    void moveClockTo(qint64 ms) { clock.advanceBy(std::chrono::milliseconds(ms - clock.nowMs())); }

    // Gives nullopt for a key that was never written, which lets a test tell a missing stamp from
    // an old one.
    std::optional<QString> stored(const QString &key) const { return store->read<QString>(key); }
    static QString launchKey() { return LoginStampSync::launchKey(QStringLiteral("u-1")); }
    static QString deviceKey() { return LoginStampSync::deviceKey(QStringLiteral("u-1")); }
};

struct PageGetter {
    const char *field; // the configuration's key
    QString (PageService::*getter)() const;
};

// The configuration keys do not always match the getter names ("clauseService" is read by
// clauseServicePage). One row covers a getter before the load, after it and after the reset, so a
// new address needs only a row here.
const PageGetter pageGetters[] = {
    {"clauseService", &PageService::clauseServicePage},
    {"clausePrivacy", &PageService::clausePrivacyPage},
    {"pilotUserGuideClause", &PageService::pilotUserGuideClause},
    {"pilotClause", &PageService::pilotClause},
    {"openAccount", &PageService::openAccountPage},
    {"taskListPage", &PageService::taskListPage},
    {"editOpenAccount", &PageService::editOpenAccountPage},
    {"transferPage", &PageService::transferPage},
    {"inviterPage", &PageService::inviterPage},
    {"kycPage", &PageService::kycPage},
};

// The key is part of the address, so a getter that reads the wrong field gives a different text
// and fails.
QString pageUrl(const char *field)
{
    return QStringLiteral("https://pages.test/") + QLatin1String(field);
}

TEST_F(PageServiceTest, GettersAreEmptyBeforeAnyLoadAndTheAccountResetKeepsThePageAddresses)
{
    signInAndMakePage();
    for (const PageGetter &row : pageGetters)
        EXPECT_EQ((page.get()->*row.getter)(), QString()) << row.field;
    EXPECT_EQ(page->marketMenuLen(), 0);
    EXPECT_FALSE(page->hasMarketMaker());
    for (CoinTypeEnum coin : {CoinTypeEnum::usd, CoinTypeEnum::usdt}) {
        // Before any answer even the name of the coin is unknown and a dash stands in for it; once
        // an answer has come without a nickname, the coin's own code is used instead.
        EXPECT_EQ(page->getCoinNickname(coin), QStringLiteral("\u2014"));
        EXPECT_EQ(page->getCoinIconUrl(coin), QString());
    }
    // With no inviter address loaded, the code comes back alone, since the address is a plain
    // prefix to it.
    EXPECT_EQ(page->buildInviterPageUrl(QStringLiteral("AB12")), QStringLiteral("AB12"));

    JsonObject config;
    for (const PageGetter &row : pageGetters)
        config.append(QString::fromLatin1(row.field), pageUrl(row.field));
    serve(QStringLiteral("public/web-config"), success(config));
    serve(QStringLiteral("public/get-maker-info"), success(makerAnswer(JsonArray{QStringLiteral("forex")})));
    serve(QStringLiteral("public/market-status"), success(perMarket({})));
    serve(QStringLiteral("public/get-support-coin"),
          success(JsonObject{{QStringLiteral("usd"), JsonObject{{QStringLiteral("nickname"), QStringLiteral("Dollar")}}}}));
    runTask(page->initPage());
    // Makes sure that the run filled the account's data; otherwise the checks after the reset
    // would pass on a page that never held any.
    ASSERT_TRUE(page->hasMarketMaker());
    ASSERT_EQ(page->getCoinNickname(CoinTypeEnum::usd), QStringLiteral("Dollar"));
    EXPECT_EQ(page->buildInviterPageUrl(QStringLiteral("AB12")), pageUrl("inviterPage") + QStringLiteral("AB12"));
    EXPECT_EQ(page->buildInviterPageUrl(std::nullopt), pageUrl("inviterPage"));

    // Clears the maker, the market states and the coins but leaves the addresses, which are also
    // loaded without a signed-in user.
    page->resetAccountState();
    for (const PageGetter &row : pageGetters)
        EXPECT_EQ((page.get()->*row.getter)(), pageUrl(row.field)) << row.field;
    EXPECT_EQ(page->marketMenuLen(), 0);
    EXPECT_FALSE(page->hasMarketMaker());
    EXPECT_EQ(page->marketStatus()(), nullptr);
    // Crypto is closed here too: it counts as open without a state of its own only after the
    // states have been requested, and the reset takes the page back to before that.
    EXPECT_FALSE(page->checkMarketIsOpen(MarketType::crypto));
    EXPECT_EQ(page->getCoinNickname(CoinTypeEnum::usd), QStringLiteral("\u2014"));
    EXPECT_EQ(page->walletTypes()(), QList<WalletTypeEnum>{WalletTypeEnum::spot});
}

TEST_F(PageServiceTest, MarketMenuListsTheEnabledMarketsInTheFixedOrder)
{
    struct Case {
        JsonValue names;
        QStringList menu;
    };
    // The answer's order does not matter, and names are trimmed and compared without case: "etf",
    // "crypto", " Stock " give stock, crypto, etf. The unknown "bonds" is dropped, the doubled
    // "forex" is listed once, and null in place of the list gives an empty menu.
    const Case cases[] = {
        {JsonArray{QStringLiteral("etf"), QStringLiteral("crypto"), QStringLiteral(" Stock ")},
         {QStringLiteral("stock"), QStringLiteral("crypto"), QStringLiteral("etf")}},
        {JsonArray{QStringLiteral("Indices"), QStringLiteral("bonds"), QStringLiteral("forex"), QStringLiteral("forex")},
         {QStringLiteral("forex"), QStringLiteral("indices")}},
        {JsonValue(), {}},
    };
    makePage();
    // The route reads the held answer at each request, so the rows can replace it without adding
    // the route again. This first value is never sent.
    const auto answer = serve(QStringLiteral("public/get-maker-info"), success(JsonObject()));
    for (const Case &row : cases) {
        SCOPED_TRACE(row.menu.join(u',').toStdString());
        *answer = success(makerAnswer(row.names));
        runTask(page->syncMarketMakerInfo());
        EXPECT_EQ(page->marketMenu()(), row.menu);
        EXPECT_EQ(page->marketMenuLen(), row.menu.size());
        EXPECT_EQ(page->brokerMarkets().marketTypes(), row.menu);
    }
}

TEST_F(PageServiceTest, AFailedMakerRequestReachesTheCaller)
{
    makePage();
    serve(QStringLiteral("public/get-maker-info"), serverError());
    // This load passes its failure on, unlike those of the market states and the coins, which fall
    // back and return normally. A direct caller has to be ready for the exception.
    EXPECT_ANY_THROW(runTask(page->syncMarketMakerInfo()));
    EXPECT_EQ(page->makerInfo()(), nullptr);
}

TEST_F(PageServiceTest, OpenFlagsFollowTheStatesAndWithoutAnAnswerOnlyCryptoIsOpen)
{
    // The two flags belong to the same page: first after a good answer, then after a failed
    // request that follows it.
    struct Case {
        MarketType market;
        bool openAfterAnswer;
        bool openAfterFailure;
    };
    // Only stock and forex get a status; the other markets answer with an empty object or not at
    // all. Crypto is open even so, while spot, etf, fund and indices count as closed. After the
    // failure stock goes from open to closed, so an old state is not trusted as an open flag.
    const Case cases[] = {
        {MarketType::forex, false, false}, {MarketType::spot, false, false},  {MarketType::crypto, true, true},
        {MarketType::stock, true, false},  {MarketType::etf, false, false},   {MarketType::fund, false, false},
        {MarketType::indices, false, false}, {MarketType::stockDepth, false, false},
    };
    makePage();
    const auto answer = serve(QStringLiteral("public/market-status"),
                              success(perMarket({{QStringLiteral("stock"), {{QStringLiteral("status"), true}}},
                                                 {QStringLiteral("forex"), {{QStringLiteral("status"), false}}}})));
    runTask(page->getMarketIsOpen());
    const PageService::MarketStatus answered = page->marketStatus()();
    ASSERT_NE(answered, nullptr);
    for (const Case &row : cases) {
        const QString key = marketKey(row.market);
        EXPECT_EQ(page->checkMarketIsOpen(row.market), row.openAfterAnswer) << key.toStdString();
        EXPECT_EQ(page->checkMarketIsOpenStr(key), row.openAfterAnswer) << key.toStdString();
    }

    *answer = serverError();
    runTask(page->getMarketIsOpen());
    // The failed request leaves the last answer in place, although the open flags no longer follow
    // it. Code that needs to know whether a market is open must ask the flags, not this object.
    EXPECT_EQ(page->marketStatus()(), answered);
    for (const Case &row : cases)
        EXPECT_EQ(page->checkMarketIsOpen(row.market), row.openAfterFailure) << marketKey(row.market).toStdString();
}

TEST_F(PageServiceTest, ClosedNoticeGivesThePeriodInLocalTimeAndTheEndsYearOnlyWhenItDiffers)
{
    const test::TimeZoneScope zone(eastOfUtc);
    // A null argument leaves its field out, so the rows can tell a missing status from false and a
    // missing end of the period from a given one.
    const auto closed = [](std::optional<bool> status, const char *start, const char *end) {
        JsonObject entry;
        if (status)
            entry.append(QStringLiteral("status"), *status);
        if (start)
            entry.append(QStringLiteral("gmtStart"), msAt(start));
        if (end)
            entry.append(QStringLiteral("gmtEnd"), msAt(end));
        return entry;
    };
    struct Case {
        MarketType market;
        JsonObject entry;
        QString notice;
    };
    // The first period runs from 2024 into 2025, so its end carries the year. A notice needs a
    // status of false and both times: the stock row is open, and the etf, fund and indices rows
    // lack the end, the status and the start in turn, so they give an empty text.
    const std::vector<Case> cases = {
        {MarketType::forex, closed(false, "2024-12-31T22:00", "2025-01-02T09:30"),
         QStringLiteral("Closed: 2024-12-31 22:00 ～ 2025-01-02 09:30")},
        // Still 2024 in UTC: the year is compared in local time.
        {MarketType::spot, closed(false, "2025-01-01T01:00", "2025-01-02T09:30"),
         QStringLiteral("Closed: 2025-01-01 01:00 ～ 01-02 09:30")},
        {MarketType::stock, closed(true, "2025-01-01T01:00", "2025-01-02T09:30"), QString()},
        {MarketType::etf, closed(false, "2025-01-01T01:00", nullptr), QString()},
        {MarketType::fund, closed(std::nullopt, "2025-01-01T01:00", "2025-01-02T09:30"), QString()},
        {MarketType::indices, closed(false, nullptr, "2025-01-02T09:30"), QString()},
    };
    // The expected notices are in English, and the global service started here is given en-US as
    // its preferred locale.
    signInAndMakePage();
    EXPECT_EQ(page->getMarketIsOpenNotice(MarketType::forex), QString());

    std::vector<std::pair<QString, JsonObject>> entries;
    for (const Case &row : cases)
        entries.emplace_back(marketKey(row.market), row.entry);
    serve(QStringLiteral("public/market-status"), success(perMarket(entries)));
    runTask(page->getMarketIsOpen());
    for (const Case &row : cases) {
        const QString key = marketKey(row.market);
        EXPECT_EQ(page->getMarketIsOpenNotice(row.market), row.notice) << key.toStdString();
        EXPECT_EQ(page->getMarketIsOpenNoticeStr(key), row.notice) << key.toStdString();
    }
    // The depth variant does not borrow the notice of forex, though forex itself is closed at this
    // point.
    EXPECT_EQ(page->getMarketIsOpenNotice(MarketType::forexDepth), QString());
    // The key has to match exactly: "Forex" finds nothing, whereas the names in the maker's market
    // list are matched without regard to case.
    EXPECT_EQ(page->getMarketIsOpenNoticeStr(QStringLiteral("Forex")), QString());
}

TEST_F(PageServiceTest, DisplayStylesExistForThePlainMarketsOnly)
{
    struct Case {
        MarketType market;
        bool depth, kline, v1, v2, v3;
    };
    // The styles of forex do not reach forexDepth, which stays false throughout. Fund gives only a
    // list style, so its missing chart and depth flags read as false, and crypto's empty object
    // turns every flag off. At most one list style holds for a market.
    const Case cases[] = {
        {MarketType::forex, true, true, false, true, false},
        {MarketType::forexDepth, false, false, false, false, false},
        {MarketType::spot, false, false, true, false, false},
        {MarketType::fund, false, false, false, false, true},
        {MarketType::crypto, false, false, false, false, false},
        {MarketType::cryptoKline, false, false, false, false, false},
    };
    makePage();
    // Asked before any maker answer, a style check gives false instead of failing.
    EXPECT_FALSE(page->checkMarketHasDepth(MarketType::forex));
    const JsonObject styles = perMarket({
        {QStringLiteral("forex"),
         {{QStringLiteral("klineStyle"), true}, {QStringLiteral("listStyle"), QStringLiteral("v2")}, {QStringLiteral("depthStyle"), true}}},
        {QStringLiteral("spot"),
         {{QStringLiteral("klineStyle"), false}, {QStringLiteral("listStyle"), QStringLiteral("v1")}, {QStringLiteral("depthStyle"), false}}},
        {QStringLiteral("fund"), {{QStringLiteral("listStyle"), QStringLiteral("v3")}}},
    });
    // Only forex is enabled here, yet spot and fund are expected to show their styles: the style
    // checks do not depend on the market menu.
    serve(QStringLiteral("public/get-maker-info"), success(makerAnswer(JsonArray{QStringLiteral("forex")}, styles)));
    runTask(page->syncMarketMakerInfo());
    for (const Case &row : cases) {
        SCOPED_TRACE(marketKey(row.market).toStdString());
        EXPECT_EQ(page->checkMarketHasDepth(row.market), row.depth);
        EXPECT_EQ(page->checkMarketHasKline(row.market), row.kline);
        EXPECT_EQ(page->checkMarketListStyleV1(row.market), row.v1);
        EXPECT_EQ(page->checkMarketListStyleV2(row.market), row.v2);
        EXPECT_EQ(page->checkMarketListStyleV3(row.market), row.v3);
    }
}

TEST_F(PageServiceTest, CoinsGiveTrimmedNamesAndIconsAndKeepThemWhenTheRequestFails)
{
    makePage();
    // The two coins cover clean-up and fallback: for usd the blanks and the line break around the
    // texts have to go, while usdt has no nickname and a number where the icon's address belongs.
    const auto answer = serve(
        QStringLiteral("public/get-support-coin"),
        success(JsonObject{{QStringLiteral("usd"),
                            JsonObject{{QStringLiteral("status"), true},
                                       {QStringLiteral("nickname"), QStringLiteral(" US Dollar ")},
                                       {QStringLiteral("icon"), QStringLiteral("  https://coins.test/usd.png \n")}}},
                           {QStringLiteral("usdt"), JsonObject{{QStringLiteral("status"), false}, {QStringLiteral("icon"), 7}}}}));
    runTask(page->getSupportUSD());
    EXPECT_TRUE(page->supportUSD());
    EXPECT_FALSE(page->supportUSDT());
    EXPECT_EQ(page->getCoinNickname(CoinTypeEnum::usd), QStringLiteral("US Dollar"));
    // An answer without a nickname gives the coin's code, and the icon that is no string gives an
    // empty address, without spoiling the fields of the other coin.
    EXPECT_EQ(page->getCoinNickname(CoinTypeEnum::usdt), QStringLiteral("USDT"));
    EXPECT_EQ(page->getCoinIconUrl(CoinTypeEnum::usd), QStringLiteral("https://coins.test/usd.png"));
    EXPECT_EQ(page->getCoinIconUrl(CoinTypeEnum::usdt), QString());

    *answer = serverError();
    runTask(page->getSupportUSD());
    // A failed request withdraws the support of both coins but keeps the names already known, so a
    // label on screen does not fall back to a dash.
    EXPECT_FALSE(page->supportUSD());
    EXPECT_FALSE(page->supportUSDT());
    EXPECT_EQ(page->getCoinNickname(CoinTypeEnum::usd), QStringLiteral("US Dollar"));
}

TEST_F(PageServiceTest, WithoutASignedInUserInitLoadsOnlyTheWebPageAddresses)
{
    serve(QStringLiteral("public/web-config"), success(JsonObject{{QStringLiteral("kycPage"), QStringLiteral("https://k")}}));
    // The account's routes would answer if they were asked, so their absence from the request list
    // comes from the page's own decision and not from a failure.
    serve(QStringLiteral("public/get-maker-info"), success(makerAnswer(JsonArray{QStringLiteral("forex")})));
    serve(QStringLiteral("public/market-status"), success(perMarket({})));
    serve(QStringLiteral("public/get-support-coin"), success(JsonObject()));
    makePage();
    // The same page runs twice, first with no global service at all and then with one that has
    // nobody signed in. Both must count as signed out.
    for (const bool withGlobalService : {false, true}) {
        SCOPED_TRACE(withGlobalService);
        if (withGlobalService) {
            startGlobal();
            ASSERT_FALSE(service->signedIn()());
        }
        // The second round would otherwise still see the first round's request and find two paths.
        backend.clearReceivedRequests();
        runTask(page->initPage());
        EXPECT_EQ(receivedPaths(), QStringList{QStringLiteral("public/web-config")});
        EXPECT_EQ(page->kycPage(), QStringLiteral("https://k"));
        EXPECT_EQ(page->makerInfo()(), nullptr);
    }
}

TEST_F(PageServiceTest, AFailedMakerRequestEndsTheRunBeforeTheMarketStatesAndCoins)
{
    signInAndMakePage();
    serve(QStringLiteral("public/web-config"), success(JsonObject()));
    serve(QStringLiteral("public/get-maker-info"), serverError());
    // Reports crypto as open, so that the check below would notice if the run went on to the
    // market states after all.
    serve(QStringLiteral("public/market-status"),
          success(perMarket({{QStringLiteral("crypto"), {{QStringLiteral("status"), true}}}})));
    serve(QStringLiteral("public/get-support-coin"), success(JsonObject()));
    // The run keeps the maker's failure to itself and ends normally, though syncMarketMakerInfo
    // throws when called directly.
    runTask(page->initPage());
    EXPECT_EQ(receivedPaths(), (QStringList{QStringLiteral("public/web-config"), QStringLiteral("public/get-maker-info")}));
    EXPECT_NE(page->webPageConfig()(), nullptr);
    // Even crypto is closed: its default of open is set by a states request, answered or failed,
    // and this run sent none.
    for (QStringView key : MarketDTO<bool>::keys)
        EXPECT_FALSE(page->checkMarketIsOpenStr(key.toString())) << key.toString().toStdString();
    EXPECT_EQ(page->coinSupportFlags()(), nullptr);
    // The stamps come after the loads: that run never reached them.
    EXPECT_EQ(stored(launchKey()), std::nullopt);
}

TEST_F(PageServiceTest, ASignOutDuringTheRunEndsItBeforeItsNextRequest)
{
    signInAndMakePage();
    serve(QStringLiteral("public/web-config"), success(JsonObject()));
    serve(QStringLiteral("public/get-maker-info"), success(makerAnswer(JsonArray{QStringLiteral("forex")})));
    // The user signs out while the market states are on their way: that
    // step falls back quietly, and the coins must not be asked without
    // the account's token.
    const BackendResponse states = success(perMarket({}));
    // Adds the route directly, because serve can only return a held answer and this one has to act
    // as well.
    backend.routes().add("POST", operationsPath() + QStringLiteral("public/market-status"),
                         [this, states](const BackendRequest &) {
                             // The sign-out happens before the answer leaves the server, so the
                             // page is already signed out when it gets the states and must notice
                             // that before asking for the coins.
                             service->setSignedIn(false);
                             return states;
                         });
    serve(QStringLiteral("public/get-support-coin"), success(JsonObject()));
    runTask(page->initPage());
    EXPECT_EQ(receivedPaths(), (QStringList{QStringLiteral("public/web-config"), QStringLiteral("public/get-maker-info"),
                                            QStringLiteral("public/market-status")}));
    // The stamps belong to an account too, so a run cut short by the sign-out leaves none behind.
    EXPECT_EQ(stored(launchKey()), std::nullopt);
}

TEST_F(PageServiceTest, EveryRunStampsTheUtcDateAndADeviceWithoutIdIsNeverReported)
{
    const test::TimeZoneScope zone(eastOfUtc);
    moveClockTo(utcMs("2025-03-01T20:00")); // 04:00 on 2 March locally
    signInAndMakePage();
    // A report would be accepted if one were sent, so the missing device stamp below shows that
    // none was tried.
    serve(QStringLiteral("public/set-device-info"), success(JsonObject()));
    runTask(page->syncLoginStatus());
    EXPECT_EQ(stored(launchKey()), QStringLiteral("2025-03-01"));

    // One day on, it is 04:00 on 3 March locally. The launch stamp must move to 2 March, which
    // shows that a later run overwrites the earlier date and still counts in UTC.
    moveClockTo(utcMs("2025-03-02T20:00"));
    runTask(page->syncLoginStatus());
    EXPECT_EQ(stored(launchKey()), QStringLiteral("2025-03-02"));
    EXPECT_EQ(stored(deviceKey()), std::nullopt);
    EXPECT_EQ(receivedPaths(), QStringList());
    EXPECT_FALSE(page->syncingLoginStatus());

    // Signed out, nobody is stamped.
    service->setSignedIn(false);
    moveClockTo(utcMs("2025-03-03T20:00"));
    runTask(page->syncLoginStatus());
    EXPECT_EQ(stored(launchKey()), QStringLiteral("2025-03-02"));
}

TEST_F(PageServiceTest, AnAcceptedDeviceReportStampsBothKeysWithTheServersDay)
{
    const test::TimeZoneScope zone(eastOfUtc);
    moveClockTo(utcMs("2025-03-01T20:00"));
    const QString today = QStringLiteral("2025-03-01");
    // reportedBefore is what the device key holds before the run, reports says whether a request
    // must go out, and launch and device are the stamps expected after it.
    struct Case {
        const char *name;
        BackendResponse answer;
        std::optional<QString> reportedBefore;
        bool reports;
        QString launch;
        std::optional<QString> device;
    };
    // The launch stamp is set to today in any case, and an accepted report that names a day then
    // replaces it: 23:30 UTC on 27 February puts 2025-02-27 under both keys. Without a day in the
    // answer today stands for both. A refusal or a server error leaves the device key empty, so
    // that a later run can report again. A device stamp of today suppresses the request; one of
    // 2025-02-28 does not.
    const std::vector<Case> cases = {
        // 07:30 on 28 February locally: the day is taken in UTC.
        {"server's day", success(JsonObject{{QStringLiteral("gmtStat"), utcMs("2025-02-27T23:30")}}), std::nullopt,
         true, QStringLiteral("2025-02-27"), QStringLiteral("2025-02-27")},
        {"no day in the answer", success(JsonObject()), std::nullopt, true, today, today},
        {"refused", BackendResponse::json(JsonObject{{QStringLiteral("code"), 1001}, {QStringLiteral("msg"), QStringLiteral("no")}}),
         std::nullopt, true, today, std::nullopt},
        {"server error", serverError(), std::nullopt, true, today, std::nullopt},
        {"reported earlier today", success(JsonObject()), today, false, today, today},
        {"reported on another day", success(JsonObject()), QStringLiteral("2025-02-28"), true, today, today},
    };
    signInAndMakePage({.deviceId = identifiedDevice});
    const auto answer = serve(QStringLiteral("public/set-device-info"), success(JsonObject()));
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // Each row has to start from its own stamps. The second row, for one, leaves today's date
        // under the device key, which would keep the third from reporting at all.
        runTask(store->remove(launchKey()));
        if (row.reportedBefore)
            runTask(store->write(deviceKey(), *row.reportedBefore));
        else
            runTask(store->remove(deviceKey()));
        *answer = row.answer;
        backend.clearReceivedRequests();

        runTask(page->syncLoginStatus());
        EXPECT_EQ(stored(launchKey()), row.launch);
        EXPECT_EQ(stored(deviceKey()), row.device);
        EXPECT_FALSE(page->syncingLoginStatus());
        // Stops the test on a wrong count, because the body check below takes the last request and
        // there must be one.
        ASSERT_EQ(receivedPaths().size(), row.reports ? 1 : 0);
        if (row.reports) {
            const JsonValue body = Json::parse(QByteArrayView(backend.receivedRequests().constLast().body));
            EXPECT_EQ(test::at(body, QStringLiteral("deviceId")), JsonValue(QStringLiteral("desk-1")));
        }
    }
}

TEST_F(PageServiceTest, ARunWhileAnotherWaitsForTheDeviceWritesNothing)
{
    moveClockTo(utcMs("2025-03-01T23:00"));
    // Looking up the device takes two hours of virtual time, which holds the first run open from
    // 23:00 until 01:00 on the next day.
    signInAndMakePage({.deviceId = []() -> QCoro::Task<QString> {
        co_await Clock::current().delay(std::chrono::hours(2));
        co_return QStringLiteral("desk-1");
    }});
    serve(QStringLiteral("public/set-device-info"), success(JsonObject()));

    // The task runs at once up to its first wait, so the launch stamp is written and the flag set
    // before this call returns.
    QCoro::Task<void> first = page->syncLoginStatus();
    EXPECT_TRUE(page->syncingLoginStatus());
    clock.advanceBy(std::chrono::hours(1)); // the next day
    QCoro::Task<void> second = page->syncLoginStatus();
    EXPECT_TRUE(second.isReady()); // it ended at once, without waiting for the device
    // The second run began on 2 March, so the date of 1 March shows that it left the launch stamp
    // alone.
    EXPECT_EQ(stored(launchKey()), QStringLiteral("2025-03-01"));

    // The first run's device is there; its report goes out in real time
    // (the clock must stand still, or the request would time out).
    clock.advanceBy(std::chrono::hours(1));
    runTask(std::move(first));
    EXPECT_FALSE(page->syncingLoginStatus());
    EXPECT_EQ(receivedPaths(), QStringList{QStringLiteral("public/set-device-info")});
    // The clock stands at 01:00 on 2 March by now, but the run keeps the day on which it began, so
    // both stamps of one run agree.
    EXPECT_EQ(stored(deviceKey()), QStringLiteral("2025-03-01"));
}

} // namespace
} // namespace tavrin

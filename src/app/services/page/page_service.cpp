#include "app/services/page/page_service.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/models/market/market_dto_bool_ext.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/services/global/global_service.h"
#include "app/services/page/closed_market_notice.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/log/log.h"
#include "app/utils/storage/key_value_store.h"

#include <algorithm>
#include <exception>

namespace tavrin {

namespace {

// The global service while it has a user signed in; none while signed
// out or without a global service.
std::shared_ptr<GlobalService> signedInGlobal()
{
    auto global = DependencyContainer::instance().tryFind<GlobalService>();
    return global && global->signedIn()() ? global : nullptr;
}

void logFailure(const QString &what, const std::exception &error)
{
    Log::d(QStringLiteral("PageService: %1 failed: %2").arg(what, QString::fromUtf8(error.what())));
}

// The answer's data of a request made in silence; nothing when it failed.
template <typename Data, typename Call>
QCoro::Task<std::shared_ptr<const Data>> answerOrNothing(Call call, QString what)
{
    try {
        auto request = HttpUtil::runWithSilentErrors(std::move(call));
        ApiBaseResponseModel<Data> answer = co_await std::move(request);
        co_return std::make_shared<const Data>(std::move(answer.data));
    } catch (const std::exception &error) {
        logFailure(what, error);
    }
    co_return std::shared_ptr<const Data>();
}

// Takes the answer's data and the flags read from it. Without an answer
// the data stays as it was and the flags are read from nothing.
template <typename Data, typename Flags, typename Call>
QCoro::Task<void> takeWithFlags(AliveToken::Watch alive, Call call, QString what,
                                Observable<std::shared_ptr<const Data>> &data,
                                Observable<std::shared_ptr<const Flags>> &flags, Flags (*flagsOf)(const Data *))
{
    auto request = answerOrNothing<Data>(std::move(call), std::move(what));
    const std::shared_ptr<const Data> taken = co_await std::move(request);
    if (alive.expired())
        co_return;
    if (taken)
        data = taken;
    flags = std::make_shared<const Flags>(flagsOf(taken.get()));
}

// The enabled markets by their place in the menu order; a key outside it
// goes last.
QStringList marketMenuOf(const MakerInfoDTO &info)
{
    QStringList menu = BrokerMarketAccess(info.market).marketTypes();
    const auto rank = [](const QString &key) {
        const qsizetype at = PageService::marketOrder().indexOf(key);
        return at < 0 ? qsizetype(999) : at;
    };
    std::stable_sort(menu.begin(), menu.end(),
                     [&rank](const QString &a, const QString &b) { return rank(a) < rank(b); });
    return menu;
}

// Each market's reported state; a market that says nothing counts as
// closed, except crypto, which trades around the clock. Without an answer
// at all only crypto is open.
MarketDTO<bool> openFlagsOf(const MarketDTO<MarketStatusVO> *status)
{
    MarketDTO<bool> flags;
    for (std::size_t i = 0; i < MarketDTO<bool>::keys.size(); ++i) {
        const bool openWhenUnknown = MarketDTO<bool>::keys[i] == u"crypto";
        flags.*MarketDTO<bool>::entries[i] =
            status ? (status->*MarketDTO<MarketStatusVO>::entries[i]).status.value_or(openWhenUnknown)
                   : openWhenUnknown;
    }
    return flags;
}

CoinDTO<bool> coinFlagsOf(const CoinDTO<SupportCoinDTO> *coins)
{
    if (!coins)
        return CoinDTO<bool>{false, false};
    return CoinDTO<bool>{coins->usd.status.value_or(false), coins->usdt.status.value_or(false)};
}

} // namespace

PageService::PageService() : PageService(Options{}) {}

PageService::PageService(Options options)
    : api_(DependencyContainer::instance().find<ApiProvider>()),
      stamps_(api_, KeyValueStore::defaultContainer(), std::move(options.deviceId))
{
}

PageService::~PageService() = default;

const QStringList &PageService::marketOrder()
{
    static const QStringList order{QStringLiteral("stock"), QStringLiteral("forex"),   QStringLiteral("spot"),
                                   QStringLiteral("crypto"), QStringLiteral("indices"), QStringLiteral("fund"),
                                   QStringLiteral("etf")};
    return order;
}

// ---- life cycle -------------------------------------------------------------

void PageService::onInit()
{
    lifecycleWatch_ = AppLifecycle::subscribe(*this);
    startDetached(loadWebPageConfig(), QStringLiteral("loading the web page addresses"));
}

void PageService::onClose()
{
    lifecycleWatch_.cancel();
}

void PageService::didChangeAppLifecycleState(AppLifecycleState state)
{
    if (state == AppLifecycleState::resumed)
        startDetached(initPage(), QStringLiteral("loading the page data"));
}

// ---- loading ----------------------------------------------------------------

QCoro::Task<void> PageService::initPage()
{
    const AliveToken::Watch alive = alive_.watch();
    co_await loadWebPageConfig();
    if (alive.expired() || !signedInGlobal())
        co_return;
    // A sign-out during the run ends it too: a later step would go out
    // without the account's token and be refused as a session end.
    try {
        co_await syncMarketMakerInfo();
        if (alive.expired() || !signedInGlobal())
            co_return;
        co_await getMarketIsOpen();
        if (alive.expired() || !signedInGlobal())
            co_return;
        co_await getSupportUSD();
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("loading the page data"), error);
        co_return;
    }
    if (!alive.expired())
        startDetached(syncLoginStatus(), QStringLiteral("the daily sign-in stamps"));
}

QCoro::Task<void> PageService::loadWebPageConfig()
{
    const AliveToken::Watch alive = alive_.watch();
    const std::shared_ptr<ApiProvider> api = api_;
    auto request = answerOrNothing<WebPageConfigDTO>([api] { return api->publicGetWebConfig(); },
                                                     QStringLiteral("loading the web page addresses"));
    WebPageConfig taken = co_await std::move(request);
    if (taken && !alive.expired())
        webPageConfig_ = std::move(taken);
}

QCoro::Task<void> PageService::syncMarketMakerInfo()
{
    const AliveToken::Watch alive = alive_.watch();
    const std::shared_ptr<ApiProvider> api = api_;
    auto request = HttpUtil::runWithSilentErrors([api] { return api->publicGetMakerInfo(); });
    ApiBaseResponseModel<MakerInfoDTO> answer = co_await std::move(request);
    if (alive.expired())
        co_return;
    auto info = std::make_shared<const MakerInfoDTO>(std::move(answer.data));
    makerInfo_ = info;
    marketMenu_ = marketMenuOf(*info);
}

QCoro::Task<void> PageService::getMarketIsOpen()
{
    const std::shared_ptr<ApiProvider> api = api_;
    auto load = takeWithFlags(alive_.watch(), [api] { return api->publicGetMarketStatus(); },
                              QStringLiteral("loading the market states"), marketStatus_, marketOpenFlags_, &openFlagsOf);
    co_await std::move(load);
}

QCoro::Task<void> PageService::getSupportUSD()
{
    auto load = takeWithFlags(alive_.watch(), api_->boundPublicGetSupportCoin(), QStringLiteral("loading the supported coins"),
                              supportCoins_, coinSupportFlags_, &coinFlagsOf);
    co_await std::move(load);
}

QCoro::Task<void> PageService::syncLoginStatus()
{
    std::optional<QString> userId;
    if (const std::shared_ptr<GlobalService> global = signedInGlobal())
        userId = global->userId();
    QCoro::Task<void> run = stamps_.run(std::move(userId));
    co_await std::move(run);
}

void PageService::resetAccountState()
{
    makerInfo_ = nullptr;
    marketMenu_ = QStringList();
    marketOpenFlags_ = nullptr;
    marketStatus_ = nullptr;
    coinSupportFlags_ = nullptr;
    supportCoins_ = nullptr;
}

// ---- getters and checks -----------------------------------------------------

BrokerMarketAccess PageService::brokerMarkets() const
{
    return BrokerMarketAccess(marketMenu_());
}

int PageService::marketMenuLen() const
{
    return int(marketMenu_().size());
}

bool PageService::hasMarketMaker() const
{
    return makerInfo_() && makerInfo_()->makerInfo.has_value();
}

bool PageService::checkMarketIsOpen(MarketType type) const
{
    return marketOpenFlags_() && byType(*marketOpenFlags_(), type).value_or(false);
}

bool PageService::checkMarketIsOpenStr(const QString &marketKey) const
{
    return marketOpenFlags_() && byTypeStr(*marketOpenFlags_(), marketKey).value_or(false);
}

QString PageService::getMarketIsOpenNotice(MarketType type) const
{
    return marketStatus_() ? closedMarketNotice(byType(*marketStatus_(), type)) : QString();
}

QString PageService::getMarketIsOpenNoticeStr(const QString &marketKey) const
{
    return marketStatus_() ? closedMarketNotice(byTypeStr(*marketStatus_(), marketKey)) : QString();
}

std::optional<MarketStyleDTO> PageService::marketStyle(MarketType type) const
{
    if (!makerInfo_() || !makerInfo_()->marketStyle)
        return std::nullopt;
    return byType(*makerInfo_()->marketStyle, type);
}

bool PageService::checkMarketHasDepth(MarketType type) const
{
    const std::optional<MarketStyleDTO> style = marketStyle(type);
    return style && style->depthStyle.value_or(false);
}

bool PageService::checkMarketHasKline(MarketType type) const
{
    const std::optional<MarketStyleDTO> style = marketStyle(type);
    return style && style->klineStyle.value_or(false);
}

bool PageService::hasListStyle(MarketType type, QStringView listStyle) const
{
    const std::optional<MarketStyleDTO> style = marketStyle(type);
    return style && style->listStyle && *style->listStyle == listStyle;
}

bool PageService::supportUSD() const
{
    return coinSupportFlags_() && coinSupportFlags_()->usd;
}

bool PageService::supportUSDT() const
{
    return coinSupportFlags_() && coinSupportFlags_()->usdt;
}

const SupportCoinDTO *PageService::supportCoin(CoinTypeEnum coin) const
{
    if (!supportCoins_())
        return nullptr;
    return coin == CoinTypeEnum::usd ? &supportCoins_()->usd : &supportCoins_()->usdt;
}

QString PageService::getCoinNickname(CoinTypeEnum coin) const
{
    const SupportCoinDTO *entry = supportCoin(coin);
    return entry ? entry->displayName() : QStringLiteral("\u2014");
}

QString PageService::getCoinIconUrl(CoinTypeEnum coin) const
{
    const SupportCoinDTO *entry = supportCoin(coin);
    return entry ? entry->icon.value_or(QString()).trimmed() : QString();
}

// ---- web page addresses -----------------------------------------------------

QString PageService::pageAddress(std::optional<QString> WebPageConfigDTO::*field) const
{
    return webPageConfig_() ? ((*webPageConfig_()).*field).value_or(QString()) : QString();
}

QString PageService::buildInviterPageUrl(const std::optional<QString> &inviteCode) const
{
    return inviterPage() + inviteCode.value_or(QString());
}

} // namespace tavrin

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
    const std::weak_ptr<int> alive = alive_;
    co_await loadWebPageConfig();
    if (alive.expired() || !signedInGlobal())
        co_return;
    try {
        co_await syncMarketMakerInfo();
        if (alive.expired())
            co_return;
        co_await getMarketIsOpen();
        if (alive.expired())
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
    const std::weak_ptr<int> alive = alive_;
    const std::shared_ptr<ApiProvider> api = api_;
    try {
        auto request = HttpUtil::runWithSilentErrors([api] { return api->publicGetWebConfig(); });
        ApiBaseResponseModel<WebPageConfigDTO> answer = co_await std::move(request);
        if (!alive.expired())
            webPageConfig_ = std::make_shared<const WebPageConfigDTO>(std::move(answer.data));
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("loading the web page addresses"), error);
    }
}

QCoro::Task<void> PageService::syncMarketMakerInfo()
{
    const std::weak_ptr<int> alive = alive_;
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
    const std::weak_ptr<int> alive = alive_;
    const std::shared_ptr<ApiProvider> api = api_;
    MarketStatus taken;
    try {
        auto request = HttpUtil::runWithSilentErrors([api] { return api->publicGetMarketStatus(); });
        ApiBaseResponseModel<MarketDTO<MarketStatusVO>> answer = co_await std::move(request);
        taken = std::make_shared<const MarketDTO<MarketStatusVO>>(std::move(answer.data));
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("loading the market states"), error);
    }
    if (alive.expired())
        co_return;
    if (taken)
        marketStatus_ = taken;
    marketOpenFlags_ = std::make_shared<const MarketDTO<bool>>(openFlagsOf(taken.get()));
}

QCoro::Task<void> PageService::getSupportUSD()
{
    const std::weak_ptr<int> alive = alive_;
    const std::shared_ptr<ApiProvider> api = api_;
    SupportCoins taken;
    try {
        auto request = HttpUtil::runWithSilentErrors(api->boundPublicGetSupportCoin());
        ApiBaseResponseModel<CoinDTO<SupportCoinDTO>> answer = co_await std::move(request);
        taken = std::make_shared<const CoinDTO<SupportCoinDTO>>(std::move(answer.data));
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("loading the supported coins"), error);
    }
    if (alive.expired())
        co_return;
    if (taken)
        supportCoins_ = taken;
    coinSupportFlags_ = std::make_shared<const CoinDTO<bool>>(coinFlagsOf(taken.get()));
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

bool PageService::checkMarketListStyleV1(MarketType type) const
{
    return hasListStyle(type, u"v1");
}

bool PageService::checkMarketListStyleV2(MarketType type) const
{
    return hasListStyle(type, u"v2");
}

bool PageService::checkMarketListStyleV3(MarketType type) const
{
    return hasListStyle(type, u"v3");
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

QString PageService::clauseServicePage() const
{
    return pageAddress(&WebPageConfigDTO::clauseService);
}

QString PageService::clausePrivacyPage() const
{
    return pageAddress(&WebPageConfigDTO::clausePrivacy);
}

QString PageService::pilotUserGuideClause() const
{
    return pageAddress(&WebPageConfigDTO::pilotUserGuideClause);
}

QString PageService::pilotClause() const
{
    return pageAddress(&WebPageConfigDTO::pilotClause);
}

QString PageService::openAccountPage() const
{
    return pageAddress(&WebPageConfigDTO::openAccount);
}

QString PageService::taskListPage() const
{
    return pageAddress(&WebPageConfigDTO::taskListPage);
}

QString PageService::editOpenAccountPage() const
{
    return pageAddress(&WebPageConfigDTO::editOpenAccount);
}

QString PageService::transferPage() const
{
    return pageAddress(&WebPageConfigDTO::transferPage);
}

QString PageService::inviterPage() const
{
    return pageAddress(&WebPageConfigDTO::inviterPage);
}

QString PageService::kycPage() const
{
    return pageAddress(&WebPageConfigDTO::kycPage);
}

QString PageService::buildInviterPageUrl(const std::optional<QString> &inviteCode) const
{
    return inviterPage() + inviteCode.value_or(QString());
}

} // namespace tavrin

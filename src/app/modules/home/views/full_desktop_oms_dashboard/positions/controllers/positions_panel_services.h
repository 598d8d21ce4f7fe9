#pragma once

#include "app/data/model/trade/ws_profit_float_response.h"
#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/enums/wallet_type_enum.h"
#include "app/dataSdk/model/page_query.h"
#include "app/dataSdk/model/page_result_total.h"
#include "app/dataSdk/models/order/order_close_dto.h"
#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/dataSdk/models/order/order_limit_cancel_dto.h"
#include "app/dataSdk/models/order/order_query_dto.h"
#include "app/dataSdk/models/order/order_update_dto.h"
#include "app/dataSdk/models/wallet/wallet_detail_vo.h"
#include "app/dataSdk/model/api_base_response_model.h"
#include "app/utils/reactive/observable.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class MarketSubscriptionRegistry;

// The market maker's logo and short name on the close result.
struct PositionsMaker {
    std::optional<QString> logo;
    std::optional<QString> shortName;
};

// What the positions panel asks of the rest of the application: its list,
// wallet and order requests (answers as the API gives them; a failed
// request throws), the selected coin and wallet type, the market menu, the
// coin nicknames, the maker, and the quote subscriptions.
struct PositionsPanelServices {
    using OrderPage = PageQuery<OrderQueryDTO>;
    using OrderList = ApiBaseResponseModel<PageResultTotal<OrderItemDTO>>;
    using Accepted = ApiBaseResponseModel<bool>;

    std::function<QCoro::Task<OrderList>(OrderPage)> holdingOrders;
    std::function<QCoro::Task<OrderList>(OrderPage)> tradeHistory;
    std::function<QCoro::Task<ApiBaseResponseModel<WalletDetailVO>>()> spotWallet;
    // Sent with silentError: the panel shows its own message.
    std::function<QCoro::Task<Accepted>(OrderCloseDTO)> closeOrder;
    std::function<QCoro::Task<Accepted>(OrderUpdateDTO)> modifyStops;
    std::function<QCoro::Task<Accepted>(OrderLimitCancelDTO)> cancelOrder;
    // Keeps a loaded spot wallet as the wallet service's detail.
    std::function<void(const WalletDetailVO &)> storeWallet;
    // The floating profit the server pushes for the wallets, none before
    // the first; watched by the panel and must outlive it.
    const Observable<std::shared_ptr<const WsProfitFloatResponse>> *walletFloat = nullptr;
    // Watched by the panel; must outlive it.
    const Observable<CoinType> *coinType = nullptr;
    std::function<WalletTypeEnum()> walletType;
    // The page service's market menu; must outlive the panel.
    const Observable<QStringList> *marketMenu = nullptr;
    std::function<QString(CoinTypeEnum)> coinNickname;
    std::function<PositionsMaker()> maker;
    MarketSubscriptionRegistry *registry = nullptr;
    std::function<void()> syncSubscriptions;
    // Keeps the services the observables above belong to alive.
    std::vector<std::shared_ptr<const void>> owners;

    // The application's API, wallet and page services, registry and
    // market-data sender.
    static PositionsPanelServices app();
};

} // namespace tavrin

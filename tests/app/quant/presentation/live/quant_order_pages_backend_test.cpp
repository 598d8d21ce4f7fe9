#include "app/quant/presentation/live/quant_order_pages.h"

#include "app/data/providers/api_provider.h"
#include "app/quant/adapters/broker/broker_backend_fixture.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QSet>

namespace tavrin {
namespace {

// A big book: more than 100 held orders and history items in usdt.
BackendSettings bigBook()
{
    BackendSettings settings = BackendSettings::inProcess();
    settings.demoOpenPositions = 230;
    settings.demoClosedTrades = 420;
    return settings;
}

class QuantOrderPagesBackendTest : public test::BrokerBackendFixture {
protected:
    QuantOrderPagesBackendTest() : BrokerBackendFixture(bigBook()) {}

    QuantOrderPageFetch held()
    {
        return [api = api](PageQuery<OrderQueryDTO> page) -> QCoro::Task<QuantOrderPage> {
            auto request = api->orderGetHoldingOrders(page);
            co_return co_await std::move(request);
        };
    }
    QuantOrderPageFetch history()
    {
        return [api = api](PageQuery<OrderQueryDTO> page) -> QCoro::Task<QuantOrderPage> {
            auto request = api->orderGetTradeHistory(page);
            co_return co_await std::move(request);
        };
    }
    static OrderQueryDTO usdt()
    {
        OrderQueryDTO query;
        query.walletType = WalletTypeEnum::spot;
        query.coinType = CoinTypeEnum::usdt;
        return query;
    }
    // The back end's answer with its data changed by `change` (request
    // number from 1 since this call, page number, data).
    void alter(const QString &operation, std::function<void(int, qint64, JsonObject &)> change)
    {
        const qsizetype base = callsOf(operation).size();
        script(operation, [this, operation, change, base](const test::BrokerCall &call, const Forward &forward) {
            BackendResponse response = forward();
            JsonObject envelope = Json::parse(response.body).asObject();
            JsonObject data = envelope.value(u"data").asObject();
            change(int(callsOf(operation).size() - base), call.body.toObject().value(u"page").asNumber().toInt64().value_or(0), data);
            envelope.insert(QStringLiteral("data"), data);
            return BackendResponse::json(envelope);
        });
    }
    template <typename T>
    static QString failure(QCoro::Task<T> task)
    {
        try {
            test::runTask(std::move(task));
        } catch (const StateError &error) {
            return error.message();
        }
        return {};
    }
    static QuantIsCurrent always()
    {
        return [] { return true; };
    }
};

QSet<QString> ids(const QList<OrderItemDTO> &items)
{
    QSet<QString> out;
    for (const OrderItemDTO &item : items)
        out.insert(textOr(item.orderId));
    return out;
}

TEST_F(QuantOrderPagesBackendTest, HeldOrdersOfABigBookAreReadWholeOrRefused)
{
    const QList<OrderItemDTO> orders = test::runTask(readQuantOrderPages(always(), held(), usdt()));
    const QList<test::BrokerCall> calls = callsOf(QStringLiteral("order/get-holding-orders"));
    ASSERT_GT(orders.size(), 230);
    EXPECT_EQ(calls.size(), (orders.size() + 99) / 100);
    EXPECT_EQ(ids(orders).size(), orders.size());
    EXPECT_EQ(calls.last().body.toObject().value(u"pageSize"), JsonValue(100));

    // The second page repeats an order of the first.
    QList<OrderItemDTO> first;
    alter(QStringLiteral("order/get-holding-orders"), [&first](int, qint64 page, JsonObject &data) {
        if (page == 1)
            first = {OrderItemDTO::fromJson(data.value(u"items").asArray().at(0).asObject())};
        if (page == 2) {
            JsonArray items = data.value(u"items").asArray();
            items.replace(0, first.first().toJson());
            data.insert(QStringLiteral("items"), items);
        }
    });
    EXPECT_EQ(failure(readQuantOrderPages(always(), held(), usdt())), QStringLiteral("账户订单分页重复"));

    // The listing claims more than it holds.
    alter(QStringLiteral("order/get-holding-orders"), [](int, qint64, JsonObject &data) {
        data.insert(QStringLiteral("total"), data.value(u"total").asNumber().toInt64().value_or(0) + 1);
    });
    EXPECT_EQ(failure(readQuantOrderPages(always(), held(), usdt())), QStringLiteral("账户订单分页未完成"));
}

TEST_F(QuantOrderPagesBackendTest, HistoryIsReadAgainWhileItMovesAndRefusedWhenItKeepsMoving)
{
    const QString operation = QStringLiteral("order/trade-history");
    const QList<OrderItemDTO> whole = test::runTask(readQuantOrderHistoryPages(always(), history(), usdt()));
    ASSERT_GT(whole.size(), 200);
    const qsizetype pages = (whole.size() + 99) / 100;
    EXPECT_EQ(callsOf(operation).size(), pages);

    // The total moves between the first and the second page once: read again.
    alter(operation, [](int request, qint64, JsonObject &data) {
        if (request == 2)
            data.insert(QStringLiteral("total"), data.value(u"total").asNumber().toInt64().value_or(0) + 1);
    });
    const qsizetype before = callsOf(operation).size();
    const QList<OrderItemDTO> again = test::runTask(readQuantOrderHistoryPages(always(), history(), usdt()));
    EXPECT_EQ(ids(again), ids(whole));
    EXPECT_EQ(callsOf(operation).size() - before, 2 + pages);

    // A page repeating its predecessor's first item starts a new attempt.
    JsonValue firstItem;
    alter(operation, [&firstItem](int request, qint64 page, JsonObject &data) {
        JsonArray items = data.value(u"items").asArray();
        if (page == 1)
            firstItem = items.at(0);
        if (page == 2 && request <= 2) {
            items.replace(5, firstItem);
            data.insert(QStringLiteral("items"), items);
        }
    });
    const qsizetype shiftedBefore = callsOf(operation).size();
    EXPECT_EQ(ids(test::runTask(readQuantOrderHistoryPages(always(), history(), usdt()))), ids(whole));
    EXPECT_EQ(callsOf(operation).size() - shiftedBefore, 2 + pages);

    // A total that moves on every page: three attempts, then the refusal.
    alter(operation, [](int request, qint64, JsonObject &data) {
        data.insert(QStringLiteral("total"), data.value(u"total").asNumber().toInt64().value_or(0) + request);
    });
    EXPECT_EQ(failure(readQuantOrderHistoryPages(always(), history(), usdt())),
              QStringLiteral("订单历史分页不稳定，已重试 3 次；保留原列表，请稍后刷新"));
}

} // namespace
} // namespace tavrin

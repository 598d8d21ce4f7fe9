#include "app/quant/presentation/live/quant_order_pages.h"

#include "app/utils/errors/exceptions.h"
#include "live_fixtures.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

OrderItemDTO item(int n)
{
    return OrderItemDTO::fromJson(test::livePosition(QStringLiteral("o%1").arg(n)));
}

QList<OrderItemDTO> items(int from, int count)
{
    QList<OrderItemDTO> list;
    for (int n = from; n < from + count; ++n)
        list.append(item(n));
    return list;
}

// A listing that answers each request from `answer` (request number from
// 1, page number) and records the pages asked for.
struct Listing {
    std::function<QuantOrderPage(int request, qint64 page)> answer;
    QList<qint64> pages;
    bool current = true;
    int dropAfterRequest = 0; // the caller stops being current after this request

    QuantOrderPageFetch fetch()
    {
        return [this](PageQuery<OrderQueryDTO> query) -> QCoro::Task<QuantOrderPage> {
            EXPECT_EQ(query.pageSize, 100);
            EXPECT_EQ(query.query.coinType, 100);
            pages.append(query.page);
            if (dropAfterRequest == pages.size())
                current = false;
            co_return answer(int(pages.size()), query.page);
        };
    }
    QuantIsCurrent isCurrent()
    {
        return [this] { return current; };
    }
};

QuantOrderPage page(qint64 total, QList<OrderItemDTO> list, qint64 code = 0)
{
    QuantOrderPage answer;
    answer.code = code;
    answer.msg = QStringLiteral("refused by the API");
    answer.data.total = total;
    answer.data.items = std::move(list);
    return answer;
}

// A stable listing of `total` items, 100 a page.
QuantOrderPage stable(qint64 total, qint64 pageNumber)
{
    const qint64 from = (pageNumber - 1) * 100;
    return page(total, items(int(from), int(std::clamp<qint64>(total - from, 0, 100))));
}

OrderQueryDTO query()
{
    OrderQueryDTO q;
    q.walletType = WalletTypeEnum::spot;
    q.coinType = CoinTypeEnum::usdt;
    return q;
}

struct PageCase {
    const char *name;
    bool history;
    std::function<QuantOrderPage(int, qint64)> answer;
    int dropAfterRequest;
    QList<qint64> expectedPages;
    qsizetype expectedCount; // -1: fails
    const char *expectedError;
};

TEST(QuantOrderPages, ListingsAreReadWholeOrRefused)
{
    const std::vector<PageCase> cases = {
        {"250 held orders in three requests", false, [](int, qint64 p) { return stable(250, p); }, 0, {1, 2, 3}, 250, ""},
        {"no held orders", false, [](int, qint64 p) { return stable(0, p); }, 0, {1}, 0, ""},
        {"a held page repeats an id", false,
         [](int, qint64 p) { return page(150, p == 1 ? items(0, 100) : items(99, 50)); }, 0, {1, 2}, -1, "账户订单分页重复"},
        {"held listing ends early", false, [](int, qint64 p) { return page(150, p == 1 ? items(0, 100) : items(0, 0)); },
         0, {1, 2}, -1, "账户订单分页未完成"},
        {"held page refused", false, [](int, qint64) { return page(0, {}, 500); }, 0, {1}, -1, "refused by the API"},
        {"held caller leaves during a fetch", false, [](int, qint64 p) { return stable(250, p); }, 2, {1, 2}, 0, ""},
        {"history total moves once", true,
         [](int request, qint64 p) { return request == 2 ? stable(201, p) : stable(150, p); }, 0, {1, 2, 1, 2}, 150, ""},
        {"history total keeps moving", true, [](int request, qint64 p) { return stable(150 + request, p); }, 0,
         {1, 2, 1, 2, 1, 2}, -1, "订单历史分页不稳定，已重试 3 次；保留原列表，请稍后刷新"},
        {"short history page ends the reading", true, [](int, qint64) { return page(500, items(0, 40)); }, 0, {1}, 40, ""},
        {"history page repeats the previous page", true,
         [](int request, qint64 p) { return request == 2 ? page(150, items(50, 100)) : stable(150, p); }, 0, {1, 2, 1, 2},
         150, ""},
        {"history caller leaves during a fetch", true, [](int request, qint64 p) { return stable(150 + request, p); }, 3,
         {1, 2, 1}, 0, ""},
        {"history page refused", true, [](int, qint64) { return page(0, {}, 7); }, 0, {1}, -1, "refused by the API"},
    };
    for (const PageCase &c : cases) {
        Listing listing{c.answer, {}, true, c.dropAfterRequest};
        QString error;
        QList<OrderItemDTO> result;
        try {
            result = test::runTask(c.history ? readQuantOrderHistoryPages(listing.isCurrent(), listing.fetch(), query())
                                             : readQuantOrderPages(listing.isCurrent(), listing.fetch(), query()));
        } catch (const StateError &failure) {
            error = failure.message();
        }
        EXPECT_EQ(listing.pages, c.expectedPages) << c.name;
        EXPECT_EQ(error, QString::fromUtf8(c.expectedError)) << c.name;
        if (c.expectedCount >= 0) {
            ASSERT_EQ(result.size(), c.expectedCount) << c.name;
            for (qsizetype i = 0; i < result.size(); ++i)
                ASSERT_EQ(result.at(i).orderId->text(), QStringLiteral("o%1").arg(i)) << c.name;
        }
    }
}

TEST(QuantOrderPages, TwoIdenticalHistoryItemsOfOnePageAppearOnce)
{
    QList<OrderItemDTO> list = items(0, 3);
    list.insert(1, item(2));
    Listing listing{[&](int, qint64) { return page(4, list); }, {}, true, 0};
    const QList<OrderItemDTO> result =
        test::runTask(readQuantOrderHistoryPages(listing.isCurrent(), listing.fetch(), query()));
    ASSERT_EQ(result.size(), 3);
    EXPECT_EQ(result.at(1).orderId->text(), QStringLiteral("o2"));
    EXPECT_EQ(result.at(2).orderId->text(), QStringLiteral("o1"));
}

TEST(QuantOrderHistoryKey, SeventeenFieldsInOrder)
{
    JsonObject json = test::livePosition(QStringLiteral("o1"));
    json.insert(QStringLiteral("orderType"), 0);
    json.insert(QStringLiteral("gmtClose"), qint64(1'700'000'060'000));
    json.insert(QStringLiteral("profit"), QStringLiteral("-1.50"));
    EXPECT_EQ(quantOrderHistoryKey(OrderItemDTO::fromJson(json)),
              QStringLiteral(R"(["o1",100,2,"BTCUSDT",1,0,1700000000000000,1700000060000000,"2",null,"100.5",null,"-1.5",null,null,null,null])"));
    EXPECT_EQ(quantOrderHistoryKey(OrderItemDTO{}),
              QStringLiteral("[null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null]"));
}

} // namespace
} // namespace tavrin

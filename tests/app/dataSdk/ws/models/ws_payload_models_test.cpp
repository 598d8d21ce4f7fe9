/*
 * Checks how the payload models of order, wallet and account frames read loosely typed JSON and
 * write it back. The first test runs a table through one read-and-write function per model and
 * compares the compact output, or expects a FormatException. The second looks at the values
 * between reading and writing, where floating profits are amounts bound to a coin, and shows that
 * writing refuses an amount in the wrong coin.
 */
#include "app/dataSdk/ws/models/account_status_change_dto.h"
#include "app/dataSdk/ws/models/order_close_success_dto.h"
#include "app/dataSdk/ws/models/order_commission_dto.h"
#include "app/dataSdk/ws/models/order_create_fail_dto.h"
#include "app/dataSdk/ws/models/order_float_dto.h"
#include "app/dataSdk/ws/models/order_focus_close_dto.h"
#include "app/dataSdk/ws/models/order_reduced_dto.h"
#include "app/dataSdk/ws/models/wallet_float_dto.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

using Read = JsonObject (*)(const JsonObject &);

// Each instantiation has the same signature, so models without a common base can sit in one table
// as plain function pointers.
template <typename Model>
JsonObject readAndWrite(const JsonObject &content)
{
    return Model::fromJson(content).toJson();
}

// One row: the JSON to read, the model to read it with, and the exact text expected back.
struct PayloadCase {
    const char *name;
    Read read;
    const char *content;
    const char *written; // nullptr: the read fails
};

// Every field may be absent; texts take any value's text form; integers
// are JSON numbers truncated toward zero; decimals are exact, from the
// value's text form; booleans are JSON booleans. toJson writes every key
// in field order, absent ones as null.
TEST(WsPayloadModelsTest, ReadLenientlyAndWriteEveryKeyInOrder)
{
    // Rows for the conversions where a slip would go unnoticed. Integers lose their fraction
    // toward zero, so -3.9 gives -3 and 2.7 gives 2, while 1e30 does not fit 64 bits and fails.
    // Quoted numbers are refused for integer fields but accepted for decimals. The forced close
    // keeps "1.50" as written, whereas the wallet's "12.50" comes back as "12.5". An amount of
    // 99999999999999999999.99 must survive whole, which a double could not hold. Unknown keys such
    // as "extra" are dropped.
    const PayloadCase cases[] = {
        {"status change, empty", &readAndWrite<AccountStatusChangeDTO>, "{}",
         R"({"status":null,"remark":null,"currentOrder":null,"currentStage":null,"currentStageStatus":null})"},
        {"status change, mixed kinds", &readAndWrite<AccountStatusChangeDTO>,
         R"({"status":2,"remark":5,"currentOrder":-3.9,"currentStage":true,"currentStageStatus":null,"extra":1})",
         R"({"status":2,"remark":"5","currentOrder":-3,"currentStage":"true","currentStageStatus":null})"},
        {"status as a text", &readAndWrite<AccountStatusChangeDTO>, R"({"status":"2"})", nullptr},
        {"stage status as a boolean", &readAndWrite<AccountStatusChangeDTO>, R"({"currentStageStatus":false})",
         nullptr},
        {"create fail", &readAndWrite<OrderCreateFailDTO>,
         R"({"orderId":123,"reason":"no margin","symbol":"AAPL","errorCode":4001.0})",
         R"({"orderId":"123","reason":"no margin","symbol":"AAPL","errorCode":4001})"},
        {"error code as a text", &readAndWrite<OrderCreateFailDTO>, R"({"errorCode":"4001"})", nullptr},
        {"close success", &readAndWrite<OrderCloseSuccessDTO>, R"({"orderId":null})", R"({"orderId":null})"},
        {"close success, the order id as the frame wrote it", &readAndWrite<OrderCloseSuccessDTO>,
         R"({"orderId":"P-0012"})", R"({"orderId":"P-0012"})"},
        {"close success, a numeric id read as its text", &readAndWrite<OrderCloseSuccessDTO>, R"({"orderId":12})",
         R"({"orderId":"12"})"},
        {"forced close keeps the written digits", &readAndWrite<OrderFocusCloseDTO>,
         R"({"orderId":"o-1","closePrice":1.50,"loss":-2})",
         R"({"orderId":"o-1","reason":null,"closePrice":"1.50","loss":"-2"})"},
        {"order float from numbers", &readAndWrite<OrderFloatDTO>,
         R"({"floatProfit":0.1,"marginRatio":0.35,"marginWarning":false})",
         R"({"orderId":null,"floatProfit":"0.1","marginRatio":"0.35","marginWarning":false})"},
        {"order float from an exponent text", &readAndWrite<OrderFloatDTO>, R"({"floatProfit":"1e-2"})",
         R"({"orderId":null,"floatProfit":"0.01","marginRatio":null,"marginWarning":null})"},
        {"float not a decimal", &readAndWrite<OrderFloatDTO>, R"({"floatProfit":"abc"})", nullptr},
        {"float as a boolean", &readAndWrite<OrderFloatDTO>, R"({"floatProfit":true})", nullptr},
        {"margin warning as a text", &readAndWrite<OrderFloatDTO>, R"({"marginWarning":"true"})", nullptr},
        {"wallet float", &readAndWrite<WalletFloatDTO>,
         R"({"userId":42,"walletType":1,"floatProfit":"12.50","usdFloatProfit":-3})",
         R"({"userId":"42","walletType":1,"floatProfit":"12.5","usdFloatProfit":"-3"})"},
        {"wallet type as a text", &readAndWrite<WalletFloatDTO>, R"({"walletType":"1"})", nullptr},
        {"reduced, tiny quantity stays exact", &readAndWrite<OrderReducedDTO>, R"({"qty":"0.000000000000000001"})",
         R"({"orderId":null,"qty":"0.000000000000000001"})"},
        {"reduced, its order id kept", &readAndWrite<OrderReducedDTO>, R"({"orderId":"P-7","qty":"2"})",
         R"({"orderId":"P-7","qty":"2"})"},
        {"commission, big amount stays exact", &readAndWrite<OrderCommissionDTO>,
         R"({"userId":"u-1","name":"Ann","avatar":"https://a.example/x.png","amount":99999999999999999999.99,"type":2.7})",
         R"({"userId":"u-1","name":"Ann","avatar":"https://a.example/x.png","amount":"99999999999999999999.99","type":2})"},
        {"commission type beyond 64 bits", &readAndWrite<OrderCommissionDTO>, R"({"type":1e30})", nullptr},
    };
    for (const PayloadCase &c : cases) {
        // The rows share one test, so the trace adds the row's name to any failure message.
        SCOPED_TRACE(c.name);
        // Parsing stays outside the EXPECT_THROW below, so broken JSON in a row cannot pass for
        // the failure that the row expects from its model.
        const JsonObject content = Json::parse(QByteArrayView(c.content)).asObject();
        // The output is compared as text, because key order and the written digits are part of the
        // expectation.
        if (c.written)
            EXPECT_EQ(Json::compact(c.read(content)), QByteArray(c.written));
        else
            EXPECT_THROW(c.read(content), FormatException);
    }
}

// The floats are amounts from the moment they are read: a wallet frame's
// floatProfit in USDT and usdFloatProfit in USD; an order frame names no
// coin, so its float is in none and takes the coin of what it is added to.
// A float put in the other account's coin is refused rather than written
// under this one's key.
TEST(WsPayloadModelsTest, FloatsAreAmountsInTheCoinTheirFrameNames)
{
    // The user id arrives as a number and the amounts once as text and once as a number, so the
    // checks below cover these forms along with the coins.
    const WalletFloatDTO wallet =
        WalletFloatDTO::fromJson(Json::parse(QByteArrayView(R"({"userId":42,"floatProfit":"2.50","usdFloatProfit":-1})")).asObject());
    EXPECT_EQ(wallet.userId, UserId(QStringLiteral("42")));
    // "2.50" was read and equals 2.5: the comparison is by value, not by the digits written.
    EXPECT_EQ(wallet.floatProfit, Money(Decimal::parse(u"2.5"), Coin::usdt()));
    EXPECT_EQ(wallet.usdFloatProfit, Money(Decimal::parse(u"-1"), Coin::usd()));
    const OrderFloatDTO order =
        OrderFloatDTO::fromJson(Json::parse(QByteArrayView(R"({"orderId":7,"floatProfit":"0.3"})")).asObject());
    // A default Coin stands for no coin, so this amount differs from 0.3 in USDT or USD.
    EXPECT_EQ(order.floatProfit, Money(Decimal::parse(u"0.3"), Coin()));
    EXPECT_EQ(order.orderId, OrderId(QStringLiteral("7")));

    // Pointers to members let one body run for both fields.
    for (auto crossed : {&WalletFloatDTO::floatProfit, &WalletFloatDTO::usdFloatProfit}) {
        // Starts from the valid wallet each time, so exactly one field is wrong when toJson is
        // called.
        WalletFloatDTO swapped = wallet;
        // Picks the coin the field must not have: floatProfit holds USDT and gets USD,
        // usdFloatProfit holds USD and gets USDT. The optional is dereferenced without a check,
        // which holds because both fields were read above.
        swapped.*crossed = Money(Decimal::parse(u"1"), (wallet.*crossed)->coin() == Coin::usd() ? Coin::usdt() : Coin::usd());
        EXPECT_THROW(swapped.toJson(), ArgumentError);
    }
}

} // namespace
} // namespace tavrin::test

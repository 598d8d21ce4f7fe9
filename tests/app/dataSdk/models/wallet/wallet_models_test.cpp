/*
 * Checks the wallet models: how amounts are read, which coin they belong to, and what request
 * bodies look like. Table rows pair an input with the JSON written back or with the text of the
 * read error. Other tests read a model, look at its typed amounts, then change a copy so that
 * amount and coin disagree and expect the write to throw. The coin is taken from a code field in
 * ledger and deposit records, but from the key's name in the wallet itself.
 */
#include "app/dataSdk/models/wallet/bank_save_dto.h"
#include "app/dataSdk/models/wallet/support_coin_dto.h"
#include "app/dataSdk/models/wallet/transfer_query_dto.h"
#include "app/dataSdk/models/wallet/transfer_record_item_vo.h"
#include "app/dataSdk/models/wallet/user_trans_order_list_item_dto.h"
#include "app/dataSdk/models/wallet/user_trans_order_query_dto.h"
#include "app/dataSdk/models/wallet/wallet_asset_detail_dto.h"
#include "app/dataSdk/models/wallet/wallet_bank_detail_dto.h"
#include "app/dataSdk/models/wallet/wallet_bank_query_dto.h"
#include "app/dataSdk/models/wallet/wallet_detail_vo.h"

#include "app/dataSdk/models/round_trip/model_round_trip.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {
namespace {

using test::expectReadWrite;
using test::expectWritten;

// Makes a QString from a u"" literal. No length is passed, so the text must end in a null
// character, as literals do.
QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

TEST(WalletModelsTest, AnswersReadDecimalsExactlyAndAssetAmountsAsFloatingPoint)
{
    // Decimals are accepted as numbers or texts and written as texts in their shortest plain form:
    // "0.10" gives "0.1", "1e2" gives "100" and "0.000" gives "0". The missing freezeAmount is
    // written as null, not as "0". A text that is no decimal, such as "12.5.1", fails the whole
    // read.
    expectReadWrite<WalletDetailVO>({
        {R"({"walletNumber":"W1","amount":12.5,"marginAmount":"0.10","availableBalance":"1e2","floatingPnl":"-3",)"
         R"("usdAmount":"12.5","usdFreezeAmount":0,"usdMarginAmount":"1","usdAvailableBalance":"2",)"
         R"("usdFloatingPnl":"0.000"})",
         R"({"walletNumber":"W1","amount":"12.5","freezeAmount":null,"marginAmount":"0.1","availableBalance":"100",)"
         R"("floatingPnl":"-3","usdAmount":"12.5","usdFreezeAmount":"0","usdMarginAmount":"1",)"
         R"("usdAvailableBalance":"2","usdFloatingPnl":"0"})"},
        {R"({"amount":"12.5.1"})", R"(FormatException: "amount": expected decimal, found string "12.5.1")"},
    });
    // These amounts stay JSON numbers and are written with a decimal point, so 3 becomes 3.0 and
    // -2.5e3 becomes -2500.0. A text is refused here, though the wallet above accepts one.
    expectReadWrite<WalletAssetDetailDTO>({
        {R"({"id":"a1","accountNumber":"N1","amount":3,"investedAmount":0.1,"availableAmount":-2.5e3,)"
         R"("intersetRate":0.05})",
         R"({"id":"a1","accountNumber":"N1","amount":3.0,"investedAmount":0.1,"availableAmount":-2500.0,)"
         R"("intersetRate":0.05})"},
        {R"({"amount":"3"})", R"(FormatException: "amount": expected real, found string "3")"},
    });
    // Only the amount is lenient in this model: "12,5" or an object reads as null and the rest of
    // the record survives, while a type given as the text "8" still fails. The time 1714521600 is
    // in seconds and is written as 1714521600000.
    expectReadWrite<TransferRecordItemVO>({
        {R"({"id":"r1","amount":"-20.00","type":8,"walletType":0,"coinType":100,"sourceUserId":"u2",)"
         R"("sourceUserName":"Ann","sourceUserAvatar":"a.png","tickerName":"Gold","orderId":"o1",)"
         R"("gmtCreate":1714521600})",
         R"({"id":"r1","amount":"-20","type":8,"walletType":0,"coinType":100,"sourceUserId":"u2",)"
         R"("sourceUserName":"Ann","sourceUserAvatar":"a.png","tickerName":"Gold","orderId":"o1",)"
         R"("gmtCreate":1714521600000})"},
        {R"({"type":"8"})", R"(FormatException: "type": expected int, found string "8")"},
        // A bad amount alone reads as none, not as a failure of the page.
        {R"({"amount":"12,5","type":9})", R"({"id":null,"amount":null,"type":9,"walletType":null,"coinType":null,)"
                                          R"("sourceUserId":null,"sourceUserName":null,"sourceUserAvatar":null,)"
                                          R"("tickerName":null,"orderId":null,"gmtCreate":null})"},
        {R"({"amount":{"value":1},"type":9})", R"({"id":null,"amount":null,"type":9,"walletType":null,"coinType":null,)"
                                               R"("sourceUserId":null,"sourceUserName":null,"sourceUserAvatar":null,)"
                                               R"("tickerName":null,"orderId":null,"gmtCreate":null})"},
    });
    // A gmtCreate of "x" does not fail the read. The row expects the fixed value 1717000000123 in
    // its place.
    expectReadWrite<UserTransOrderListItemDTO>({
        {R"({"id":"t1","coinType":0,"type":0,"status":2,"amount":"150","gmtCreate":"x"})",
         R"({"id":"t1","coinType":0,"type":0,"status":2,"amount":"150","gmtCreate":1717000000123})"},
    });
    // Plain texts only, so the output equals the input, key order included.
    expectReadWrite<WalletBankDetailDTO>({
        {R"({"flag":"cn.png","code":"BKCHCNBJ","address":"1 Fuxingmen","bankName":"Bank of China","country":"China",)"
         R"("countryCode":"CN","city":"Beijing"})",
         R"({"flag":"cn.png","code":"BKCHCNBJ","address":"1 Fuxingmen","bankName":"Bank of China","country":"China",)"
         R"("countryCode":"CN","city":"Beijing"})"},
    });
}

TEST(WalletModelsTest, LedgerAndDepositAmountsAreInTheCoinOfTheirCode)
{
    // Code 0 is USD, and "-20.00" equals the whole number -20: trailing zeros play no part in the
    // comparison.
    const TransferRecordItemVO usd = test::readModel<TransferRecordItemVO>(R"({"amount":"-20.00","coinType":0})");
    EXPECT_EQ(usd.amount, Money(Decimal::fromInt64(-20), Coin::usd()));
    // A code outside the known ones neither fails the read nor drops the amount. Code 42 becomes a
    // coin named "42", which keeps the amount from passing as USD or USDT.
    const TransferRecordItemVO unknown = test::readModel<TransferRecordItemVO>(R"({"amount":"5","coinType":42})");
    EXPECT_EQ(unknown.amount, Money(Decimal::fromInt64(5), Coin(QStringLiteral("42"))));
    // The unknown code goes back out as the number 42. Only this stretch of the text is searched
    // for, so the rest of the record does not matter here.
    EXPECT_NE(test::compactText(unknown.toJson()).find(R"("amount":"5","type":null,"walletType":null,"coinType":42,)"),
              std::string::npos);
    // Changes the code alone, so the copy holds an amount in USD under the code for USDT. Writing
    // it would silently turn -20 USD into -20 USDT, hence the exception.
    TransferRecordItemVO mixed = usd;
    mixed.coinType = CoinTypeEnum::usdt;
    EXPECT_THROW(mixed.toJson(), ArgumentError);

    // Deposits follow the same rule with code 100 for USDT, and "150.50" equals 150.5.
    const UserTransOrderListItemDTO deposit =
        test::readModel<UserTransOrderListItemDTO>(R"({"coinType":100,"type":1,"amount":"150.50"})");
    EXPECT_EQ(deposit.amount, Money(Decimal::parse(u"150.5"), Coin::usdt()));
}

// The wallet's keys name their coin: the unprefixed ones USDT, the usd ones
// USD. Each side reads as one account, and an amount filed under the other
// side's key is refused when written rather than sent as that side's.
TEST(WalletModelsTest, WalletAmountsAreInTheCoinTheirKeyNames)
{
    const WalletDetailVO wallet = test::readModel<WalletDetailVO>(
        R"({"amount":"12.50","marginAmount":"1","floatingPnl":"-3","usdAmount":"7","usdAvailableBalance":"0.5"})");
    // Splits the one flat object into two accounts with the same field names, so usdAmount is read
    // as usd.amount and amount as usdt.amount.
    const WalletAccount usdt = wallet.account(CoinType::usdt);
    const WalletAccount usd = wallet.account(CoinType::usd);
    EXPECT_EQ(usdt.coin, Coin::usdt());
    EXPECT_EQ(usdt.amount, Money(Decimal::parse(u"12.5"), Coin::usdt()));
    EXPECT_EQ(usdt.marginAmount, Money(Decimal::fromInt64(1), Coin::usdt()));
    EXPECT_EQ(usdt.floatingPnl, Money(Decimal::fromInt64(-3), Coin::usdt()));
    // The input has usdAvailableBalance but no availableBalance. The USDT side must stay empty and
    // not borrow the 0.5 from the USD side.
    EXPECT_EQ(usdt.availableBalance, std::nullopt);
    EXPECT_EQ(usdt.orZero(usdt.freezeAmount), Money::zero(Coin::usdt())) << "a missing amount is zero in its coin";
    EXPECT_EQ(usd.coin, Coin::usd());
    EXPECT_EQ(usd.amount, Money(Decimal::fromInt64(7), Coin::usd()));
    EXPECT_EQ(usd.availableBalance, Money(Decimal::parse(u"0.5"), Coin::usd()));
    // The reverse case: marginAmount "1" was given for USDT only, so the USD account has none.
    EXPECT_EQ(usd.marginAmount, std::nullopt);

    WalletDetailVO misfiled = wallet;
    // Puts 12.5 USDT under a key that stands for USD. The assignment itself is accepted; the
    // mismatch comes to light in toJson().
    misfiled.usdAmount = usdt.amount;
    EXPECT_THROW(misfiled.toJson(), ArgumentError);
    // Starts again from the good wallet. Without this the wrong usdAmount would still be there and
    // could throw by itself, and the check of floatingPnl would prove nothing.
    misfiled = wallet;
    misfiled.floatingPnl = usd.amount;
    EXPECT_THROW(misfiled.toJson(), ArgumentError);
}

TEST(WalletModelsTest, SupportCoinNeverFailsOnItsIconAndNamesItself)
{
    // An icon that is not a text, such as 7, becomes null, whereas a status that is not a boolean
    // fails the read. The key sourceType is not part of the model and disappears on writing.
    expectReadWrite<SupportCoinDTO>({
        {R"({"status":true,"nickname":"Tether","icon":"t.png","sourceType":"x"})",
         R"({"status":true,"nickname":"Tether","icon":"t.png"})"},
        {R"({"status":false,"icon":7})", R"({"status":false,"nickname":null,"icon":null})"},
        {R"({"status":"yes"})", R"(FormatException: "status": expected bool, found string "yes")"},
    });
    // A nickname made of spaces only, which has to count as no name at all.
    const JsonObject blank = Json::parse(QByteArrayView(R"({"nickname":"  "})")).asObject();
    // The display name is the trimmed nickname if anything is left of it, with its case kept: "usd
    // coin" stays as it is. Otherwise the text given as second argument to fromJson is trimmed and
    // put in capitals, so "\tusd " gives "USD". With neither, a dash is shown, so the name is
    // never empty in these rows.
    const struct {
        SupportCoinDTO coin;
        const char16_t *displayName;
    } cases[] = {
        {SupportCoinDTO::fromJson(blank, s(u"usdt")), u"USDT"},
        {SupportCoinDTO::fromJson(blank), u"\u2014"},
        {SupportCoinDTO::fromJson(Json::parse(QByteArrayView(R"({"nickname":" Tether "})")).asObject(), s(u"usdt")),
         u"Tether"},
        {SupportCoinDTO::fromJson(Json::parse(QByteArrayView(R"({"nickname":"usd coin"})")).asObject()), u"usd coin"},
        {SupportCoinDTO::fromJson(JsonObject{}, s(u"\tusd ")), u"USD"},
    };
    // The QStringView makes this a comparison of texts; the field itself is only a char16_t
    // pointer.
    for (const auto &c : cases)
        EXPECT_EQ(c.coin.displayName(), QStringView(c.displayName));
}

TEST(WalletModelsTest, RequestBodiesWriteEveryKeyInOrder)
{
    // Fields left unset are written as null in their fixed place, so the key order does not depend
    // on what was filled in. False and 0 are real values: in the withdrawals row inPending false
    // and type 0 must not turn into null. The enums go out as their codes, with usdt as 100, usd
    // as 0 and spot as 0. Times are in milliseconds, and the range in the third row ends 1 ms
    // short of a full day: 1714521600000 + 86399999 = 1714607999999.
    expectWritten({
        {"bank lookup by name", WalletBankQueryDTO{.name = s(u"Bank of China")}.toJson(),
         R"({"swiftCode":null,"ibanCode":null,"name":"Bank of China"})"},
        {"binding",
         BankSaveDTO{.countryText = s(u"China"),
                     .countryCode = s(u"CN"),
                     .cityText = s(u"Beijing"),
                     .bankName = s(u"Bank of China"),
                     .address = s(u"1 Fuxingmen"),
                     .swiftCode = s(u"BKCHCNBJ"),
                     .account = s(u"6222"),
                     .holderName = s(u"Mei"),
                     .holderAddress = s(u"Shanghai")}
             .toJson(),
         R"({"country":null,"countryText":"China","countryCode":"CN","city":null,"cityText":"Beijing",)"
         R"("bankName":"Bank of China","address":"1 Fuxingmen","swiftCode":"BKCHCNBJ","account":"6222",)"
         R"("holderName":"Mei","holderAddress":"Shanghai","user":null})"},
        {"records of every kind",
         TransferQueryDTO{.coinType = CoinTypeEnum::usdt,
                          .walletType = WalletTypeEnum::spot,
                          .startTime = QDateTime::fromMSecsSinceEpoch(1714521600000),
                          .endTime = QDateTime::fromMSecsSinceEpoch(1714607999999)}
             .toJson(),
         R"({"type":null,"coinType":100,"walletType":0,"startTime":1714521600000,"endTime":1714607999999})"},
        {"pending deposits and withdrawals", UserTransOrderQueryDTO{.coinType = CoinTypeEnum::usd, .inPending = true}.toJson(),
         R"({"coinType":0,"status":null,"inPending":true,"type":null,"startTime":null,"endTime":null})"},
        {"withdrawals", UserTransOrderQueryDTO{.coinType = CoinTypeEnum::usdt, .inPending = false, .type = 0}.toJson(),
         R"({"coinType":100,"status":null,"inPending":false,"type":0,"startTime":null,"endTime":null})"},
    });
}

} // namespace
} // namespace tavrin

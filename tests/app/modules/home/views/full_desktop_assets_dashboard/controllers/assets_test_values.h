/*
 * Turns short literals into the decimals, string lists, wallets and float messages that the tests
 * of the assets views feed to their subjects. Coin amounts come from the usdt and usd helpers of
 * the included money header, so a literal names its coin where it is written.
 */
#pragma once

#include "app/data/model/trade/ws_profit_float_response.h"
#include "app/dataSdk/models/wallet/wallet_detail_vo.h"
#include "app/utils/decimal/decimal.h"
#include "app/dataSdk/models/wallet/wallet_test_money.h"

#include <QStringList>

#include <initializer_list>
#include <memory>

namespace tavrin::test {

inline Decimal dec(const char *text) { return Decimal::parse(QByteArrayView(text)); }

inline QStringList texts(std::initializer_list<const char *> utf8)
{
    QStringList list;
    for (const char *text : utf8)
        list << QString::fromUtf8(text);
    return list;
}

// A spot wallet with both coins' balances and floats.
inline std::shared_ptr<const WalletDetailVO> spotWallet(const char *number, const char *amount, const char *floatingPnl,
                                                        const char *usdAmount = "50", const char *usdFloating = "5")
{
    // Built as mutable and returned as a pointer to const, so a test cannot change a wallet it has
    // handed over.
    auto detail = std::make_shared<WalletDetailVO>();
    detail->walletNumber = QString::fromLatin1(number);
    detail->amount = usdt(amount);
    detail->floatingPnl = usdt(floatingPnl);
    detail->usdAmount = usd(usdAmount);
    detail->usdFloatingPnl = usd(usdFloating);
    return detail;
}

// The parameters hide the helpers of the same names, which is why these are called through the
// namespace below.
inline std::shared_ptr<const WsProfitFloatResponse> accountFloat(const QByteArray &usdt, const char *usd = "0")
{
    auto response = std::make_shared<WsProfitFloatResponse>();
    response->usdtFloat = test::usdt(usdt.constData());
    response->usdFloat = test::usd(usd);
    return response;
}

} // namespace tavrin::test

/*
 * Checks with one table how a configured base address and a coin become the funding address, or
 * none.
 */
#include "app/modules/home/widgets/dialogs/controllers/broker_funding_url.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

TEST(BrokerFundingUrlTest, BuildsTheFundingAddressOrNone)
{
    struct Case {
        QString base;
        CoinType coin;
        std::optional<QString> url;
    };
    // A missing scheme becomes https. isUsd is 1 for usd and 0 for usdt, goes before the fragment,
    // and replaces an existing value in place: a=b&isUsd=1&c=d turns into a=b&isUsd=0&c=d. The
    // query is encoded anew, so %20 comes out as a plus sign. Blank text, a missing or malformed
    // host and schemes other than http and https give no address.
    const Case cases[] = {
        {u"  pay.example.com/dep?x=1#top "_s, CoinType::usd, u"https://pay.example.com/dep?x=1&isUsd=1#top"_s},
        {u"pay.example.com"_s, CoinType::usdt, u"https://pay.example.com?isUsd=0"_s},
        {u"https://pay.example.com/f?a=b&isUsd=1&c=d"_s, CoinType::usdt, u"https://pay.example.com/f?a=b&isUsd=0&c=d"_s},
        {u"HTTPS://pay.example.com/x"_s, CoinType::usd, u"https://pay.example.com/x?isUsd=1"_s},
        {u"http://pay.example.com/x?q=a%20b"_s, CoinType::usd, u"http://pay.example.com/x?q=a+b&isUsd=1"_s},
        {u"https://"_s, CoinType::usd, std::nullopt},
        {u"ftp://pay.example.com/x"_s, CoinType::usd, std::nullopt},
        {u"javascript://alert(1)"_s, CoinType::usd, std::nullopt},
        {u"   "_s, CoinType::usd, std::nullopt},
        {QString(), CoinType::usdt, std::nullopt},
        {u"https://exa mple.com"_s, CoinType::usd, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.base.toStdString());
        EXPECT_EQ(buildBrokerFundingUrl(c.base, c.coin), c.url);
    }
}

} // namespace
} // namespace tavrin

/*
 * Checks the six tiles QuantMonitorKpis::tiles makes from one set of figures: what they show when
 * no account is given, and how amounts are rounded, grouped, signed and coloured when one is.
 * Tiles are addressed by index, so their order is part of what is tested.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_monitor_kpis.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using Tone = QuantMonitorKpis::Tone;

TEST(QuantMonitorKpis, WithoutAnAccountEveryCaptionAsksForOneAndEveryValueIsADash)
{
    const QList<QuantMonitorKpis::Tile> tiles = QuantMonitorKpis::tiles({});
    ASSERT_EQ(tiles.size(), 6);
    const QStringList labels{u"账户余额"_s, u"账户净值"_s, u"可用资金"_s, u"浮动盈亏"_s, u"占用保证金"_s, u"冻结资金"_s};
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i].label, labels[i]);
        EXPECT_EQ(tiles[i].caption, u"选择账号"_s);
        EXPECT_EQ(tiles[i].value, u"—"_s);
        EXPECT_EQ(tiles[i].tone, Tone::primary);
    }
}

TEST(QuantMonitorKpis, OnlyTheFloatingProfitIsSignedAndColoured)
{
    struct Case {
        const char *floating;
        QString text;
        // Follows the exact figure, not the rounded text: -0.001 reads "0.00" and is still a loss.
        Tone tone;
    } cases[] = {{"0", u"0.00"_s, Tone::primary},
                 {"12.5", u"+12.50"_s, Tone::gain},
                 {"-3", u"-3.00"_s, Tone::loss},
                 {"-0.001", u"0.00"_s, Tone::loss},
                 {"1234567.005", u"+1,234,567.01"_s, Tone::gain}};
    for (const Case &c : cases) {
        QuantMonitorKpis::Figures figures;
        figures.account = u"USDT 账户"_s;
        // A negative balance gets its minus sign but keeps the primary tone, unlike the floating
        // profit at index 3.
        figures.balance = Decimal::parse(QByteArrayView("-1500.5"));
        figures.floating = Decimal::parse(QByteArrayView(c.floating));
        const QList<QuantMonitorKpis::Tile> tiles = QuantMonitorKpis::tiles(figures);
        EXPECT_EQ(tiles[3].value, c.text) << c.floating;
        EXPECT_EQ(tiles[3].tone, c.tone) << c.floating;
        EXPECT_EQ(tiles[0].value, u"-1,500.50"_s);
        EXPECT_EQ(tiles[0].tone, Tone::primary);
        EXPECT_EQ(tiles[5].caption, u"USDT 账户"_s);
    }
}

} // namespace
} // namespace tavrin

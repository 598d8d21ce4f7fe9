/*
 * Fills a marketplace state with a constant set of listings. Each table row names a project, and
 * that name is the key into two JSON objects made at build time, one with project texts and one
 * with backtest records. A row becomes one listing whose releases share the same text, digest and
 * fields and differ in version and date. Nothing checks for listings already present, so a second
 * call on the same state would append the set again.
 */
#include "backend/endpoints/marketplace/marketplace_demo_listings.h"

#include "backend/endpoints/marketplace/marketplace_state.h"

#include "app/utils/json/json_value.h"

#include <QCryptographicHash>

namespace tavrin {

namespace {

// Rows fill these fields by position, so a new field needs a value at the same place in each row.
// The texts are UTF-8 and are converted with fromUtf8 where they are used.
struct DemoListing {
    const char *id;
    const char *authorId;
    const char *sourceId;
    // Key into both generated JSON objects; it is separate from the listing's own id, as with
    // lin-ema-cross, which uses composition-example.
    const char *project;
    const char *title;
    const char *summary;
    const char *entry;
    const char *exit;
    const char *category;
    const char *asset;
    const char *timeframe;
    int releases;
    int installs;
};

// The order of the rows matters: it sets the order of the listings and the day of their release
// dates.
const DemoListing demoListings[] = {
    {"sample-macd", "sample-author", "sample.macd", "macd", "MACD 交叉", "趋势跟随；MACD 12 / 26 / 9",
     "MACD 上穿信号线，空仓开多", "MACD 下穿信号线，持仓平多", "趋势", "加密货币", "1h", 2, 128},
    {"sample-rsi", "sample-author", "sample.rsi", "rsi", "RSI 区间回归", "均值回归；RSI 14 · 30 / 70",
     "RSI 上穿 30，空仓开多", "RSI 下穿 70，持仓平多", "均值回归", "加密货币", "15m", 1, 96},
    {"sample-ema", "sample-author", "sample.ema", "ema", "双 EMA 趋势", "趋势跟随；EMA 7 / 25",
     "EMA 7 上穿 EMA 25，空仓开多", "EMA 7 下穿 EMA 25，持仓平多", "趋势", "外汇", "4h", 1, 211},
    {"sample-boll", "sample-author", "sample.boll", "boll", "Bollinger Bands 突破", "突破；BOLL 20 · 2×",
     "收盘价上穿上轨，空仓开多", "收盘价下穿中轨，持仓平多", "突破", "股票", "1d", 1, 57},
    {"sample-kdj", "sample-author", "sample.kdj", "kdj", "KDJ 交叉", "趋势跟随；KDJ 9 / 3 / 3",
     "K 上穿 D，空仓开多", "K 下穿 D，持仓平多", "趋势", "加密货币", "30m", 1, 33},
    {"sample-cci", "sample-author", "sample.cci", "cci", "CCI 区间回归", "均值回归；CCI 20 · −100 / 100",
     "CCI 上穿 −100，空仓开多", "CCI 下穿 100，持仓平多", "均值回归", "指数", "1h", 1, 18},
    {"lin-ema-cross", "author-lin", "lin.ema-cross", "composition-example", "EMA 交叉实盘版",
     "快慢均线交叉，参数可优化", "快线上穿慢线开多", "快线下穿慢线平多", "趋势", "加密货币", "15m", 3, 402},
    {"mira-python-momentum", "author-mira", "mira.python-momentum", "python-project", "Python Momentum",
     "A Python project to start from", "Momentum turns positive", "Momentum turns negative", "Momentum", "ETF",
     "1d", 1, 12},
};

} // namespace

void seedMarketplaceDemo(MarketplaceState &state)
{
    // The names go in before the loop, because each release looks up its author's name there and
    // stores the result.
    state.authorNames.insert(QStringLiteral("sample-author"), QStringLiteral("Tavrin 示例"));
    state.authorNames.insert(QStringLiteral("author-lin"), QStringLiteral("林舟量化"));
    state.authorNames.insert(QStringLiteral("author-mira"), QStringLiteral("Mira Quant"));
    const JsonObject projects = Json::parse(marketplaceDemoProjects()).toObject();
    const JsonObject backtests = Json::parse(marketplaceDemoBacktests()).toObject();
    qint64 day = 0;
    for (const DemoListing &demo : demoListings) {
        MarketListing listing{QString::fromUtf8(demo.id), QString::fromUtf8(demo.authorId),
                              QString::fromUtf8(demo.sourceId), true, {}, demo.installs};
        const QString contents = projects.value(QString::fromUtf8(demo.project)).toString();
        JsonObject fields{
            {QStringLiteral("title"), QString::fromUtf8(demo.title)},
            {QStringLiteral("summary"), QString::fromUtf8(demo.summary)},
            {QStringLiteral("description"),
             QStringLiteral("开仓：") + QString::fromUtf8(demo.entry) + QStringLiteral("\n平仓：") + QString::fromUtf8(demo.exit)},
            {QStringLiteral("category"), QString::fromUtf8(demo.category)},
            {QStringLiteral("asset"), QString::fromUtf8(demo.asset)},
            {QStringLiteral("timeframe"), QString::fromUtf8(demo.timeframe)},
            {QStringLiteral("usage"), QStringLiteral("导入后选择行情与账户，再运行回测")},
            {QStringLiteral("risks"), QStringLiteral("历史回测不代表未来收益")},
            {QStringLiteral("notes"), QString()},
            {QStringLiteral("video"), QString()},
            {QStringLiteral("coverBase64"), QString()},
            {QStringLiteral("allowRepublish"), false},
            {QStringLiteral("allowCommercial"), false}};
        // A project without a backtest record leaves the key out altogether, rather than holding a
        // null.
        if (const JsonValue *backtest = backtests.find(QString::fromUtf8(demo.project)))
            fields.insert(QStringLiteral("backtest"), *backtest);
        // Taken over the UTF-8 bytes of the very text the releases store, so that the digest
        // matches their contents.
        const QString sha256
            = QString::fromLatin1(QCryptographicHash::hash(contents.toUtf8(), QCryptographicHash::Sha256).toHex());
        // The view makes this a comparison of characters; two plain char pointers would be
        // compared by address.
        const QString kind = demo.project == QByteArrayView("python-project") ? QStringLiteral("PYTHON") : QStringLiteral("VISUAL");
        for (int version = 1; version <= demo.releases; ++version) {
            // The version picks the month and the row the day: the first row's two releases fall
            // on 2024-02-10 and 2024-03-10, the seventh row's three on the 16th of February, March
            // and April. The month has room for one digit, so a row can have at most 8 releases.
            const QString createdAt = QStringLiteral("2024-0%1-%2T08:00:00.000Z").arg(1 + version).arg(10 + day, 2, 10, QLatin1Char('0'));
            listing.releases.append(MarketRelease{listing.id, version, sha256, kind, fields, createdAt,
                                                  state.authorNames.value(listing.authorId), contents});
        }
        ++day;
        // The move comes after the last use of the listing; the next pass builds a new one.
        state.listings.append(std::move(listing));
    }
}

} // namespace tavrin

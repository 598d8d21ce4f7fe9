/*
 * Supplies the fixed content around trading: coins, market hours, display styles, page addresses,
 * calendar cards, industries and news. The JSON is built afresh on each call; only the constant
 * tables and the moment from which article ages are counted are kept. The market names and the
 * articles are shared tables that each feed two of the results, so an edit to either reaches both.
 * What varies comes in as an argument: the unsupported coins, the current time, the served pages,
 * a ticker or a keyword.
 */
#include "backend/demo/demo_reference_data.h"

#include "backend/demo/demo_instrument.h"

#include "app/utils/clock/clock.h"

#include <QDateTime>

namespace tavrin {

namespace {

constexpr qint64 dayMs = 24 * 3600 * 1000;

// The position of a name is its market code: makerInfo passes the index to
// DemoInstruments::leverages, so forex must stay at 0 and crypto at 2. Reordering the list would
// give markets each other's multiples.
const QStringList &marketNames()
{
    static const QStringList names{QStringLiteral("forex"), QStringLiteral("spot"), QStringLiteral("crypto"),
                                   QStringLiteral("stock"), QStringLiteral("etf"),  QStringLiteral("fund"),
                                   QStringLiteral("indices")};
    return names;
}

JsonObject merchant(const char *id, const char *number, qint64 type, const char *name, const char *site)
{
    JsonObject item;
    item.append(QStringLiteral("id"), QString::fromLatin1(id));
    item.append(QStringLiteral("userNumber"), QString::fromLatin1(number));
    item.append(QStringLiteral("type"), type);
    item.append(QStringLiteral("shortName"), QString::fromLatin1(name));
    item.append(QStringLiteral("logo"), QStringLiteral("https://static.tavrin.test/merchant/%1.png").arg(QLatin1String(id)));
    item.append(QStringLiteral("webSide"), QString::fromLatin1(site));
    return item;
}

// One demo news article.
struct NewsArticle {
    const char *id;
    const char *title;
    const char *description;
    // Use bare commas: tickerNews compares each piece whole, so a space after a comma would hide
    // the ticker behind it.
    const char *tickers; // comma separated
    // Also feeds the like count in newsItem, which is 10 plus this: an article aged 26 hours shows
    // 36.
    qint64 ageHours;
};

const QList<NewsArticle> &articles()
{
    static const QList<NewsArticle> list{
        {"news-1", "Dollar steadies ahead of payrolls", "The euro holds near 1.085 as traders wait for jobs data.",
         "EURUSD,GBPUSD", 2},
        {"news-2", "Bitcoin climbs back above 43,000", "Crypto markets extend their weekly gains.", "BTCUSDT,ETHUSDT", 5},
        {"news-3", "Apple and Microsoft lead tech higher", "Large caps lift the Nasdaq 100 for a third day.",
         "AAPL,MSFT,QQQ,NAS100", 9},
        {"news-4", "Gold firms as yields ease", "Bullion trades just above 2,030 an ounce.", "XAUUSD,XAGUSD", 26},
    };
    return list;
}

// The articles' times are fixed relative to the server's start, so lists
// agree with one another while it runs.
qint64 articleTime(const NewsArticle &article)
{
    // Set once, by the first call, and kept while the process runs. An article aged 2 hours
    // therefore keeps a time 7,200,000 ms before this moment, however late it is asked for.
    static const qint64 startMs = Clock::current().nowMs();
    return startMs - article.ageHours * 3600 * 1000;
}

JsonObject newsItem(const NewsArticle &article, bool forSearch)
{
    JsonObject item;
    item.append(QStringLiteral("id"), QString::fromLatin1(article.id));
    // Only the search form carries path, tickers and keywords; for a ticker's own news the keys
    // are left out, not set to null.
    if (forSearch)
        item.append(QStringLiteral("path"), QStringLiteral("/news/%1").arg(QLatin1String(article.id)));
    item.append(QStringLiteral("time"), articleTime(article));
    if (forSearch) {
        item.append(QStringLiteral("tickers"), QString::fromLatin1(article.tickers));
        // keywords repeats the ticker text, which is still one comma-separated string and not an
        // array.
        item.append(QStringLiteral("keywords"), QString::fromLatin1(article.tickers));
    }
    item.append(QStringLiteral("title"), QString::fromUtf8(article.title));
    item.append(QStringLiteral("description"), QString::fromUtf8(article.description));
    item.append(QStringLiteral("createBy"), QStringLiteral("Tavrin Markets Desk"));
    item.append(QStringLiteral("coverImg"), QStringLiteral("https://static.tavrin.test/news/%1.png").arg(QLatin1String(article.id)));
    item.append(QStringLiteral("likeCount"), 10 + article.ageHours);
    item.append(QStringLiteral("createAvatar"), QStringLiteral("https://static.tavrin.test/avatar/desk.png"));
    return item;
}

} // namespace

JsonObject DemoReferenceData::supportCoins(const QSet<QString> &unsupported)
{
    const auto coin = [&unsupported](const char *nickname, const char *icon) {
        JsonObject item;
        // The set is matched against the lower-case icon name, and case counts: usdt switches the
        // coin off, USDT does not. An unsupported coin stays in the result with status false.
        item.append(QStringLiteral("status"), !unsupported.contains(QString::fromLatin1(icon)));
        item.append(QStringLiteral("nickname"), QString::fromLatin1(nickname));
        item.append(QStringLiteral("icon"), QStringLiteral("https://static.tavrin.test/coin/%1.png").arg(QLatin1String(icon)));
        return item;
    };
    return JsonObject{{QStringLiteral("usd"), coin("USD", "usd")}, {QStringLiteral("usdt"), coin("USDT", "usdt")}};
}

JsonObject DemoReferenceData::marketStatus(qint64 nowMs)
{
    // Saturday 00:00 UTC after now, to the Monday after it.
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs, Qt::UTC).date();
    // dayOfWeek runs from 1 for Monday to 7 for Sunday. Wednesday gives (6 - 3 + 7) % 7 = 3 days;
    // for Sunday the added 7 keeps the left side from going negative and the result is 6.
    const int daysToSaturday = (6 - today.dayOfWeek() + 7) % 7;
    // On a Saturday the remainder is 0 but its midnight has already come, so the window moves a
    // full week on. start is therefore later than nowMs on any day.
    const QDate saturday = today.addDays(daysToSaturday == 0 ? 7 : daysToSaturday);
    const qint64 start = QDateTime(saturday, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    // Days in UTC have no clock changes, so adding two of them lands exactly on Monday 00:00.
    const qint64 end = start + 2 * dayMs;
    JsonObject status;
    for (const QString &market : marketNames()) {
        // Crypto has no weekend break, so both of its times are null.
        const bool alwaysOpen = market == QLatin1String("crypto");
        JsonObject item;
        item.append(QStringLiteral("status"), true);
        item.append(QStringLiteral("gmtStart"), alwaysOpen ? JsonValue() : JsonValue(start));
        item.append(QStringLiteral("gmtEnd"), alwaysOpen ? JsonValue() : JsonValue(end));
        status.append(market, std::move(item));
    }
    return status;
}

JsonObject DemoReferenceData::makerInfo()
{
    JsonObject styles;
    JsonObject leverages;
    for (qsizetype market = 0; market < marketNames().size(); ++market) {
        const QString &name = marketNames().at(market);
        // Funds differ from the other markets in two keys: klineStyle is false and the list style
        // is v3.
        const bool listedFund = name == QLatin1String("fund");
        JsonObject style;
        style.append(QStringLiteral("klineStyle"), !listedFund);
        // The two-symbol style wants pairs of glyphs, which no listing here
        // carries: its logos are image addresses, shown by the other styles.
        style.append(QStringLiteral("listStyle"), listedFund ? QStringLiteral("v3") : QStringLiteral("v1"));
        style.append(QStringLiteral("depthStyle"), name == QLatin1String("crypto"));
        styles.append(name, std::move(style));
        JsonArray multiples;
        for (qint64 multiple : DemoInstruments::leverages(market))
            multiples.append(multiple);
        leverages.append(name, std::move(multiples));
    }
    // The array gives the market order by itself, so a reader need not rely on the key order of
    // the style and leverage objects.
    JsonArray markets;
    for (const QString &name : marketNames())
        markets.append(name);
    JsonObject info;
    info.append(QStringLiteral("makerInfo"), merchant("maker-1", "700001", 1, "Tavrin Prime", "https://www.tavrin.test"));
    info.append(QStringLiteral("dataSourceInfo"), merchant("source-1", "700002", 2, "Tavrin Data", "https://data.tavrin.test"));
    info.append(QStringLiteral("market"), std::move(markets));
    info.append(QStringLiteral("marketStyle"), std::move(styles));
    info.append(QStringLiteral("marginRateList"), std::move(leverages));
    return info;
}

JsonObject DemoReferenceData::webConfig(const ServedPages &served)
{
    const auto page = [](const char *path) { return QStringLiteral("https://www.tavrin.test/%1").arg(QLatin1String(path)); };
    JsonObject config;
    config.append(QStringLiteral("clauseService"), page("terms"));
    config.append(QStringLiteral("clausePrivacy"), page("privacy"));
    config.append(QStringLiteral("agentPage"), page("agent"));
    config.append(QStringLiteral("pilotUserGuideClause"), page("pilot/guide"));
    config.append(QStringLiteral("pilotClause"), page("pilot/terms"));
    // This address, editOpenAccount, transferPage and kycPage are taken from the argument as they
    // stand, without the fixed site prefix that page puts before a path.
    config.append(QStringLiteral("openAccount"), served.openAccount);
    config.append(QStringLiteral("taskListPage"), page("tasks"));
    config.append(QStringLiteral("taskMyCommissionPage"), page("tasks/commission"));
    config.append(QStringLiteral("editOpenAccount"), served.editOpenAccount);
    config.append(QStringLiteral("transferPage"), served.transfer);
    config.append(QStringLiteral("inviterPage"), page("invite"));
    config.append(QStringLiteral("kycPage"), served.kyc);
    return config;
}

JsonObject DemoReferenceData::calendarHome()
{
    // The flags of the markets each calendar covers: more than a card shows.
    const auto card = [](const char *number, std::initializer_list<const char *> countries) {
        JsonArray flags;
        for (const char *country : countries)
            flags.append(QStringLiteral("https://static.tavrin.test/flag/%1.png").arg(QLatin1String(country)));
        JsonObject item;
        // The number is given by hand and is not the count of flags: both cards say 2 while they
        // carry six and seven.
        item.append(QStringLiteral("number"), QString::fromLatin1(number));
        item.append(QStringLiteral("icons"), std::move(flags));
        return item;
    };
    JsonObject home;
    home.append(QStringLiteral("financial"), card("2", {"us", "gb", "de", "jp", "hk", "ca"}));
    home.append(QStringLiteral("economic"), card("2", {"us", "eu", "gb", "jp", "cn", "au", "ca"}));
    return home;
}

JsonArray DemoReferenceData::industries()
{
    // The id also names the icon image, so changing one changes the other. sort is given by hand
    // and follows the order of the array below, from 1 to 12.
    const auto industry = [](const char *id, const char *name, qint64 sort, const char *percent) {
        JsonObject item;
        item.append(QStringLiteral("id"), QString::fromLatin1(id));
        item.append(QStringLiteral("name"), QString::fromLatin1(name));
        item.append(QStringLiteral("icon"), QStringLiteral("https://static.tavrin.test/industry/%1.png").arg(QLatin1String(id)));
        item.append(QStringLiteral("sort"), sort);
        item.append(QStringLiteral("pec"), 0);
        item.append(QStringLiteral("percent"), QString::fromLatin1(percent));
        return item;
    };
    // Twelve boards over the listed stocks; the last one lists none yet.
    return JsonArray{industry("ind-tech", "Technology", 1, "0.02"),     industry("ind-fin", "Financials", 2, "0.50"),
                     industry("ind-health", "Health Care", 3, "1.84"),  industry("ind-energy", "Energy", 4, "-1.12"),
                     industry("ind-retail", "Retail", 5, "0.00"),       industry("ind-motors", "Motors", 6, "2.31"),
                     industry("ind-networks", "Networks", 7, "-0.46"), industry("ind-mining", "Mining", 8, "0.87"),
                     industry("ind-biotech", "Biotech", 9, "-2.05"),    industry("ind-logistics", "Logistics", 10, "0.33"),
                     industry("ind-foods", "Foods", 11, "-0.18"),       industry("ind-space", "Space", 12, "0.64")};
}

JsonArray DemoReferenceData::tickerNews(const QString &ticker)
{
    JsonArray items;
    for (const NewsArticle &article : articles()) {
        // Whole tickers are compared and case counts: EURUSD finds news-1, but EUR or eurusd finds
        // nothing. A ticker that no article names gives an empty array.
        if (QString::fromLatin1(article.tickers).split(QLatin1Char(',')).contains(ticker))
            items.append(newsItem(article, false));
    }
    return items;
}

JsonArray DemoReferenceData::searchNews(const QString &keyword)
{
    JsonArray items;
    for (const NewsArticle &article : articles()) {
        // Matches any part of the title or of the joined ticker text; the description is not
        // searched. The keyword usd finds news-1, news-2 and news-4 through their tickers, and an
        // empty keyword finds every article.
        if (QString::fromUtf8(article.title).contains(keyword, Qt::CaseInsensitive)
            || QString::fromLatin1(article.tickers).contains(keyword, Qt::CaseInsensitive))
            items.append(newsItem(article, true));
    }
    return items;
}

} // namespace tavrin

#pragma once

#include "app/utils/json/json_value.h"

#include <QSet>
#include <QString>

namespace tavrin {

// The demo venue's reference data that no request changes: the account
// currencies, market states, the market maker's description, the web
// pages, the calendars, the industries and the instrument news.
class DemoReferenceData {
public:
    // CoinDTO of SupportCoinDTO: usd and usdt with their status and
    // nickname, supported unless listed.
    static JsonObject supportCoins(const QSet<QString> &unsupported = {});
    // MarketDTO of MarketStatusVO: every demo market is open; all but
    // crypto close for the next weekend after nowMs.
    static JsonObject marketStatus(qint64 nowMs);
    // MakerInfoDTO, with the leverages the venue offers.
    static JsonObject makerInfo();
    // The addresses of the pages this back end serves itself.
    struct ServedPages {
        QString transfer;
        QString kyc;
        QString openAccount;
        QString editOpenAccount;
    };
    // WebPageConfigDTO: the operator's web page addresses; the funding
    // and onboarding pages are the served ones.
    static JsonObject webConfig(const ServedPages &served);

    // FinancialHomeDTO: the two calendar cards.
    static JsonObject calendarHome();
    // IndustryListItemDTO entries; their ids are DemoInstrument::industryId.
    static JsonArray industries();

    // NewsListItemDTO entries that name the ticker, newest first.
    static JsonArray tickerNews(const QString &ticker);
    // SearchNewsVO entries whose title or tickers hold the keyword
    // (case-insensitive).
    static JsonArray searchNews(const QString &keyword);
};

} // namespace tavrin

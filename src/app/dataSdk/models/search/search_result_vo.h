#pragma once

#include "app/dataSdk/models/search/search_news_vo.h"
#include "app/dataSdk/models/search/search_ticker_vo.h"
#include "app/utils/json/json_value.h"

#include <QList>

#include <optional>

namespace tavrin {

// The global search answer: instruments and news.
struct SearchResultVO {
    std::optional<QList<SearchTickerVO>> tickerResult{};
    std::optional<QList<SearchNewsVO>> newsResult{};

    static SearchResultVO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin

#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One account currency the account may use, the "usd" or the "usdt"
// record of the supported-coin answer.
struct SupportCoinDTO {
    std::optional<bool> status{};     // the currency is supported
    std::optional<QString> nickname{}; // the currency's display name
    std::optional<QString> icon{};     // read leniently: only a JSON string gives a value
    // Not read from the record: the key under which the record came ("usd"
    // or "usdt"), passed in by the holder's reader. Not written.
    std::optional<QString> sourceType{};

    static SupportCoinDTO fromJson(const JsonObject &json, std::optional<QString> sourceType = std::nullopt);
    JsonObject toJson() const;

    // The trimmed nickname when that is not empty; else the trimmed source
    // type in upper case when that is not empty; else "—".
    QString displayName() const;
};

} // namespace tavrin

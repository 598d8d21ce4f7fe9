#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The check that a backtest record attached to a publication was made for
// the published project and keeps to the size rules.
class MarketBacktestSubmission {
public:
    static constexpr qsizetype maxRecordBytes = 262144;
    static constexpr qsizetype maxEquityPoints = 512;
    static constexpr qsizetype maxFills = 200;

    // "sha256:" and the SHA-256 of the text's UTF-8 bytes in lower-case hex.
    static QString modelHash(const QString &contents);
    // Nothing when the record passes; FormatException
    // "回测结果无效或与发布模型不一致" at the first rule that fails.
    static void validate(const JsonObject &backtest, const QString &contents);

    MarketBacktestSubmission() = delete;
};

} // namespace tavrin

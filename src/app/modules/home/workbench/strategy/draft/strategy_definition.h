#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The older form-based description of a dual moving-average crossover
// strategy: product, timeframe, the two SMA periods, the buy and close
// rules, the quantity and the risk percentages. Immutable.
class StrategyDefinition {
public:
    // Named fields of copyWith: a field left out keeps its value.
    struct Changes {
        std::optional<QString> name;
        std::optional<QString> symbol;
        std::optional<QString> timeframe;
        std::optional<qint64> fastPeriod;
        std::optional<qint64> slowPeriod;
        std::optional<qint64> quantity;
        std::optional<bool> buyEnabled;
        std::optional<bool> closeEnabled;
        std::optional<double> stopLossPercent;
        std::optional<double> takeProfitPercent;
    };

    static StrategyDefinition dualSma(QString strategyId, QString name);

    // A definition from stored JSON text or a decoded map; nothing for
    // anything malformed or failing validate().
    static std::optional<StrategyDefinition> decode(const JsonValue &value);
    static std::optional<StrategyDefinition> decode(const QString &text);

    JsonObject toJson() const;
    // The compact text of toJson().
    QString encode() const;
    StrategyDefinition copyWith(const Changes &changes) const;
    // The first problem as a user message, or nothing when usable.
    std::optional<QString> validate() const;

    qint64 schemaVersion = 1;
    QString strategyId;
    QString name;
    QString mode = QStringLiteral("visual");
    QString symbol = QStringLiteral("AAPL.US");
    QString timeframe = QStringLiteral("1h");
    qint64 fastPeriod = 20;
    qint64 slowPeriod = 60;
    bool buyEnabled = true;
    bool closeEnabled = true;
    qint64 quantity = 100;
    // Percentages of the form, not money.
    double stopLossPercent = 5.0;
    double takeProfitPercent = 15.0;
    QString codeGeneratorVersion = QStringLiteral("tavrin-visual-python-v1");
};

} // namespace tavrin

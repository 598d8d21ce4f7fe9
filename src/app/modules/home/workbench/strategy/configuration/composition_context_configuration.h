#pragma once

#include "app/modules/home/workbench/strategy/document/composition_text_map.h"
#include "app/quant/backtest/cash/rules/quant_backtest_account.h"

#include <QMap>
#include <QString>

#include <optional>

namespace tavrin {

class StrategyComposition;

// The operations that write the strategy's context: run, account, funding,
// margin and product settings. Each write is one change.
class CompositionContextConfiguration {
public:
    // Sets any context key; nothing is validated.
    static void configure(StrategyComposition &document, const QString &key, const QString &text);
    // The backtest dataset, and the main product and timeframe when given.
    static void selectDataset(StrategyComposition &document, const QString &datasetId,
                              const std::optional<QString> &symbol = std::nullopt,
                              const std::optional<QString> &timeframe = std::nullopt);
    // The simulated account (its JSON text) and the initial cash.
    static void configureFunding(StrategyComposition &document, const QuantBacktestAccount &account,
                                 const QString &initialCash);
    // Linear margin sizing (or cash), the entry percent, and per-entry stop
    // loss and take profit. With margin the sizing must be valid
    // (FormatException); protections must name exactly the entry nodes
    // (StateError "开仓动作已变化，请重新打开策略参数"), each with exactly the
    // four stop-loss and take-profit settings (StateError "止损止盈配置不完整"),
    // and pass the protection checks on a trial copy (FormatException of the
    // issues joined by "；").
    static void configureMargin(StrategyComposition &document, bool margin, const QString &leverage,
                                const QString &entryPercent,
                                const std::optional<QMap<QString, CompositionTextMap>> &protections = std::nullopt);
    // "fixed" or "any" (ArgumentError otherwise); "any" also clears the main
    // product, the datasets and every node's own product and datasets. No
    // change when the scope is unchanged.
    static void configureProductScope(StrategyComposition &document, const QString &scope);
    // The whole context and every node's settings from a copy edited in a
    // dialog. StateError "策略已发生变化，请重新打开设置。" when the document
    // moved on since the copy was taken. No change when nothing differs.
    static void applyConfiguration(StrategyComposition &document, const StrategyComposition &copy,
                                   qint64 copyRevision);
    // The simulated account of the context, or nothing; the account reader's
    // FormatException for a stored account that is not valid.
    static std::optional<QuantBacktestAccount> backtestAccount(const CompositionTextMap &context);
};

} // namespace tavrin

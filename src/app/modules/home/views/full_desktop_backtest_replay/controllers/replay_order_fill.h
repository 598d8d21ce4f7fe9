#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tavrin {

// One fill shown in a replay. Price and quantity are drawing values; the
// money figures stay decimal texts.
struct ReplayOrderFill {
    QString id;
    qint64 timeMs = 0; // milliseconds since the epoch
    double price = 0;
    double quantity = 0;
    bool isBuy = true;
    std::optional<int> barIndex; // 1-based
    std::optional<QString> netPnl;
    std::optional<QString> returnRatio;
    std::optional<QString> fee;
    std::optional<QString> sideLabel;
    std::optional<QString> orderRef;
    std::optional<QString> nodeRef;

    // "10" for a whole quantity, else its shortest decimal form ("0.5").
    QString quantityLabel() const;
    // The side word, the quantity and the price with two decimals:
    // "买入 10 · 3476.20".
    QString label() const;
    // The same from the quantity's and the price's texts already made.
    QString label(const QString &quantityText, const QString &priceText) const;
    // A non-empty id, a finite price and quantity above 0.
    bool isShowable() const;
};

// The headline figures of a replayed result; the ratios are fractions.
struct ReplayBacktestSummary {
    std::optional<double> totalReturnRatio;
    std::optional<double> maxDrawdownRatio;
    std::optional<double> winRatio;
    int fillsCounted = 0;
};

// Two decimals of a drawing value, halves away from zero.
QString replayFixed2(double value);
// The shortest text of a double that reads back the same, with ".0" for a
// whole number ("2700.0").
QString replayShortestDouble(double value);

} // namespace tavrin

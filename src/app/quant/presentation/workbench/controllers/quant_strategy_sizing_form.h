#pragma once

#include "app/modules/home/workbench/strategy/document/composition_text_map.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/listener_list.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

class StrategyComposition;

// The stop-loss and take-profit of one entry action as the form holds them.
struct QuantProtectionFields {
    QString stopLossMode = QStringLiteral("none");
    QString stopLossValue;
    QString takeProfitMode = QStringLiteral("none");
    QString takeProfitValue;

    // "stopLossMode", "stopLossValue", "takeProfitMode", "takeProfitValue",
    // the values trimmed.
    CompositionTextMap values() const;
    QString &mode(const QString &kind) { return kind == QLatin1String("stopLoss") ? stopLossMode : takeProfitMode; }
    QString &value(const QString &kind) { return kind == QLatin1String("stopLoss") ? stopLossValue : takeProfitValue; }
};

// What the sizing editor holds of one composition: the capital model,
// leverage and entry percent, and each entry action's protection, kept as
// typed until one validated write. Two signatures tell what changed: the
// composition's (what the form was read from) and the form's own (what the
// user has typed since the last read or write). No widgets.
class QuantStrategySizingForm {
public:
    struct Protection {
        QString nodeId;
        QuantProtectionFields fields;
    };

    explicit QuantStrategySizingForm(const StrategyComposition &composition);

    // The project id, "capitalModel", "leverage", "entryPercent" (null when
    // absent) and the entry nodes' protections, joined by ":".
    static QString signature(const StrategyComposition &composition);
    // The compact JSON of the form as typed.
    QString formSignature() const;
    bool pending() const { return formSignature() != formBaseline_; }

    // New inputs from the host: when the composition's signature moved, the
    // form is read again and unsaved edits are dropped (true).
    bool synchronize(const StrategyComposition &composition);

    bool margin() const noexcept { return margin_; }
    const QString &leverage() const noexcept { return leverage_; }
    const QString &percent() const noexcept { return percent_; }
    const QList<Protection> &protections() const noexcept { return protections_; }
    const std::optional<QString> &status() const noexcept { return status_; }
    bool saving() const noexcept { return saving_; }

    // Every edit clears the status of the last apply.
    void setMargin(bool margin);
    void setLeverage(const QString &text);
    void setPercent(const QString &text);
    void setProtectionMode(const QString &nodeId, const QString &kind, const QString &mode);
    void setProtectionValue(const QString &nodeId, const QString &kind, const QString &text);

    // The sizing rule's refusal of the texts in margin mode, else none.
    std::optional<QString> marginError() const;
    // The budget estimate's three lines, translated, in margin mode when the
    // texts are valid; the not-ready text when the equity is no decimal.
    std::optional<QString> estimate(const QString &initialCash, const QString &currency) const;

    // The apply button: writes the form through the composition's one
    // validated change, then the hooks; the status tells the outcome.
    QCoro::Task<void> apply(StrategyComposition &composition, std::function<void()> onConfigurationChanged,
                            std::function<QCoro::Task<void>()> onApplied, bool live);
    // The settings form's flush: writes pending edits, or checks an
    // untouched form against a copy; throws the refusal. No status.
    void flush(StrategyComposition &composition);

    [[nodiscard]] Subscription subscribe(std::function<void()> listener) const { return changes_.subscribe(listener); }

private:
    void read(const StrategyComposition &composition);
    void write(StrategyComposition &composition) const;
    void edited();
    QuantProtectionFields *fields(const QString &nodeId);

    bool margin_ = false;
    QString leverage_;
    QString percent_;
    QList<Protection> protections_;
    QString source_;
    QString formBaseline_;
    std::optional<QString> status_;
    bool saving_ = false;
    ListenerList<> changes_;
    AliveToken alive_;
};

} // namespace tavrin

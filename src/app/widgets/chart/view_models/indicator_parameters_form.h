#pragma once

#include "app/widgets/chart/view_models/financial_indicator_parameters.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace tavrin {

// The in-place parameters dialog of an older indicator kind ("rsi" from
// the picker): one text per engine parameter and, for RSI, the ticked
// standard periods and the custom periods text.
class IndicatorParametersForm {
public:
    static constexpr std::array<int, 3> presetPeriods{7, 14, 21};
    static constexpr int maxPeriods = 8;

    // The standard periods among the set's RSI periods are ticked; the others,
    // joined by ", ", are the custom text, on when not empty.
    IndicatorParametersForm(QString kind, const FinancialIndicatorParameters &parameters);

    const QString &kind() const noexcept { return kind_; }
    bool loaded() const noexcept { return definition_.has_value(); }
    // One field per parameter of the definition, in its order, starting with
    // the saved text or else the default.
    void load(const IndicatorTextMap &definition, const FinancialIndicatorParameters &parameters);
    const IndicatorTextMap &fields() const noexcept { return fields_; }
    void setField(const QString &name, const QString &text) { fields_.insert(name, text); }

    const QList<int> &presets() const noexcept { return presets_; }
    void setPreset(int period, bool ticked);
    bool custom() const noexcept { return custom_; }
    void setCustom(bool on) { custom_ = on; }
    const QString &customText() const noexcept { return customText_; }
    void setCustomText(QString text) { customText_ = std::move(text); }

    // The ticked periods in their order, then the custom ones (a piece that
    // is not an integer counts as 0; an empty custom text gives one 0).
    QList<int> parsedPeriods() const;
    // The confirm gate's message, or nothing when the form may be applied.
    std::optional<QString> gateMessage() const;
    // The set with the kind's values and, for RSI, the sorted periods.
    FinancialIndicatorParameters::Ptr apply(const FinancialIndicatorParameters &parameters) const;

    // The label of a plain parameter field.
    static QString fieldLabel(const QString &name);

private:
    QString kind_;
    std::optional<IndicatorTextMap> definition_;
    IndicatorTextMap fields_;
    QList<int> presets_;
    bool custom_ = false;
    QString customText_;
};

} // namespace tavrin

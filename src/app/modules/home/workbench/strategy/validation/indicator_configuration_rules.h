#pragma once

#include "app/modules/home/workbench/strategy/document/composition_text_map.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tavrin {

// An indicator node of a strategy checked as the chart engine's indicator
// configuration it stands for: the node's settings become the
// configuration's parameters, while its colours, line width, pane and
// levels are the chart defaults, which always pass. The messages are the
// chart engine's English texts.
class IndicatorConfigurationRules {
public:
    // The first failing message of an overlay or pane study ("MA", "BOLL",
    // "ATR", "ADX", "VWAP") with these parameters over the kind's defaults,
    // or nothing when it is valid.
    static std::optional<QString> professionalError(QStringView kind, const CompositionTextMap &parameters);
    // The same for an oscillator ("kdj", "WILLR", "cci").
    static std::optional<QString> oscillatorError(QStringView kind, const CompositionTextMap &parameters);
    // The price sources a study may read: open, high, low, close, hl2, hlc3
    // and ohlc4.
    static const QStringList &sourceChoices();
};

} // namespace tavrin

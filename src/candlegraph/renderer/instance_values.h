#pragma once

#include "candlegraph/entity/indicator_text_map.h"
#include "candlegraph/entity/k_line_entity.h"
#include "candlegraph/secondary_state.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

namespace tavrin {

// How the renderers read the configured instances a candle carries.

// The value of one port of one instance; nothing when the candle has no
// such entry or port.
std::optional<double> instancePortValue(const std::optional<KLineEntity::InstanceValues> &values, const QString &id,
                                        const QString &port);

// Each port with the colour of the same index. A port past the end of the
// colours has no line of its own and is left out.
std::vector<std::pair<QString, quint32>> coloredPorts(const QStringList &ports, const QList<quint32> &colors);

// The reference levels that read as finite numbers, in map order; a level
// text that is no number cannot be placed and is left out.
std::vector<double> numericLevels(const IndicatorTextMap &levels);

// The panes that show the configured pane studies (ATR, ADX, PRO1, PRO2).
bool isPaneStudyState(SecondaryState state);
// The panes that show configured oscillators when the candles carry them.
bool isOscillatorState(SecondaryState state);
// The oscillator kind of such a pane: "kdj" for KDJ, "WILLR" for WR and
// "cci" for CCI (and for any other state).
QString oscillatorKindKey(SecondaryState state);

} // namespace tavrin

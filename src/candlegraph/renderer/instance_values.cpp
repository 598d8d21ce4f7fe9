/*
 * Looks up indicator values, colours and reference levels for the renderers, and sorts sub-chart
 * states into pane studies and oscillators. The functions keep no state, and absent or unreadable
 * input gives an empty result or is skipped.
 */
#include "candlegraph/renderer/instance_values.h"

#include <cmath>

namespace tavrin {

std::optional<double> instancePortValue(const std::optional<KLineEntity::InstanceValues> &values, const QString &id,
                                        const QString &port)
{
    if (!values)
        return std::nullopt;
    const auto instance = values->find(id);
    if (instance == values->end())
        return std::nullopt;
    const auto value = instance->second.find(port);
    // The stored value is itself optional, so even a port that is present can give nothing.
    return value == instance->second.end() ? std::nullopt : value->second;
}

std::vector<std::pair<QString, quint32>> coloredPorts(const QStringList &ports, const QList<quint32> &colors)
{
    std::vector<std::pair<QString, quint32>> result;
    // Stops at the shorter list: three ports with two colours give two pairs, and spare colours
    // are ignored.
    for (qsizetype i = 0; i < ports.size() && i < colors.size(); ++i)
        result.emplace_back(ports[i], colors[i]);
    return result;
}

std::vector<double> numericLevels(const IndicatorTextMap &levels)
{
    std::vector<double> result;
    for (const auto &[key, text] : levels) {
        bool ok = false;
        const double level = text.toDouble(&ok);
        if (ok && std::isfinite(level))
            result.push_back(level);
    }
    return result;
}

bool isPaneStudyState(SecondaryState state)
{
    return state == SecondaryState::ATR || state == SecondaryState::ADX || state == SecondaryState::PRO1 ||
           state == SecondaryState::PRO2;
}

bool isOscillatorState(SecondaryState state)
{
    return state == SecondaryState::KDJ || state == SecondaryState::WR || state == SecondaryState::CCI;
}

QString oscillatorKindKey(SecondaryState state)
{
    if (state == SecondaryState::KDJ)
        return QStringLiteral("kdj");
    if (state == SecondaryState::WR)
        return QStringLiteral("WILLR");
    return QStringLiteral("cci");
}

} // namespace tavrin

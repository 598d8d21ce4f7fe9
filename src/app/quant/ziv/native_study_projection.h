#pragma once

#include "app/utils/json/json_value.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tavrin {

// One candle's values of a live strategy's trace: column reference (node,
// ".", port) to a number, or absent.
using NativeStudyValues = std::map<QString, std::optional<double>>;

class OscillatorConfiguration;
class ProfessionalConfiguration;

// Shows a live strategy's own study nodes in the chart's professional
// overlays and oscillator panes, as if the user had configured them:
// professional studies (MA, BOLL, ATR, ADX, VWAP) first, then the
// oscillators (kdj, WILLR, cci), whose first node of each kind also sets the
// candle's single KDJ, Williams %R and CCI values.
//
// The plan reads the columns once for the candles of a whole list: the
// oscillator configurations are one shared list, and the professional ones
// are worked out once for each configuration list the candles hold.
class NativeStudyPlan {
public:
    explicit NativeStudyPlan(std::span<const JsonObject> columns, bool oscillators = true);
    ~NativeStudyPlan();

    // No column of the studies: the projection leaves every candle as it is.
    bool empty() const noexcept { return professional_.empty() && oscillators_.empty(); }
    // The value keys (node, ".", port) the projection reads, in the order of
    // the value list it takes.
    const std::vector<QString> &keys() const noexcept { return keys_; }

    // values[i] is the value under keys()[i], none when absent.
    void project(KLineEntity &candle, std::span<const std::optional<double>> values) const;
    void project(KLineEntity &candle, const NativeStudyValues &values) const;

private:
    struct Node {
        QString id;
        QString kind;
        QStringList outputs;
        std::size_t firstKey = 0;
        JsonObject parameters; // professional studies
    };
    using Professional = std::shared_ptr<const std::vector<ProfessionalConfiguration>>;

    Professional professionalFor(const Professional &current) const;
    static KLineEntity::PortValues ports(const Node &node, std::span<const std::optional<double>> values);

    std::vector<Node> professional_;
    std::vector<Node> oscillators_;
    std::shared_ptr<const std::vector<OscillatorConfiguration>> oscillatorConfigurations_;
    std::vector<QString> keys_;
    // The last configuration list met and what it became.
    mutable std::optional<std::pair<Professional, Professional>> lastProfessional_;
};

// One candle through a plan of these columns.
void projectNativeOscillators(KLineEntity &candle, std::span<const JsonObject> columns, const NativeStudyValues &values);

// The professional studies only. The user's configurations of other ids
// stay ahead; one with a strategy node's id keeps its look and pane and
// takes the node's kind and parameters; a new ADX goes to pane 1.
void projectNativeProfessional(KLineEntity &candle, std::span<const JsonObject> columns, const NativeStudyValues &values);

} // namespace tavrin

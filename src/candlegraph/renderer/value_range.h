#pragma once

#include "candlegraph/entity/indicator_text_map.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QString>

#include <algorithm>
#include <limits>
#include <optional>

namespace tavrin {

// A pane's top and bottom value while the visible candles widen it.
struct ValueRange {
    // The start values of a pane range: the top just above 0, the bottom at
    // the largest finite double, so that any value moves the bottom.
    static constexpr double kTopStart = std::numeric_limits<double>::denorm_min();
    static constexpr double kBottomStart = std::numeric_limits<double>::max();

    double top = kTopStart;
    double bottom = kBottomStart;

    // No value has moved the bottom yet.
    bool bottomUntouched() const noexcept { return bottom == kBottomStart; }
    void widen(double value) noexcept
    {
        top = std::max(top, value);
        bottom = std::min(bottom, value);
    }
    // An absent value widens nothing.
    void widen(std::optional<double> value) noexcept
    {
        if (value)
            widen(*value);
    }
    // Every port value of the instance id in the candle's map, in port
    // order; a candle without that entry adds none.
    void widenByInstance(const std::optional<KLineEntity::InstanceValues> &values, const QString &id)
    {
        if (!values)
            return;
        const auto entry = values->find(id);
        if (entry == values->end())
            return;
        for (const auto &[port, value] : entry->second)
            widen(value);
    }
    // Reference levels read as numbers; a text that is no number is skipped.
    void widenByLevels(const IndicatorTextMap &levels)
    {
        for (const auto &[key, text] : levels) {
            bool ok = false;
            const double level = text.toDouble(&ok);
            if (ok)
                widen(level);
        }
    }

    friend bool operator==(const ValueRange &, const ValueRange &) = default;
};

} // namespace tavrin

#pragma once

#include "candlegraph/secondary_state.h"

#include <QCoroTask>

#include <optional>

class QWidget;

namespace tavrin {

// The page chart's sub-chart picker: a desktop dialog with one check-box
// row per sub-chart, the current one ticked. Ticking a row ends it with
// that sub-chart; unticking the ticked row, closing or dismissing it ends
// it with nothing.
class KlineSubChartPicker {
public:
    static constexpr const char *dialogKey = "kline-sub-chart-picker";

    static QCoro::Task<std::optional<SecondaryState>> ask(QWidget *context, SecondaryState current);

    KlineSubChartPicker() = delete;
};

} // namespace tavrin

#pragma once

#include "app/utils/json/json_value.h"

#include <QWidget>

namespace tavrin {

// The backtest record an author attached to a release: datasets, metrics,
// costs and sizing, parameters, the equity curve, the fills (in a dialog
// of their own) and the record's identifiers, under a collapsed section.
// Labels are translated; values from the record are shown as they are.
class QuantMarketplaceBacktest : public QWidget {
public:
    explicit QuantMarketplaceBacktest(JsonObject backtest, QWidget *parent = nullptr);

    // Opens the fills dialog.
    void showFills();

private:
    JsonObject backtest_;
};

// Content fitted into a desktop dialog: scrolling, at most
// clamp(H − 220, 100, 620) px high for a window H px high.
QWidget *marketBacktestDialogContent(QWidget *context, QWidget *child);

} // namespace tavrin

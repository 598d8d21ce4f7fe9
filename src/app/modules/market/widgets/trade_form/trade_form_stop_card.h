#pragma once

#include "app/modules/market/widgets/trade_form/trade_form_section.h"

class QGridLayout;
class QLabel;

namespace tavrin {

class SettingsSwitch;
class TradeFormNumberField;

// The take-profit/stop-loss card of market orders: its title with the
// first limit-price tip, the switch, and while it is on the two price rows
// with their minimum texts. On a desktop frame with room for it (560 px)
// label and field stand side by side.
class TradeFormStopCard : public TradeFormSection {
public:
    static constexpr int sideBySideMinWidth = 560;

    TradeFormStopCard(TradeFormState &state, bool desktop, QWidget *parent = nullptr);

    void refresh() override;

    SettingsSwitch *toggle() const { return switch_; }
    TradeFormNumberField *takeProfitField() const { return takeProfit_.field; }
    TradeFormNumberField *stopLossField() const { return stopLoss_.field; }
    QLabel *takeProfitError() const { return takeProfit_.error; }
    QLabel *stopLossError() const { return stopLoss_.error; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct ValueRow {
        QWidget *box = nullptr;
        QGridLayout *grid = nullptr;
        QLabel *label = nullptr;
        TradeFormNumberField *field = nullptr;
        QLabel *error = nullptr;
    };

    ValueRow makeRow(const QString &key, const QString &name);
    void arrange(ValueRow &row, bool sideBySide);

    bool desktop_;
    SettingsSwitch *switch_;
    ValueRow takeProfit_;
    ValueRow stopLoss_;
    bool sideBySide_ = false;
};

} // namespace tavrin

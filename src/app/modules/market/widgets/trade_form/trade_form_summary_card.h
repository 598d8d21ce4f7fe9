#pragma once

#include "app/modules/market/widgets/trade_form/trade_form_section.h"

#include <QList>

class QLabel;
class QPushButton;

namespace tavrin {

// The order summary of the desktop page: side, type, price, quantity, the
// estimated amount and the balance, every text that explains a blocked
// order, and an OK button.
class TradeFormSummaryCard : public TradeFormSection {
public:
    TradeFormSummaryCard(TradeFormState &state, QPushButton *okButton, QWidget *parent = nullptr);

    void refresh() override;

    // The value of a row by its label ("Side", "Type", "Price", "Qty",
    // "Estimated", "Balance").
    QLabel *value(const QString &label) const;
    // The amount, take-profit and stop-loss texts, in that order.
    const QList<QLabel *> &errors() const { return errors_; }

private:
    QList<QPair<QString, QLabel *>> rows_;
    QList<QLabel *> errors_;
};

} // namespace tavrin

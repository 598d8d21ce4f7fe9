#pragma once

#include "app/quant/presentation/workbench/controllers/quant_backtest_fee_form.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace tavrin {

class QuantWorkbenchInput;

// The fee rate of a backtest typed as a percentage; the host holds it in
// basis points and hears every edit (the empty text for a refused one).
class QuantBacktestFeeEditor : public QWidget {
    Q_OBJECT

public:
    QuantBacktestFeeEditor(const QString &feeBps, std::function<void(const QString &)> onChanged,
                           QWidget *parent = nullptr);

    // The host's rebuild with its current value.
    void setFeeBps(const QString &feeBps);
    QuantWorkbenchInput *input() const noexcept { return input_; }
    QLabel *message() const noexcept { return message_; }

private:
    void refresh();

    QuantBacktestFeeForm form_;
    std::function<void(const QString &)> onChanged_;
    QuantWorkbenchInput *input_ = nullptr;
    QLabel *message_ = nullptr;
};

} // namespace tavrin

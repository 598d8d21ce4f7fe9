/*
 * Keeps the percentage shown in a fee editor and the basis points exchanged with its host in step.
 * Edits enter through change() and host values through receive(), which compares them with
 * submitted_ so that a text being typed survives its own round trip.
 */
#include "app/quant/presentation/workbench/controllers/quant_backtest_fee_form.h"

#include "app/quant/backtest/cash/rules/quant_backtest_fee.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

QuantBacktestFeeForm::QuantBacktestFeeForm(const QString &feeBps)
{
    display(feeBps);
}

void QuantBacktestFeeForm::display(const QString &feeBps)
{
    submitted_ = feeBps;
    try {
        text_ = QuantBacktestFee::bpsToPercent(feeBps);
    } catch (const FormatException &) {
        text_.clear();
    }
    error_ = QuantBacktestFee::bpsError(feeBps);
}

QString QuantBacktestFeeForm::change(const QString &text)
{
    text_ = text;
    QString result;
    std::optional<QString> message;
    try {
        result = QuantBacktestFee::percentToBps(text);
    } catch (const FormatException &failure) {
        message = failure.message();
    }
    error_ = message;
    // A refused text submits the empty string, so an empty value coming back counts as an echo and
    // keeps text and message.
    submitted_ = result;
    return result;
}

bool QuantBacktestFeeForm::receive(const QString &feeBps)
{
    if (feeBps == submitted_)
        return false;
    display(feeBps);
    return true;
}

} // namespace tavrin

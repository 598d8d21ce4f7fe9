/*
 * Adapts the panel's result-dialog interface to the shared trade-result controller. Loading,
 * failure and close are passed straight on, while success first converts each detail line, its
 * label key and its tone into the controller's own types.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_trade_result_dialog.h"

#include "app/utils/format/key_text.h"

namespace tavrin {

namespace {

TradeResultDialogDetailTone toneOf(PositionResultLine::Tone tone)
{
    // There is no default branch, so a compiler can warn when a tone is added. The normal tone
    // leaves the switch and meets the return below, which also covers a value outside the enum.
    switch (tone) {
    case PositionResultLine::Tone::positive:
        return TradeResultDialogDetailTone::positive;
    case PositionResultLine::Tone::negative:
        return TradeResultDialogDetailTone::negative;
    case PositionResultLine::Tone::normal:
        break;
    }
    return TradeResultDialogDetailTone::normal;
}

} // namespace

PositionTradeResultDialog::PositionTradeResultDialog(std::shared_ptr<TradeResultDialogPresenter> presenter)
    : controller_(std::move(presenter))
{
}

void PositionTradeResultDialog::showLoading() { controller_.showLoading(); }

void PositionTradeResultDialog::showSuccess(const QList<PositionResultLine> &lines,
                                            const std::optional<QString> &makerLogo,
                                            const std::optional<QString> &makerName, const QString &ticker)
{
    QList<TradeResultDialogDetail> details;
    details.reserve(lines.size());
    // Only the label is looked up; the value is shown as the caller formatted it.
    for (const PositionResultLine &line : lines)
        details.append({keyText(line.labelKey), line.value, toneOf(line.tone)});
    TradeResultSuccessOptions options;
    options.enableImageActions = true;
    // Both locals are handed over by move, so neither may be read after this call.
    controller_.showSuccess(std::move(details), makerLogo, makerName, ticker, std::move(options));
}

void PositionTradeResultDialog::showFailure(const QString &message) { controller_.showFailure(message); }

void PositionTradeResultDialog::close() { controller_.close(); }

} // namespace tavrin

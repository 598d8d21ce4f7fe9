#include "app/modules/market/widgets/await_trade_result/controllers/trade_result_dialog_value.h"

namespace tavrin {

TradeResultDialogAction::TradeResultDialogAction(QString label, std::function<void()> onPressed, bool isPrimary)
    : label_(std::move(label)), onPressed_(std::make_shared<const std::function<void()>>(std::move(onPressed))),
      isPrimary_(isPrimary)
{
}

void TradeResultDialogAction::press() const
{
    // A copy keeps the callback alive while it runs, even when the press
    // replaces the value that held this action.
    const auto callback = onPressed_;
    if (*callback)
        (*callback)();
}

const TradeResultDialogValue &TradeResultDialogValue::loadingValue()
{
    static const TradeResultDialogValue loading{};
    return loading;
}

QString TradeResultDialogValue::switchKey() const
{
    static const char *const names[] = {"loading", "success", "failure"};
    return QString::fromLatin1(names[static_cast<int>(status)]) + QLatin1Char('_') + title.value_or(QString()) +
           QLatin1Char('_') + subtitle.value_or(QString());
}

} // namespace tavrin

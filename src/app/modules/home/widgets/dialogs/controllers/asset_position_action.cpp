/*
 * Picks the six source texts of the position dialog for one action; AssetPositionDialogLogic takes
 * them once, when it is constructed.
 */
#include "app/modules/home/widgets/dialogs/controllers/asset_position_action.h"

namespace tavrin {

AssetPositionActionTexts AssetPositionActionTexts::of(AssetPositionAction action)
{
    const QString changeRefused = QStringLiteral("交易服务未接受修改请求。");
    switch (action) {
    case AssetPositionAction::close:
        return {QStringLiteral("平仓"), QStringLiteral("平仓数量"), QStringLiteral("确认平仓"),
                QStringLiteral("平仓请求已提交"), QStringLiteral("平仓数量必须大于 0 且不能超过当前持仓"),
                QStringLiteral("交易服务未接受平仓请求。")};
    case AssetPositionAction::takeProfit:
        return {QStringLiteral("设置止盈价"), QStringLiteral("止盈价"), QStringLiteral("保存"),
                QStringLiteral("止盈已更新。"), QStringLiteral("止盈价必须大于 0，或留空清除"), changeRefused};
    // Leaves the switch for the return below it, which serves the stop-loss case and also gives
    // the function a value on the path after the switch.
    case AssetPositionAction::stopLoss:
        break;
    }
    return {QStringLiteral("设置止损价"), QStringLiteral("止损价"), QStringLiteral("保存"), QStringLiteral("止损已更新。"),
            QStringLiteral("止损价必须大于 0，或留空清除"), changeRefused};
}

} // namespace tavrin

/*
 * Chooses the header labels of an order-table tab and gives each column a width weight and an
 * alignment. Fills tabs have their own label list; the other tabs start from a common list that is
 * then patched by index. The label order is a contract with positionRowCells, which emits its
 * cells in the same sequence.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_table_columns.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_tabs.h"

#include <QStringList>

namespace tavrin {

QList<PositionTableColumn> positionTableColumns(const QString &tab, bool marginColumn)
{
    QStringList labels;
    if (PositionsPanelTabs::isFills(tab)) {
        labels = {QStringLiteral("代码"),   QStringLiteral("名称"),   QStringLiteral("方向"),
                  QStringLiteral("平仓数量"), QStringLiteral("开仓价"), QStringLiteral("平仓价"),
                  QStringLiteral("成交额"),  QStringLiteral("已实现盈亏"), QStringLiteral("手续费"),
                  QStringLiteral("平仓时间")};
    } else {
        labels = {QStringLiteral("代码"),   QStringLiteral("名称"), QStringLiteral("方向"), QStringLiteral("数量"),
                  QStringLiteral("成交量"), QStringLiteral("成本价"), QStringLiteral("现价"),
                  QStringLiteral("盈亏 / 金额"), QStringLiteral("止损"), QStringLiteral("止盈"),
                  QStringLiteral("时间")};
        // These replacements rely on the positions in the list above, so inserting a label before
        // them means shifting the indexes.
        if (tab == PositionsPanelTabs::openOrders) {
            labels[3] = QStringLiteral("委托量");
            labels[5] = QStringLiteral("委托价");
            labels[7] = QStringLiteral("委托额");
        }
        if (tab == PositionsPanelTabs::positions) {
            if (marginColumn)
                labels[4] = QStringLiteral("成交额");
            // The twelfth label heads the action column, for which positionRowCells gives no cell.
            labels.append(QStringLiteral("操作"));
        }
    }
    QList<PositionTableColumn> columns;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        // Code, name and direction stay at the start edge; everything from the fourth column on
        // sits at the right.
        PositionTableColumn column{labels[i], 9, i >= 3};
        if (i == 0)
            column.weight = 10;
        else if (i == 1)
            column.weight = 16;
        if (tab == PositionsPanelTabs::positions && i == 2)
            column.weight = 6;
        // This has to look at the finished list: the last index is 11 only once the action label
        // is appended. The positions weights then add up to 10 + 16 + 6 + 8 × 9 + 12 = 116, so the
        // action column gets 12/116 of the width.
        if (tab == PositionsPanelTabs::positions && i == labels.size() - 1)
            column.weight = 12;
        columns.append(column);
    }
    return columns;
}

} // namespace tavrin

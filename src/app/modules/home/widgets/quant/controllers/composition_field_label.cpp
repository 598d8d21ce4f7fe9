/*
 * Looks up the display text of a setting by its key in one fixed table. The table is flat: node
 * parameters, order settings and context settings share it, and the lookup knows nothing of the
 * node that asks. A key therefore has the same label wherever it is used. An unknown key is no
 * error, so a new setting works before it has a label and simply shows its key.
 */
#include "app/modules/home/widgets/quant/controllers/composition_field_label.h"

#include <QHash>

namespace tavrin {

QString compositionFieldLabel(const QString &key)
{
    // The table is built on the first call and shared, unchanged, by later ones. Keys match
    // exactly, case included: "maxAdds" finds its label, while "maxadds" comes back as it is. The
    // keys mix camel case and underscores and must be spelled as the settings spell them. Several
    // labels also tell the user how to read the number: riskPercent takes 1 for 1%, not 0.01, and
    // an offset of 1 leaves out the current bar. Changing such a label changes what users will
    // type, so it has to agree with how the value is used.
    static const QHash<QString, QString> labels{
        {QStringLiteral("symbol"), QStringLiteral("产品（留空继承主产品）")},
        {QStringLiteral("timeframe"), QStringLiteral("数据周期")},
        {QStringLiteral("dataset"), QStringLiteral("回测数据集")},
        {QStringLiteral("trainingDataset"), QStringLiteral("训练数据集")},
        {QStringLiteral("validationDataset"), QStringLiteral("验证数据集")},
        {QStringLiteral("alignment"), QStringLiteral("时点对齐")},
        {QStringLiteral("maxAgeSeconds"), QStringLiteral("最大数据延迟（秒）")},
        {QStringLiteral("side"), QStringLiteral("多空方向")},
        {QStringLiteral("entryMode"), QStringLiteral("开仓方式")},
        {QStringLiteral("closeMode"), QStringLiteral("减仓方式")},
        {QStringLiteral("closePercent"), QStringLiteral("减仓比例（%）")},
        {QStringLiteral("maxAdds"), QStringLiteral("最多加仓次数")},
        {QStringLiteral("orderType"), QStringLiteral("订单类型")},
        {QStringLiteral("limitPrice"), QStringLiteral("限价")},
        {QStringLiteral("stopPrice"), QStringLiteral("触发价")},
        {QStringLiteral("timeInForce"), QStringLiteral("订单有效期")},
        {QStringLiteral("validBars"), QStringLiteral("有效根数")},
        {QStringLiteral("orderTag"), QStringLiteral("订单标签")},
        {QStringLiteral("triggerMode"), QStringLiteral("条件触发方式")},
        {QStringLiteral("scope"), QStringLiteral("撤单范围")},
        {QStringLiteral("functionId"), QStringLiteral("引用函数")},
        {QStringLiteral("length"), QStringLiteral("Length")},
        {QStringLiteral("k_smoothing"), QStringLiteral("K Smoothing")},
        {QStringLiteral("d_smoothing"), QStringLiteral("D Smoothing")},
        {QStringLiteral("smoothing_method"), QStringLiteral("Smoothing Method")},
        {QStringLiteral("initial_k"), QStringLiteral("Initial K")},
        {QStringLiteral("initial_d"), QStringLiteral("Initial D")},
        {QStringLiteral("constant"), QStringLiteral("Constant")},
        {QStringLiteral("period"), QStringLiteral("周期")},
        {QStringLiteral("fast"), QStringLiteral("Fast Length")},
        {QStringLiteral("slow"), QStringLiteral("Slow Length")},
        {QStringLiteral("source"), QStringLiteral("Source")},
        {QStringLiteral("oscillator_ma_type"), QStringLiteral("Oscillator MA Type")},
        {QStringLiteral("signal_ma_type"), QStringLiteral("Signal MA Type")},
        {QStringLiteral("histogram_multiplier"), QStringLiteral("Histogram Mode")},
        {QStringLiteral("signal"), QStringLiteral("Signal Length")},
        {QStringLiteral("bars"), QStringLiteral("等待根数")},
        {QStringLiteral("quantity"), QStringLiteral("固定数量")},
        {QStringLiteral("cashCap"), QStringLiteral("现金上限")},
        {QStringLiteral("value"), QStringLiteral("常量")},
        {QStringLiteral("initial"), QStringLiteral("初始值")},
        {QStringLiteral("initialCash"), QStringLiteral("初始资金")},
        {QStringLiteral("feeBps"), QStringLiteral("手续费（bps）")},
        {QStringLiteral("slippageBps"), QStringLiteral("滑点（bps）")},
        {QStringLiteral("deviation"), QStringLiteral("标准差倍数")},
        {QStringLiteral("offset"), QStringLiteral("窗口偏移（1 排除当前根）")},
        {QStringLiteral("stopLossMode"), QStringLiteral("止损方式")},
        {QStringLiteral("stopLossValue"), QStringLiteral("止损值")},
        {QStringLiteral("takeProfitMode"), QStringLiteral("止盈方式")},
        {QStringLiteral("takeProfitValue"), QStringLiteral("止盈值")},
        {QStringLiteral("trailingMode"), QStringLiteral("移动止损方式")},
        {QStringLiteral("trailingValue"), QStringLiteral("移动止损值")},
        {QStringLiteral("riskPercent"), QStringLiteral("每笔风险（%，1 表示 1%）")},
        {QStringLiteral("lotStep"), QStringLiteral("数量步长")},
        {QStringLiteral("minQuantity"), QStringLiteral("最小数量")},
        {QStringLiteral("maxQuantity"), QStringLiteral("最大数量")},
        {QStringLiteral("retrigger"), QStringLiteral("再次触发")},
        {QStringLiteral("inputCount"), QStringLiteral("条件数量")},
    };
    // The key is passed as its own default, so the result is empty only for an empty key. Callers
    // can't tell from the result whether a label was found.
    return labels.value(key, key);
}

} // namespace tavrin

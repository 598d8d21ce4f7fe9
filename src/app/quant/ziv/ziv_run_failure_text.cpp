#include "app/quant/ziv/ziv_run_failure_text.h"

#include "app/quant/ziv/result_projection.h"

namespace tavrin {

QString zivRunFailureText(const JsonValue &value)
{
    const QString text = resultText(value);
    if (text == u"research_order_quota")
        return QStringLiteral("策略产生的订单数超过当前引擎单次研究上限（research_order_quota）");
    if (text == u"response_quota")
        return QStringLiteral("本次结果超过引擎报告容量上限（response_quota）");
    return text;
}

} // namespace tavrin

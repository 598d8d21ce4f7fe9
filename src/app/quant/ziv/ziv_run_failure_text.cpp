/*
 * Turns the engine's failure and refusal codes into the text shown to the user. A run failure
 * swaps the two quota codes for explanations and passes other values through, while a refusal
 * hands those two codes to the same function and otherwise joins a looked-up meaning with the raw
 * code and path.
 */
#include "app/quant/ziv/ziv_run_failure_text.h"

#include "app/quant/ziv/result_projection.h"

#include <QHash>

namespace tavrin {

namespace {

// What each refusal code of the engine means to the trader; codes of one
// kind share a text.
QString refusalMeaning(const QString &code)
{
    // Built once, on the first call, and only read after that.
    static const QHash<QString, QString> meanings = [] {
        const struct {
            const char16_t *meaning;
            std::initializer_list<const char16_t *> codes;
        } groups[] = {
            {u"参数值超出引擎允许的范围", {u"invalid_value"}},
            {u"参数类型不符合引擎要求", {u"invalid_type"}},
            {u"缺少引擎需要的字段", {u"missing_key"}},
            {u"含有引擎不认识的字段", {u"unknown_key"}},
            {u"策略使用了当前引擎不支持的功能",
             {u"unsupported_kind", u"unsupported_setting", u"unsupported_value", u"unsupported_input",
              u"unsupported_profile", u"missing_capability"}},
            {u"策略的节点或连线无效", {u"invalid_wire", u"cyclic_strategy", u"duplicate_id"}},
            {u"引擎无法读取本次行情数据", {u"invalid_bars"}},
            {u"超出引擎单次运行的容量上限",
             {u"run_quota", u"session_quota", u"request_quota", u"request_too_large", u"response_too_large"}},
            {u"引擎内部出错", {u"out_of_memory", u"internal_error"}},
            {u"终端与引擎的请求不一致，请更新完整应用",
             {u"malformed_frame", u"invalid_envelope", u"unsupported_method", u"unsupported_version", u"unknown_run",
              u"unknown_handle", u"unknown_session", u"invalid_state"}},
        };
        QHash<QString, QString> table;
        // Flattens the groups to one entry per code, so invalid_wire and cyclic_strategy both find
        // the same text. A new code only has to join the list of its group.
        for (const auto &group : groups) {
            for (const char16_t *code : group.codes)
                table.insert(QString::fromUtf16(code), QString::fromUtf16(group.meaning));
        }
        return table;
    }();
    // A code in no group gets a general text saying that the engine refused the run.
    return meanings.value(code, QStringLiteral("引擎拒绝了本次运行"));
}

} // namespace

QString zivRunFailureText(const JsonValue &value)
{
    const QString text = resultText(value);
    if (text == u"research_order_quota")
        return QStringLiteral("策略产生的订单数超过当前引擎单次研究上限（research_order_quota）");
    if (text == u"response_quota")
        return QStringLiteral("本次结果超过引擎报告容量上限（response_quota）");
    return text;
}

QString zivEngineRefusalText(const QString &code, const QString &path)
{
    // These must be the codes zivRunFailureText explains: one listed only here would come back as
    // the bare code, without its path.
    if (code == u"research_order_quota" || code == u"response_quota")
        return zivRunFailureText(code);
    return refusalMeaning(code) + QStringLiteral("（engine: ") + code + QStringLiteral(" at ") + path
           + QStringLiteral("）");
}

} // namespace tavrin

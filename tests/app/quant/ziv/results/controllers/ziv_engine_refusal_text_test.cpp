#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/ziv/ziv_run_failure_text.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Every refusal code the engine sends: what the trader reads (in Chinese
// and, through the desktop catalogue, in English), always with the engine's
// own words and the field they name.
TEST(ZivEngineRefusalText, EachCodeTheEngineSendsReadsAsItsMeaningWithTheFieldItNames)
{
    const struct {
        const char *code;
        const char16_t *chinese;
        const char *english;
    } cases[] = {
        {"invalid_value", u"参数值超出引擎允许的范围", "A value is outside what the engine allows"},
        {"invalid_type", u"参数类型不符合引擎要求", "A value has a type the engine does not accept"},
        {"missing_key", u"缺少引擎需要的字段", "A field the engine needs is missing"},
        {"unknown_key", u"含有引擎不认识的字段", "A field the engine does not know"},
        {"unsupported_kind", u"策略使用了当前引擎不支持的功能", "The strategy uses a feature the current engine does not support"},
        {"unsupported_setting", u"策略使用了当前引擎不支持的功能", "The strategy uses a feature the current engine does not support"},
        {"unsupported_value", u"策略使用了当前引擎不支持的功能", "The strategy uses a feature the current engine does not support"},
        {"unsupported_input", u"策略使用了当前引擎不支持的功能", "The strategy uses a feature the current engine does not support"},
        {"unsupported_profile", u"策略使用了当前引擎不支持的功能", "The strategy uses a feature the current engine does not support"},
        {"missing_capability", u"策略使用了当前引擎不支持的功能", "The strategy uses a feature the current engine does not support"},
        {"invalid_wire", u"策略的节点或连线无效", "The strategy's nodes or connections are invalid"},
        {"cyclic_strategy", u"策略的节点或连线无效", "The strategy's nodes or connections are invalid"},
        {"duplicate_id", u"策略的节点或连线无效", "The strategy's nodes or connections are invalid"},
        {"invalid_bars", u"引擎无法读取本次行情数据", "The engine cannot read this run's market data"},
        {"run_quota", u"超出引擎单次运行的容量上限", "Beyond the engine's capacity for one run"},
        {"session_quota", u"超出引擎单次运行的容量上限", "Beyond the engine's capacity for one run"},
        {"request_quota", u"超出引擎单次运行的容量上限", "Beyond the engine's capacity for one run"},
        {"request_too_large", u"超出引擎单次运行的容量上限", "Beyond the engine's capacity for one run"},
        {"response_too_large", u"超出引擎单次运行的容量上限", "Beyond the engine's capacity for one run"},
        {"out_of_memory", u"引擎内部出错", "The engine failed internally"},
        {"internal_error", u"引擎内部出错", "The engine failed internally"},
        {"malformed_frame", u"终端与引擎的请求不一致，请更新完整应用",
         "The terminal's request does not match the engine; please update the full application"},
        {"invalid_envelope", u"终端与引擎的请求不一致，请更新完整应用",
         "The terminal's request does not match the engine; please update the full application"},
        {"unsupported_method", u"终端与引擎的请求不一致，请更新完整应用",
         "The terminal's request does not match the engine; please update the full application"},
        {"unsupported_version", u"终端与引擎的请求不一致，请更新完整应用",
         "The terminal's request does not match the engine; please update the full application"},
        {"unknown_run", u"终端与引擎的请求不一致，请更新完整应用",
         "The terminal's request does not match the engine; please update the full application"},
        {"unknown_handle", u"终端与引擎的请求不一致，请更新完整应用",
         "The terminal's request does not match the engine; please update the full application"},
        {"unknown_session", u"终端与引擎的请求不一致，请更新完整应用",
         "The terminal's request does not match the engine; please update the full application"},
        {"invalid_state", u"终端与引擎的请求不一致，请更新完整应用",
         "The terminal's request does not match the engine; please update the full application"},
        {"a_code_of_a_newer_engine", u"引擎拒绝了本次运行", "The engine refused this run"},
    };
    const QString path = u"request.strategy.nodes.1.settings.period"_s;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        const QString words = u"engine: "_s + code + u" at "_s + path;
        const QString text = zivEngineRefusalText(code, path);
        EXPECT_EQ(text, QString::fromUtf16(c.chinese) + u"（"_s + words + u"）"_s);
        // As the execution panel shows a run's failure: a state failure's text.
        EXPECT_EQ(desktopTextForLanguage(u"Bad state: "_s + text, u"en"_s),
                  u"Bad state: "_s + QString::fromLatin1(c.english) + u" ("_s + words + u")"_s);
    }
    // The quota codes keep their own explanations, translated too.
    EXPECT_EQ(zivEngineRefusalText(u"response_quota"_s, u""_s), u"本次结果超过引擎报告容量上限（response_quota）"_s);
    EXPECT_EQ(zivEngineRefusalText(u"research_order_quota"_s, u"orders"_s),
              u"策略产生的订单数超过当前引擎单次研究上限（research_order_quota）"_s);
    EXPECT_EQ(desktopTextForLanguage(u"本次结果超过引擎报告容量上限（response_quota）"_s, u"en"_s),
              u"This result exceeds the engine's report capacity (response_quota)"_s);
}

} // namespace
} // namespace tavrin

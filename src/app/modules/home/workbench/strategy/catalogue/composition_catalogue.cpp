/*
 * Builds the table that says what each node kind is, then answers lookups in it. buildCatalogue()
 * runs once, on the first call of entries(), and passes literal UTF-16 text through
 * CatalogueBuilder::add, which turns each call into one CompositionSpec. The order of the calls is
 * the order of the list, so moving a call moves the entry. find() scans that constant list, and
 * compositionSpec() wraps it for callers that can't go on without an entry. Ports and default
 * settings are kept apart, so one name may appear in both.
 */
#include "app/modules/home/workbench/strategy/catalogue/composition_catalogue.h"

#include "app/utils/errors/exceptions.h"

#include <initializer_list>

namespace tavrin {
namespace {

// Aggregate for one port literal. Leaving out the third value gives a required port, so
// {u"cancel", u"bool", true} is optional and {u"arm", u"bool"} is not.
struct PortDef {
    const char16_t *name;
    const char16_t *type;
    bool optional = false;
};

// Values are text even for numbers, so a default such as 1.000 keeps its digits as written.
struct SettingDef {
    const char16_t *key;
    const char16_t *value;
};

// No length is passed, so the literal is read up to its terminating zero.
QString text(const char16_t *value)
{
    return QString::fromUtf16(value);
}

// Categories are compared and shown as plain text, so entries of one category share the constant
// instead of repeating the literal.
const char16_t *const kData = u"数据与参数";
const char16_t *const kIndicators = u"指标与计算";
const char16_t *const kConditions = u"条件与事件";
const char16_t *const kState = u"状态与时间";
const char16_t *const kActions = u"交易动作";
const char16_t *const kFunctions = u"自定义函数";

// Shared by MA, BOLL, ATR and ADX; VWAP carries its own text because it has further conditions on
// calendar, time zone and history.
const char16_t *const kNativeIndicator =
    u"ZIV v4 原生指标。输入必须连接真实 K 线数据；输出仅为数学数值，不隐含交易信号。";

class CatalogueBuilder {
public:
    // Doesn't check for a kind that is already present: a second entry of the same kind would be
    // listed by entries(), but find() would stop at the first. The port order given here is kept
    // in the spec.
    void add(const char16_t *kind, const char16_t *label, const char16_t *category, const char16_t *description,
             std::initializer_list<PortDef> inputs, std::initializer_list<PortDef> outputs,
             std::initializer_list<SettingDef> defaults = {})
    {
        CompositionSpec spec;
        spec.kind = text(kind);
        spec.label = text(label);
        spec.category = text(category);
        spec.description = text(description);
        for (const PortDef &port : inputs)
            spec.inputs.append(CompositionPort{text(port.name), text(port.type), port.optional});
        for (const PortDef &port : outputs)
            spec.outputs.append(CompositionPort{text(port.name), text(port.type), port.optional});
        for (const SettingDef &setting : defaults)
            spec.defaults.insert(text(setting.key), text(setting.value));
        entries.append(std::move(spec));
    }

    QList<CompositionSpec> entries;
};

// Kinds differ by case alone in places: ATR and atr, or BOLL and boll, are separate entries with
// their own settings, so a kind must never be folded to one case.
QList<CompositionSpec> buildCatalogue()
{
    CatalogueBuilder c;
    // Shares the output name "close" with bars, so an input wired to "close" has a port of the
    // same name and type on either source.
    c.add(u"quotes", u"实时报价", kData,
          u"每次有效报价更新一次。指标周期按报价样本数计算；不以分钟 K 线或市场累计成交量替代逐笔报价。", {},
          {{u"close", u"price"}, {u"ask", u"price"}, {u"bid", u"price"}, {u"mid", u"price"}},
          {{u"symbol", u""}, {u"timeframe", u"rt"}, {u"dataset", u""}, {u"maxAgeSeconds", u"10"}});
    // Volume is typed as quantity while the other four outputs are price, so volume can't be wired
    // into an indicator's price input. The starting age limit is 86400 seconds, one day, against
    // 10 seconds for quotes.
    c.add(u"bars", u"K线数据", kData,
          u"每个数据节点可独立绑定产品、周期和数据集；留空继承项目主数据。只使用决策时点之前已收盘的数据，过期或缺失时不输出。",
          {},
          {{u"open", u"price"}, {u"high", u"price"}, {u"low", u"price"}, {u"close", u"price"}, {u"volume", u"quantity"}},
          {{u"symbol", u""},
           {u"timeframe", u""},
           {u"dataset", u""},
           {u"trainingDataset", u""},
           {u"validationDataset", u""},
           {u"alignment", u"latest_closed"},
           {u"maxAgeSeconds", u"86400"}});
    // The "value" in the output's type is the generic type, while the setting named "value" is the
    // number itself; the two only share a word.
    c.add(u"constant", u"常量", kData, u"固定数值。选择与下游输入相同的类型；价格、数量和比率不能混用。", {},
          {{u"value", u"value"}}, {{u"type", u"ratio"}, {u"value", u"30"}});
    c.add(u"parameter", u"策略参数", kData, u"引用指标设置中的参数。修改参数会更新所有引用。", {},
          {{u"value", u"value"}}, {{u"parameter", u""}});
    c.add(u"MA", u"Moving Average", kIndicators, kNativeIndicator, {{u"price", u"price"}}, {{u"value", u"price"}},
          {{u"type", u"ema"}, {u"length", u"20"}, {u"source", u"close"}});
    // Unlike boll further down, the window setting is "length" rather than "period" and the width
    // is "stddev_multiplier" rather than "deviation", so settings can't be copied between the two
    // kinds by name.
    c.add(u"BOLL", u"Bollinger Bands", kIndicators, kNativeIndicator, {{u"price", u"price"}},
          {{u"upper", u"price"}, {u"middle", u"price"}, {u"lower", u"price"}},
          {{u"length", u"20"}, {u"source", u"close"}, {u"ma_type", u"sma"}, {u"stddev_multiplier", u"2.0"}});
    c.add(u"ATR", u"Average True Range", kIndicators, kNativeIndicator, {{u"price", u"price"}}, {{u"atr", u"price"}},
          {{u"length", u"14"}, {u"smoothing", u"rma"}});
    c.add(u"ADX", u"ADX / DMI", kIndicators, kNativeIndicator, {{u"price", u"price"}},
          {{u"adx", u"ratio"}, {u"plus_di", u"ratio"}, {u"minus_di", u"ratio"}},
          {{u"di_length", u"14"}, {u"adx_smoothing", u"14"}});
    c.add(u"VWAP", u"VWAP", kIndicators,
          u"按所选 Real / Tick Volume 加权，需要 24×7 日历、固定 UTC 时区及锚点完整历史。缺失或不支持时输出无效值。",
          {{u"price", u"price"}}, {{u"vwap", u"price"}},
          {{u"source", u"hlc3"},
           {u"anchor", u"session"},
           {u"calendar", u"unknown"},
           {u"timezone", u"UTC"},
           {u"volume_type", u"unknown"},
           {u"bar_interval_seconds", u"60"}});
    c.add(u"ema", u"EMA", kIndicators, u"一条指数均线，只计算数值，不隐含任何比较或买卖条件。", {{u"price", u"price"}},
          {{u"value", u"price"}}, {{u"period", u"20"}});
    c.add(u"sma", u"SMA", kIndicators, u"一条简单均线。输入价格，输出均线值。", {{u"price", u"price"}},
          {{u"value", u"price"}}, {{u"period", u"60"}});
    c.add(u"rsi", u"RSI", kIndicators, u"输出 Wilder RSI 数值。阈值与比较方式在比较节点中设置。", {{u"price", u"price"}},
          {{u"value", u"ratio"}}, {{u"period", u"14"}});
    // "signal" is both an output and a setting here. That works because outputs are searched
    // through the port list and settings through the defaults map.
    c.add(u"macd", u"MACD", kIndicators, u"三个具名输出可分别连接。快慢周期和信号周期为独立配置。", {{u"price", u"price"}},
          {{u"macd_line", u"price"},
           {u"signal_line", u"price"},
           {u"histogram", u"price"},
           {u"line", u"price"},
           {u"signal", u"price"}},
          {{u"fast", u"12"},
           {u"slow", u"26"},
           {u"signal", u"9"},
           {u"source", u"close"},
           {u"oscillator_ma_type", u"ema"},
           {u"signal_ma_type", u"ema"},
           {u"histogram_multiplier", u"1.0"}});
    c.add(u"kdj", u"KDJ", kIndicators, u"Stochastic KDJ；完整窗口后递推计算，K、D 初值为 50，J 不截断。",
          {{u"price", u"price"}}, {{u"k", u"ratio"}, {u"d", u"ratio"}, {u"j", u"ratio"}},
          {{u"length", u"9"},
           {u"k_smoothing", u"3"},
           {u"d_smoothing", u"3"},
           {u"smoothing_method", u"smma"},
           {u"initial_k", u"50"},
           {u"initial_d", u"50"}});
    c.add(u"WILLR", u"WR", kIndicators, u"Williams %R，输出范围 −100 到 0。", {{u"price", u"price"}},
          {{u"williams_r", u"ratio"}}, {{u"length", u"14"}});
    c.add(u"cci", u"CCI", kIndicators, u"当前窗口平均绝对偏差；输出不截断。", {{u"price", u"price"}}, {{u"cci", u"ratio"}},
          {{u"length", u"20"}, {u"source", u"hlc3"}, {u"constant", u"0.015"}});
    c.add(u"boll", u"BOLL", kIndicators, u"上轨、中轨、下轨分别输出；实际算法需由引擎适配。", {{u"price", u"price"}},
          {{u"upper", u"price"}, {u"middle", u"price"}, {u"lower", u"price"}}, {{u"period", u"20"}, {u"deviation", u"2"}});
    // Both inputs and the output are generic, so a sum keeps the type of its operands; multiply
    // and divide are fixed to ratio instead.
    c.add(u"add", u"加法", kIndicators, u"两个相同类型的值相加。", {{u"a", u"value"}, {u"b", u"value"}},
          {{u"value", u"value"}}, {{u"type", u"ratio"}});
    c.add(u"subtract", u"减法", kIndicators, u"两个相同类型的值相减。", {{u"a", u"value"}, {u"b", u"value"}},
          {{u"value", u"value"}}, {{u"type", u"ratio"}});
    c.add(u"multiply", u"乘法", kIndicators, u"比率相乘；不推断货币、价格与数量间的单位转换。",
          {{u"a", u"ratio"}, {u"b", u"ratio"}}, {{u"value", u"ratio"}});
    c.add(u"divide", u"除法", kIndicators, u"比率相除；除零和精度规则由执行引擎检查。", {{u"a", u"ratio"}, {u"b", u"ratio"}},
          {{u"value", u"ratio"}});
    // A new comparison starts with type ratio, while crossUp and crossDown start with price.
    c.add(u"compare", u"比较", kConditions, u"左右输入支持端口或固定值；可选择大于、小于、等于等比较。",
          {{u"a", u"value"}, {u"b", u"value"}}, {{u"result", u"bool"}}, {{u"type", u"ratio"}, {u"operator", u"less"}});
    // Equality on the earlier bar counts. With B at 10, A going from 10 to 11 triggers, but A
    // going from 11 to 12 does not, because it was already above.
    c.add(u"crossUp", u"上穿", kConditions, u"上一根 A≤B 且本根 A>B 时触发。预热、缺失和第一根规则由引擎确定。",
          {{u"a", u"value"}, {u"b", u"value"}}, {{u"result", u"bool"}}, {{u"type", u"price"}});
    c.add(u"crossDown", u"下穿", kConditions, u"上一根 A≥B 且本根 A<B 时触发。", {{u"a", u"value"}, {u"b", u"value"}},
          {{u"result", u"bool"}}, {{u"type", u"price"}});
    // Lists the smallest group. The names match ConditionGroupInputs::name(0) and name(1), and a
    // third input would be "condition_3", so renaming a port here would break that match.
    c.add(u"and", u"全部满足 AND", kConditions, u"全部输入条件均成立。可连接其他逻辑节点形成嵌套条件。",
          {{u"a", u"bool"}, {u"b", u"bool"}}, {{u"result", u"bool"}});
    c.add(u"or", u"任一满足 OR", kConditions, u"任一条件成立。", {{u"a", u"bool"}, {u"b", u"bool"}},
          {{u"result", u"bool"}});
    c.add(u"not", u"取反 NOT", kConditions, u"对条件取反；不将缺失或预热值当作 false。", {{u"condition", u"bool"}},
          {{u"result", u"bool"}});
    c.add(u"delay", u"上一事件值", kState, u"显式保存上一事件的值。允许经此节点形成跨事件反馈；需要引擎状态支持。",
          {{u"next", u"value"}}, {{u"previous", u"value"}}, {{u"type", u"ratio"}, {u"initial", u"0"}});
    // With the default 3 bars, an arm on bar 10 watches bars 11, 12 and 13, and mode "expiry"
    // reports at bar 13. Cancel is the one input that may stay unconnected.
    c.add(u"wait", u"等待窗口", kState,
          u"触发当根不计入，观察随后 N 根（含最后一根）。期间命中会记住：可首次满足即输出，或等期满再输出。取消优先；重新触发可忽略或清空命中并重新计数，结束不足 N 根不补发。",
          {{u"arm", u"bool"}, {u"condition", u"bool"}, {u"cancel", u"bool", true}}, {{u"result", u"bool"}},
          {{u"bars", u"3"}, {u"mode", u"expiry"}, {u"retrigger", u"ignore"}});
    // With the defaults, a condition true on bars 5, 6, 7 and 8 reports on bar 7 only, since mode
    // "once" stays silent after the count is reached.
    c.add(u"consecutive", u"连续满足", kState,
          u"连续 N 根已收盘 K 线成立。假、缺失或预热重置计数；可仅首次达到 N 根输出，或此后每根输出。",
          {{u"condition", u"bool"}}, {{u"result", u"bool"}}, {{u"bars", u"3"}, {u"mode", u"once"}});
    // The default offset matters for breakouts: with period 20 at bar 100 the window is bars 80 to
    // 99. A window that held the current price could never be exceeded by it.
    c.add(u"highest", u"滚动最高价", kIndicators, u"取指定窗口最高价。偏移 1 表示只用此前 N 根，排除当前 K 线，适合突破条件。",
          {{u"price", u"price"}}, {{u"value", u"price"}}, {{u"period", u"20"}, {u"offset", u"1"}});
    c.add(u"lowest", u"滚动最低价", kIndicators, u"窗口最低价；偏移 1 排除当前 K 线。", {{u"price", u"price"}},
          {{u"value", u"price"}}, {{u"period", u"20"}, {u"offset", u"1"}});
    // Takes three separate inputs where ATR takes one. Of the two market sources only bars has
    // "high" and "low" outputs, so quotes can't feed it.
    c.add(u"atr", u"ATR", kIndicators,
          u"Wilder ATR，使用最高价、最低价和前收盘计算真实波幅；输出价格距离，预热不足不产生有效值。",
          {{u"high", u"price"}, {u"low", u"price"}, {u"close", u"price"}}, {{u"value", u"price"}}, {{u"period", u"14"}});
    // Only the factor is tied to ratio; the value stays generic. An ATR of 1.5 with factor 2 gives
    // 3.0 and is still a price, which multiply can't express because it accepts ratios alone.
    c.add(u"scale", u"数值乘系数", kIndicators, u"数值乘无单位系数，保留原单位。例如 ATR × 2 得到止损价格距离。",
          {{u"value", u"value"}, {u"factor", u"ratio"}}, {{u"value", u"value"}}, {{u"type", u"price"}});
    c.add(u"account", u"回测账户", kData,
          u"当前回测账户已提交的权益和可用资金，不读取真实交易账户。执行时由引擎提供同一时点的账户快照。", {},
          {{u"equity", u"money"}, {u"cash", u"money"}});
    c.add(u"position", u"策略持仓", kData,
          u"指定产品和多空方向的回测持仓。均价只在持仓时有效；最高价取入场后已收盘 K 线的最高价，空仓时不可用。", {},
          {{u"quantity", u"quantity"},
           {u"averagePrice", u"price"},
           {u"highestPrice", u"price"},
           {u"lowestPrice", u"price"}},
          {{u"symbol", u""}, {u"side", u"long"}});
    // By the formula in the help text, an equity of 10000 at the default 1 percent risks 100. A
    // stop distance of 3 gives 33.3, which the lot step of 1 cuts to 33, within the limits of 1
    // and 1000.
    c.add(u"riskSize", u"按风险计算数量", kActions,
          u"风险预算 = 权益 × 风险百分比 ÷ 100；数量 = 预算 ÷ 止损距离，按数量步长向下取整并限制最大数量。低于最小数量不下单；产品步长、合约乘数和资金约束由引擎预检，不能用于未适配的衍生品。",
          {{u"equity", u"money"}, {u"stopDistance", u"price"}}, {{u"quantity", u"quantity"}},
          {{u"riskPercent", u"1"}, {u"lotStep", u"1"}, {u"minQuantity", u"1"}, {u"maxQuantity", u"1000"}});
    // Has no outputs, so it ends a chain of wires. Quantity, limitPrice and stopPrice exist both
    // as optional inputs and as settings, which lets an entry work with fixed numbers alone; only
    // the condition must be wired. The three protective modes start as "none".
    c.add(u"entry", u"开仓 / 加仓", kActions,
          u"按多空方向开仓或加仓。动态数量优先于固定数量。百分比按 2=2% 输入；ATR 止损以入场时 ATR 为距离基准，移动止损使用当根 ATR，多头基于入场后最高价、空头基于最低价，只收紧不放宽。保护条件按收盘判断、下一可成交时点平仓，不代表盘中触价成交；执行适配须支持这些规则。",
          {{u"condition", u"bool"},
           {u"quantity", u"quantity", true},
           {u"atr", u"price", true},
           {u"limitPrice", u"price", true},
           {u"stopPrice", u"price", true}},
          {},
          {{u"symbol", u""},
           {u"side", u"long"},
           {u"orderType", u"market"},
           {u"limitPrice", u"1"},
           {u"stopPrice", u"1"},
           {u"timeInForce", u"GTC"},
           {u"validBars", u"1"},
           {u"orderTag", u""},
           {u"triggerMode", u"rising_edge"},
           {u"entryMode", u"open"},
           {u"maxAdds", u"3"},
           {u"quantity", u"1.000"},
           {u"cashCap", u"1000.00"},
           {u"stopLossMode", u"none"},
           {u"stopLossValue", u"2"},
           {u"takeProfitMode", u"none"},
           {u"takeProfitValue", u"4"},
           {u"trailingMode", u"none"},
           {u"trailingValue", u"2"}});
    // Its settings differ from entry in the closing part: closeMode starts as "all", with a
    // quantity and a percentage kept ready for the partial modes.
    c.add(u"exit", u"平仓 / 减仓", kActions, u"按指定方向全部平仓、固定数量减仓或按持仓百分比减仓；始终 reduce-only，不反向开仓。",
          {{u"condition", u"bool"},
           {u"quantity", u"quantity", true},
           {u"limitPrice", u"price", true},
           {u"stopPrice", u"price", true}},
          {},
          {{u"symbol", u""},
           {u"side", u"long"},
           {u"orderType", u"market"},
           {u"limitPrice", u"1"},
           {u"stopPrice", u"1"},
           {u"timeInForce", u"GTC"},
           {u"validBars", u"1"},
           {u"orderTag", u""},
           {u"triggerMode", u"rising_edge"},
           {u"closeMode", u"all"},
           {u"quantity", u"1"},
           {u"closePercent", u"50"}});
    c.add(u"cancelOrders", u"撤销挂单", kActions, u"撤销此策略指定产品、标签或全部未成交订单，不影响其他策略和真实账户。",
          {{u"condition", u"bool"}}, {},
          {{u"symbol", u""}, {u"scope", u"tag"}, {u"orderTag", u""}, {u"triggerMode", u"rising_edge"}});
    // The ports here are only a starting shape, no inputs and one ratio output. A node's effective
    // spec may differ from them, so don't read a function's real ports from the catalogue entry.
    c.add(u"function", u"自定义函数", kFunctions, u"引用函数库中的类型化纯表达式，输入输出是实际端口。表达式由引擎执行，不运行任意脚本。",
          {}, {{u"value", u"ratio"}}, {{u"functionId", u""}, {u"signature", u"{}"}});
    // A member of a local object isn't moved implicitly on return, so the move is spelled out.
    return std::move(c.entries);
}

} // namespace

// The local static is initialised once, even with concurrent first calls, and stays constant
// afterwards. References and pointers into it therefore remain valid while the program runs.
const QList<CompositionSpec> &CompositionCatalogue::entries()
{
    static const QList<CompositionSpec> catalogue = buildCatalogue();
    return catalogue;
}

// Linear scan with an exact comparison. The pointer refers to the shared list, so the caller must
// not delete it.
const CompositionSpec *CompositionCatalogue::find(QStringView kind)
{
    for (const CompositionSpec &spec : entries()) {
        if (spec.kind == kind)
            return &spec;
    }
    return nullptr;
}

// Use find() or contains() when an unknown kind is an expected case; this one throws instead of
// returning a null pointer.
const CompositionSpec &compositionSpec(QStringView kind)
{
    const CompositionSpec *spec = CompositionCatalogue::find(kind);
    if (!spec)
        throw FormatException(QStringLiteral("未知节点类型：") + kind.toString());
    return *spec;
}

} // namespace tavrin

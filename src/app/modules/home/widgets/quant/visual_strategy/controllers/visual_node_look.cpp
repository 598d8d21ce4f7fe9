/*
 * Turns a node kind, or a node with its parameters, into what the editor shows for it: colours, an
 * icon, card lines, a subtitle and a help text. The palette is a plain value filled from the
 * desktop role colours for one brightness, so a scheme change needs a new one from of(). Card
 * lines come back already translated where that applies, while subtitles and help texts come back
 * in Chinese for the caller to translate.
 */
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_node_look.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "theme/desktop_role_colors.h"

namespace tavrin {

VisualEditorColors VisualEditorColors::of(bool dark)
{
    VisualEditorColors c;
    c.dark = dark;
    const DesktopRoleColors &roles = desktopRoleColors(dark ? Brightness::dark : Brightness::light);
    // fromRgba keeps the alpha of a role colour; the QColor constructor that takes a QRgb would
    // drop it. The colours are copied, so the palette does not depend on the role table
    // afterwards.
    c.page = QColor::fromRgba(roles.canvas);
    c.panel = QColor::fromRgba(roles.panel);
    c.field = QColor::fromRgba(roles.raised);
    c.line = QColor::fromRgba(roles.line);
    c.text = QColor::fromRgba(roles.text);
    c.muted = QColor::fromRgba(roles.muted);
    c.accent = QColor::fromRgba(roles.accent);
    c.selectedFill = QColor::fromRgba(roles.selected);
    c.success = QColor::fromRgba(roles.gain);
    c.warning = QColor::fromRgba(roles.gold);
    c.primary = QColor::fromRgba(roles.filledAction);
    c.primaryInk = QColor::fromRgba(roles.onFilledAction);
    c.violet = QColor::fromRgba(roles.violet);
    return c;
}

QColor VisualEditorColors::kind(VisualNodeKind kind) const
{
    switch (kind) {
    case VisualNodeKind::bars:
    case VisualNodeKind::signal:
        return violet;
    case VisualNodeKind::condition:
        return success;
    case VisualNodeKind::risk:
        return warning;
    default:
        // Takes in ema, sma, rsi, macd, boll and order. A kind added to the enum also lands here
        // until it gets a case of its own.
        return accent;
    }
}

Icon visualNodeGlyph(VisualNodeKind kind)
{
    switch (kind) {
    case VisualNodeKind::bars:
        return Icon::visualCandlestick;
    case VisualNodeKind::condition:
        return Icon::funnel;
    case VisualNodeKind::risk:
        return Icon::shield;
    case VisualNodeKind::signal:
        return Icon::target;
    case VisualNodeKind::order:
        return Icon::layers;
    // The indicators share this icon, the same one their group has in the node library.
    default:
        return Icon::multiLine;
    }
}

QStringList visualNodeSummary(const VisualStrategyNode &node)
{
    // Both helpers capture the node by reference and are used up before the function returns.
    // translated() uses the stored value itself as the key of the translation, so a stored "做多" is
    // looked up as that text.
    const auto value = [&](const char16_t *key) { return visualParameterText(node.parameters.value(QStringView(key))); };
    const auto translated = [&](const char16_t *key) { return fullDesktopText(value(key)); };
    // Only the label is translated here; the text is appended as given, so a caller whose value
    // needs translating has to do that first.
    const auto labelled = [](const char16_t *label, const QString &text) {
        return fullDesktopText(QString::fromUtf16(label)) + QStringLiteral(": ") + text;
    };
    // An indicator's period reads "周期" in Chinese under a key of its own:
    // elsewhere "周期" is a bar timeframe, and so it reads in other languages.
    switch (node.kind) {
    case VisualNodeKind::bars:
        // The symbol is left as stored because it is an identifier, while the source is one of the
        // Chinese choices and goes through the translation.
        return {labelled(u"周期", value(u"timeframe")), value(u"symbol"), translated(u"source")};
    case VisualNodeKind::ema:
    case VisualNodeKind::sma:
        return {labelled(u"短周期", value(u"period")), labelled(u"长周期", value(u"slowPeriod"))};
    case VisualNodeKind::rsi:
        return {labelled(u"指标卡片周期", value(u"period")), QStringLiteral("RSI < ") + value(u"threshold")};
    case VisualNodeKind::macd:
        // One line without a label: parameter texts of 12, 26 and 9 give "12 / 26 / 9". The other
        // kinds return two or three lines, so a card has to cope with a varying count.
        return {value(u"period") + QStringLiteral(" / ") + value(u"slowPeriod") + QStringLiteral(" / ")
                + value(u"signalPeriod")};
    case VisualNodeKind::boll:
        return {labelled(u"指标卡片周期", value(u"period")), QStringLiteral("σ: ") + value(u"deviation")};
    case VisualNodeKind::condition:
        return {value(u"operator"), fullDesktopText(QStringLiteral("指标条件组合"))};
    case VisualNodeKind::risk:
        return {labelled(u"止损", value(u"stopLoss") + QLatin1Char('%')),
                labelled(u"止盈", value(u"takeProfit") + QLatin1Char('%')),
                labelled(u"仓位", value(u"allocation") + QLatin1Char('%'))};
    case VisualNodeKind::signal:
        return {translated(u"direction"), translated(u"action")};
    case VisualNodeKind::order:
        return {translated(u"orderType"), value(u"validity"), labelled(u"滑点", value(u"slippage") + QLatin1Char('%'))};
    }
    // The switch has no default, which lets a compiler warn about a kind without a case; such a
    // kind would get a card without lines.
    return {};
}

QString visualNodeSubtitle(VisualNodeKind kind)
{
    // The node library searches these texts as they stand, so rewording one also changes which
    // queries find the kind.
    switch (kind) {
    case VisualNodeKind::bars:
        return QStringLiteral("OHLCV");
    case VisualNodeKind::ema:
        return QStringLiteral("指数移动平均");
    case VisualNodeKind::sma:
        return QStringLiteral("简单移动平均");
    case VisualNodeKind::rsi:
        return QStringLiteral("相对强弱指标");
    case VisualNodeKind::macd:
        return QStringLiteral("趋势动量");
    case VisualNodeKind::boll:
        return QStringLiteral("布林带");
    case VisualNodeKind::condition:
        return QStringLiteral("组合逻辑");
    case VisualNodeKind::risk:
        return QStringLiteral("仓位与止损");
    case VisualNodeKind::signal:
        return QStringLiteral("方向与动作");
    case VisualNodeKind::order:
        return QStringLiteral("委托配置");
    }
    return {};
}

QString visualNodeHelp(VisualNodeKind kind)
{
    switch (kind) {
    case VisualNodeKind::bars:
        return QStringLiteral("配置产品、周期及行情来源。在回测配置中显式选择历史或公开合成输入，运行前冻结并校验。");
    case VisualNodeKind::ema:
    // ema and sma share the text because both are read as a short and a long average, as on their
    // cards.
    case VisualNodeKind::sma:
        return QStringLiteral("使用短周期与长周期均线的相对位置判断趋势。短周期必须小于长周期。");
    case VisualNodeKind::rsi:
        return QStringLiteral("相对强弱指标（RSI），用于衡量价格的超买和超卖状态。周期与阈值会同步到条件表达式。");
    case VisualNodeKind::macd:
        return QStringLiteral("由快线、慢线与信号线周期描述趋势动量。");
    case VisualNodeKind::boll:
        return QStringLiteral("通过均线周期与标准差倍数描述价格波动区间。");
    case VisualNodeKind::condition:
        return QStringLiteral("将输入指标条件以 AND 或 OR 组合，生成布尔表达式。");
    case VisualNodeKind::risk:
        return QStringLiteral("设置止损、止盈、资金占比与最大持仓数量。执行时需要由风控服务校验。");
    case VisualNodeKind::signal:
        return QStringLiteral("配置条件满足后的交易方向与开平仓动作。");
    case VisualNodeKind::order:
        return QStringLiteral("配置委托类型、有效期与滑点。本编辑器不提交真实订单。");
    }
    return {};
}

} // namespace tavrin

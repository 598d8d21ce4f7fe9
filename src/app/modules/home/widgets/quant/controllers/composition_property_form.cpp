/*
 * Turns a composition into plain row values for the property panel, with callbacks in the rows
 * that carry the user's edits back. Depending on the selection it yields the strategy context, a
 * short action summary or the full node form, which draws ports and settings one at a time. A
 * caller can pass its own composition and its own way of running edits, so the same code serves a
 * working copy. Callbacks find a node again by its id, because an edit may change the node list.
 * Connection checks for the input lists share one cache.
 */
#include "app/modules/home/widgets/quant/controllers/composition_property_form.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/controllers/composition_data_checks.h"
#include "app/modules/home/widgets/quant/controllers/composition_field_label.h"
#include "app/modules/home/workbench/strategy/bindings/composition_data_bindings.h"
#include "app/modules/home/workbench/strategy/bindings/composition_indicator_sources.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_catalogue.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_timeframes.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/editing/composition_group_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/functions/composition_function_editing.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/modules/home/workbench/strategy/graph/composition_references.h"
#include "app/modules/home/workbench/strategy/validation/composition_setting_types.h"
#include "app/utils/async/detached_task.h"

#include <QStringList>

namespace tavrin {

namespace {

using Row = CompositionPropertyRow;
using Choices = QList<std::pair<QString, QString>>;

// The order here is the order in the lists. The value "rt" is shown as live data and is left out
// where closed bars are required: in the timeframe setting of a node and for indicators that work
// on bars alone.
const QStringList &periods()
{
    static const QStringList list{QStringLiteral("rt"),  QStringLiteral("1m"),  QStringLiteral("3m"),  QStringLiteral("5m"),
                                  QStringLiteral("10m"), QStringLiteral("15m"), QStringLiteral("30m"), QStringLiteral("1h"),
                                  QStringLiteral("2h"),  QStringLiteral("4h"),  QStringLiteral("6h"),  QStringLiteral("12h"),
                                  QStringLiteral("1d"),  QStringLiteral("1w")};
    return list;
}

// The comparison respects case, and the kinds rely on that: "ATR" and "atr" are two different
// nodes with different settings. Do not make it case-insensitive.
bool isAmong(const QString &value, std::initializer_list<QStringView> options)
{
    for (QStringView option : options) {
        if (value == option)
            return true;
    }
    return false;
}

// These kinds share a layout with the operator between their two inputs, and a change of their
// value type takes a separate path in setting.
bool isComparisonNode(const QString &kind) { return isAmong(kind, {u"compare", u"crossUp", u"crossDown"}); }
bool isGroupNode(const QString &kind) { return isAmong(kind, {u"and", u"or"}); }
// Kinds listed here get the market period select above their inputs. A new indicator kind has to
// be added here, and also to the lists in indicatorMarket if it cannot use live data or a chosen
// price field.
bool isIndicatorNode(const QString &kind)
{
    return isAmong(kind, {u"MA", u"BOLL", u"ATR", u"ADX", u"VWAP", u"sma", u"ema", u"rsi", u"macd", u"boll", u"highest",
                        u"lowest", u"atr", u"kdj", u"WILLR", u"cci"});
}
// A subset of the indicator kinds, whose choice settings come from professionalChoices. WILLR is
// written in capitals too but does not belong to it.
bool isProfessionalNode(const QString &kind) { return isAmong(kind, {u"MA", u"BOLL", u"ATR", u"ADX", u"VWAP"}); }

// Content is taken as a source text to be translated when shown, unless raw is set. Pass raw for
// text that is already translated or was typed by the user, such as a node's own name.
Row text(const QString &content, int size = 11, bool bold = false, bool muted = false, bool raw = false)
{
    Row row;
    row.kind = Row::Kind::text;
    row.text = content;
    row.size = size;
    row.bold = bold;
    row.muted = muted;
    row.raw = raw;
    return row;
}

Row heading(const QString &content)
{
    Row row;
    row.kind = Row::Kind::heading;
    row.text = content;
    return row;
}

Row gap(int size)
{
    Row row;
    row.kind = Row::Kind::gap;
    row.size = size;
    return row;
}

Row field(const QString &label, const QString &value, const QString &id, std::function<void(const QString &)> changed)
{
    Row row;
    row.kind = Row::Kind::field;
    row.text = label;
    row.value = value;
    row.id = id;
    row.changed = std::move(changed);
    return row;
}

Row select(const QString &label, const QString &value, Choices choices, std::function<void(const QString &)> changed,
           const QString &id = {}, bool translate = true)
{
    Row row;
    row.kind = Row::Kind::select;
    row.text = label;
    row.value = value;
    row.choices = std::move(choices);
    row.changed = std::move(changed);
    // A select without an id is known by its label. contextSettingsRows depends on this when it
    // looks up the timeframe row as "周期", so a new label or id there has to be followed here.
    row.id = id.isEmpty() ? label : id;
    row.translateChoices = translate;
    return row;
}

Row button(const QString &label, const QString &glyph, const QString &id, std::function<void()> pressed)
{
    Row row;
    row.kind = Row::Kind::button;
    row.text = label;
    row.glyph = glyph;
    row.id = id;
    row.pressed = std::move(pressed);
    return row;
}

QString upper(const QString &value) { return value.toUpper(); }

// Capitals are for display alone: the pair for "sma" shows "SMA" but stores "sma".
Choices upperChoices(const QStringList &values)
{
    Choices choices;
    for (const QString &value : values)
        choices << std::pair{value, upper(value)};
    return choices;
}

const QStringList &sources()
{
    static const QStringList list{QStringLiteral("open"), QStringLiteral("high"), QStringLiteral("low"), QStringLiteral("close"),
                                  QStringLiteral("hl2"),  QStringLiteral("hlc3"), QStringLiteral("ohlc4")};
    return list;
}

// The allowed values of the professional indicators' choice settings.
std::optional<QStringList> professionalChoices(const QString &kind, const QString &key, const CompositionSpec &spec)
{
    // The source list is offered just to indicators whose defaults include a source. With an empty
    // spec, as for a node whose spec could not be read, the key falls through to the tests below.
    if (key == u"source" && spec.defaults.contains(u"source"))
        return sources();
    if (kind == u"MA" && key == u"type")
        return QStringList{QStringLiteral("sma"), QStringLiteral("ema"), QStringLiteral("wma")};
    if (kind == u"BOLL" && key == u"ma_type")
        return QStringList{QStringLiteral("sma")};
    if (kind == u"ATR" && key == u"smoothing")
        return QStringList{QStringLiteral("rma"), QStringLiteral("sma"), QStringLiteral("ema")};
    if (kind == u"VWAP" && key == u"anchor")
        return QStringList{QStringLiteral("session"), QStringLiteral("weekly"), QStringLiteral("monthly")};
    if (kind == u"VWAP" && key == u"calendar")
        return QStringList{QStringLiteral("unknown"), QStringLiteral("24x7")};
    if (kind == u"VWAP" && key == u"volume_type")
        return QStringList{QStringLiteral("unknown"), QStringLiteral("real"), QStringLiteral("tick")};
    // No value means that the key has no fixed list. setting then goes on to its later cases and
    // usually ends at the fixed value or parameter reference.
    return std::nullopt;
}


} // namespace

CompositionPropertyForm::CompositionPropertyForm(CompositionCanvasController &canvas, Actions actions)
    : canvas_(canvas), actions_(std::move(actions))
{
}

// Runs an edit without act and turns an exception into the editor's message. The text fields use
// it, whose callbacks run with the typed text, while selects and buttons mostly go through act or
// the perform of the caller.
void CompositionPropertyForm::direct(const std::function<void()> &edit)
{
    try {
        edit();
    } catch (const std::exception &error) {
        editor().setMessage(QuantCompositionEditorController::userMessage(error));
    }
}

QString CompositionPropertyForm::datasetLabel(const JsonObject &record)
{
    return CompositionDatasets::label(record);
}

// The selection decides the form: none gives the context, an action its summary, and another node
// the full form. Without a composition the list is empty.
QList<CompositionPropertyRow> CompositionPropertyForm::rows()
{
    QList<Row> result;
    StrategyComposition *composition = editor().d();
    if (!composition)
        return result;
    const CompositionNode *node = composition->selection();
    if (!node) {
        result = unselectedRows();
    } else if (node->isAction()) {
        actionRows(*node, result);
    } else {
        result = nodeFields(*node);
    }
    return result;
}

QList<CompositionPropertyRow> CompositionPropertyForm::unselectedRows()
{
    QList<Row> result;
    if (editor().d())
        contextRows(result);
    return result;
}

// Needs an open composition, which both callers check. The callbacks ask the editor for its
// composition again when they run, so a change goes to the one being edited at that moment and not
// to the one the rows were built from.
void CompositionPropertyForm::contextRows(QList<CompositionPropertyRow> &rows)
{
    StrategyComposition &composition = *editor().d();
    const CompositionTextMap &context = composition.settings();
    const auto act = [this](std::function<void()> edit) { editor().act(edit); };
    rows << text(QStringLiteral("策略上下文"), 13, true);
    rows << select(
        QStringLiteral("适用产品"), context.value(u"productScope"),
        {{QStringLiteral("any"), QStringLiteral("任意产品")}, {QStringLiteral("fixed"), QStringLiteral("指定产品")}},
        [this, act](const QString &value) {
            act([this, value] { CompositionContextConfiguration::configureProductScope(*editor().d(), value); });
        },
        QStringLiteral("context-product-scope"));
    // The product field appears just when the strategy is tied to a product; with a free choice
    // there is no symbol to enter. contextSettingsRows repeats this condition, and the two have to
    // agree.
    if (!CompositionDataBindings::allowsAnyProduct(composition.content())) {
        rows << field(QStringLiteral("产品"), context.value(u"symbol"), QStringLiteral("context-symbol"),
                      [this](const QString &value) {
                          direct([this, value] {
                              CompositionContextConfiguration::configure(*editor().d(), QStringLiteral("symbol"),
                                                                         value);
                          });
                      });
    }
    Choices timeframes;
    for (const QString &period : periods())
        timeframes << std::pair{period, period == u"rt" ? QStringLiteral("实时") : period};
    rows << select(QStringLiteral("周期"), context.value(u"timeframe"), timeframes, [this, act](const QString &value) {
        act([this, value] {
            CompositionContextConfiguration::configure(*editor().d(), QStringLiteral("timeframe"), value);
        });
    });
    // The capital model changes just the wording of the margin choice. The stored value is
    // "margin" in both cases.
    const bool margin = context.value(u"capitalModel") == u"linear_margin";
    // The fallback "cash" is for display when the key is absent. Nothing is stored until the user
    // picks a value; the position mode below works the same way with "net".
    rows << select(
        QStringLiteral("账户模型"), context.value(u"accountMode", QStringLiteral("cash")),
        {{QStringLiteral("cash"), QStringLiteral("现金账户")},
         {QStringLiteral("margin"), margin ? QStringLiteral("杠杆保证金账户") : QStringLiteral("全额担保做空账户")}},
        [this, act](const QString &value) {
            act([this, value] {
                CompositionContextConfiguration::configure(*editor().d(), QStringLiteral("accountMode"), value);
            });
        },
        QStringLiteral("account-mode"));
    rows << select(
        QStringLiteral("持仓模式"), context.value(u"positionMode", QStringLiteral("net")),
        {{QStringLiteral("net"), QStringLiteral("单向净持仓")},
         {QStringLiteral("hedge"), QStringLiteral("多空独立持仓")}},
        [this, act](const QString &value) {
            act([this, value] {
                CompositionContextConfiguration::configure(*editor().d(), QStringLiteral("positionMode"), value);
            });
        },
        QStringLiteral("position-mode"));
    rows << button(QStringLiteral("数据源管理"), QStringLiteral("hub"), QStringLiteral("properties-data-sources"), actions_.showDataSources);
    rows << button(QStringLiteral("函数库"), QStringLiteral("function"), QStringLiteral("properties-functions"), actions_.showFunctions);
    rows << text(QStringLiteral("选择节点查看输入、参数和输出。"), 11, false, true);
}

// Lists the bars and quotes nodes as data sources, each with a button to edit it. close is
// supplied by the caller and ends the dialog once the user moves on to a node.
QList<CompositionPropertyRow> CompositionPropertyForm::dataSourceRows(const std::function<void()> &close)
{
    QList<Row> rows;
    StrategyComposition *composition = editor().d();
    if (!composition)
        return rows;
    const CompositionTextMap &context = composition->settings();
    rows << text(fullDesktopText(QStringLiteral("主数据：")) + context.value(u"symbol") + QStringLiteral(" · ") + context.value(u"timeframe"),
                 11, true, false, true);
    rows << text(QStringLiteral("每个来源独立选择产品、周期、数据集和最大延迟。缺失或超时不产生有效信号；不前看、不使用尚未收盘的高周期数据。"), 11,
                 false, true);
    rows << gap(12);
    const QString product = fullDesktopText(QStringLiteral("运行时选择的产品"));
    for (const CompositionNode &node : composition->nodes()) {
        if (node.kind != u"bars" && node.kind != u"quotes")
            continue;
        QString title = node.label;
        try {
            // A label that still equals the catalogue's text is translated, while a label the user
            // has changed is shown as typed. The row is marked raw so that neither is translated a
            // second time.
            if (node.label == compositionSpec(node.kind).label)
                title = fullDesktopText(node.label);
        } catch (const std::exception &) {
        }
        rows << text(title, 11, true, false, true);
        // The line reads product, timeframe and, for bars, dataset. If the strategy allows any
        // product, a fixed phrase stands in for the symbol, because the product is not known
        // before the run.
        QString subtitle = (CompositionDataBindings::allowsAnyProduct(composition->content())
                                ? product
                                : CompositionDataBindings::sourceSymbol(composition->content(), node))
                           + QStringLiteral(" · ")
                           + CompositionDataBindings::sourceTimeframe(composition->content(), node);
        if (node.kind == u"bars") {
            const QString dataset = CompositionDataBindings::bindingDataset(composition->content(), node, u"dataset");
            subtitle += QStringLiteral(" · ") + (dataset.isEmpty() ? fullDesktopText(QStringLiteral("未选数据集")) : dataset);
        }
        rows << text(subtitle, 11, false, true, true);
        const QString id = node.id;
        rows << button(QStringLiteral("编辑"), QStringLiteral("tune"), QStringLiteral("data-source-edit-") + id,
                       [this, id, close] {
                           // Selecting the node is enough to bring up its form, since rows follows
                           // the selection. Closing the dialog then uncovers it.
                           CompositionNodeEditing::select(*editor().d(), CompositionNodeId(id));
                           close();
                       });
    }
    rows << button(QStringLiteral("添加数据源"), QStringLiteral("add"), QStringLiteral("data-source-add"),
                   [this, close] {
                       editor().act([this] { CompositionNodeEditing::add(*editor().d(), QStringLiteral("bars")); });
                       // A refusal inside act does not reach this callback as an exception but
                       // shows up as the editor's message. The dialog closes when there is none,
                       // so a refused addition leaves it open.
                       if (!editor().message())
                           close();
                   });
    return rows;
}

QList<CompositionPropertyRow> CompositionPropertyForm::contextSettingsRows()
{
    QList<Row> rows;
    StrategyComposition *composition = editor().d();
    if (!composition)
        return rows;
    // The same controls as the context form under their own ids.
    QList<Row> context;
    contextRows(context);
    // Finds a row by the id that contextRows gave it. An unknown id yields a blank row and no
    // error, so a changed id there would show up here as an empty control.
    const auto take = [&context](const QString &id) {
        for (const Row &row : std::as_const(context)) {
            if (row.id == id)
                return row;
        }
        return Row();
    };
    Row scope = take(QStringLiteral("context-product-scope"));
    scope.id = QStringLiteral("dialog-product-scope");
    rows << scope;
    if (!CompositionDataBindings::allowsAnyProduct(composition->content())) {
        Row symbol = take(QStringLiteral("context-symbol"));
        symbol.id = QStringLiteral("dialog-context-symbol");
        symbol.text = QStringLiteral("主产品（决策时钟）");
        rows << symbol;
    }
    // The timeframe select has no id of its own and is therefore found by its label, before both
    // are replaced here. Its callback is copied along and still writes the same setting.
    Row timeframe = take(QStringLiteral("周期"));
    timeframe.id = QStringLiteral("context-timeframe");
    timeframe.text = QStringLiteral("主周期");
    rows << timeframe;
    Row account = take(QStringLiteral("account-mode"));
    account.id = QStringLiteral("dialog-account-mode");
    rows << account;
    Row position = take(QStringLiteral("position-mode"));
    position.id = QStringLiteral("dialog-position-mode");
    rows << position;
    rows << text(composition->settings().value(u"capitalModel") == u"linear_margin"
                     ? QStringLiteral("各产品共用账户保证金；单向持仓需先平再开。仓位和杠杆在策略参数中设置；仅支持同币种线性保证金模拟。")
                     : QStringLiteral("数据节点与动作可指定其他产品；空白继承主产品。各产品共用初始资金；单向持仓需先平再开。做空须全额提供担保，卖空所得不可用于新增仓位；当前不提供杠杆借款或跨币种换汇。"),
                 11, false, true);
    return rows;
}

// An action gets a summary in place of its full form, with its details as read-only text. The
// settings themselves are changed in a separate dialog, opened through the canvas.
void CompositionPropertyForm::actionRows(const CompositionNode &node, QList<CompositionPropertyRow> &rows)
{
    const QuantCompositionLabels labels = editor().labels();
    QString label = node.label;
    try {
        if (node.label == compositionSpec(node.kind).label)
            label = fullDesktopText(node.label);
    } catch (const std::exception &) {
    }
    rows << text(label, 13, true, false, true);
    rows << gap(8);
    Row details = text(labels.actionDetails(node), 11, false, false, true);
    details.id = QStringLiteral("action-details");
    rows << details;
    rows << gap(12);
    const QString id = node.id;
    std::function<void()> edit;
    // The button is added even when the canvas offers no way to edit a node. Its callback is then
    // empty.
    if (canvas_.editNode)
        edit = [this, id] { canvas_.editNode(id); };
    rows << button(QStringLiteral("交易设置"), QStringLiteral("tune"), QStringLiteral("properties-trade-settings"), edit);
    rows << gap(8);
    rows << button(QStringLiteral("删除节点"), QStringLiteral("delete"), QStringLiteral("properties-remove-node"), [this, id] {
        startDetached(canvas_.removeNode(id), QStringLiteral("composition node removal"));
    });
}

// Draws the full form of a node that is not handled as an action. Without a graph it works on the
// editor's composition, and without a perform it runs edits through act. The callbacks hold the
// composition as a bare pointer, so a caller that passes its own copy has to keep it alive as long
// as the rows can be used.
QList<CompositionPropertyRow> CompositionPropertyForm::nodeFields(const CompositionNode &node, StrategyComposition *graph,
                                                                  Perform perform, bool showDelete)
{
    QList<Row> rows;
    StrategyComposition *composition = graph ? graph : editor().d();
    if (!composition)
        return rows;
    // The default is set before the first callback copies perform. A callback created earlier
    // would hold an empty function.
    if (!perform)
        perform = [this](const std::function<void()> &edit) { editor().act(edit); };
    const QuantCompositionLabels labels = editor().labels();
    CompositionSpec spec;
    // For an unknown kind the spec stays empty apart from the label, so the form shows no ports.
    // The name can still be edited and the node can still be deleted.
    try {
        spec = node.spec();
    } catch (const std::exception &) {
        spec.label = node.kind;
    }
    const QString id = node.id;
    rows << text(spec.label, 15, true);
    rows << text(node.id, 11, false, true, true);
    rows << field(QStringLiteral("名称"), node.label, node.id + QStringLiteral("-label"),
                  [this, composition, id](const QString &value) {
                      direct([composition, id, value] {
                          CompositionNodeEditing::updateNode(*composition, CompositionNodeId(id),
                                                             QStringLiteral("label"), value);
                      });
                  });
    // The value type is drawn here, near the top. settingVisible answers no for "type", which
    // keeps the loop over the settings from drawing it a second time.
    if (node.settings.contains(u"type"))
        setting(node, QStringLiteral("type"), *composition, perform, rows);
    if (isGroupNode(node.kind)) {
        rows << select(
            QStringLiteral("条件组模式"), node.kind,
            {{QStringLiteral("and"), QStringLiteral("全部满足")}, {QStringLiteral("or"), QStringLiteral("任一满足")}},
            [composition, perform, id](const QString &value) {
                perform([composition, id, value] {
                    CompositionGroupEditing::groupMode(*composition, CompositionNodeId(id), value);
                });
            },
            QStringLiteral("group-mode-") + node.id);
        rows << button(QStringLiteral("添加条件输入"), QStringLiteral("add"), QStringLiteral("group-add-") + node.id,
                       [composition, perform, id] {
                           perform([composition, id] {
                               CompositionGroupEditing::addGroupInput(*composition, CompositionNodeId(id));
                           });
                       });
    }
    rows << heading(isComparisonNode(node.kind) ? QStringLiteral("条件设置") : QStringLiteral("输入来源"));
    const bool indicator = isIndicatorNode(node.kind);
    if (indicator)
        indicatorMarket(node, *composition, perform, rows);
    // When the indicator takes its data from a market source, the selects of indicatorMarket stand
    // in for the port rows, and the loop below skips them. With custom input the ports appear one
    // by one.
    const bool bound =
        indicator && CompositionIndicatorSources::indicatorSource(composition->content(), node) != nullptr;
    for (const CompositionPort &port : spec.inputs) {
        if (bound || !inputVisible(*composition, node, port.name))
            continue;
        input(node, port, *composition, perform, rows);
        // The remove sign appears from three inputs on, so this form cannot bring a group below
        // two. It is put on the row that input added last: the select, or the value field if the
        // input holds a fixed value.
        if (isGroupNode(node.kind) && spec.inputs.size() > 2) {
            Row &last = rows.last();
            const QString name = port.name;
            last.trailingTooltip = QStringLiteral("移除条件输入");
            last.trailingGlyph = QStringLiteral("remove");
            last.trailing = [composition, perform, id, name] {
                perform([composition, id, name] {
                    CompositionGroupEditing::removeGroupInput(*composition, CompositionNodeId(id),
                                                              CompositionPortId(name));
                });
            };
        }
        // Drawing the operator right after input a makes the form read like the condition: a,
        // operator, b. For compare it can be chosen; for the two cross kinds it is plain text. The
        // settings loop below skips the operator for these kinds, as it is already on screen.
        if (isComparisonNode(node.kind) && port.name == u"a") {
            if (node.kind == u"compare") {
                setting(node, QStringLiteral("operator"), *composition, perform, rows);
            } else {
                rows << text(labels.operatorLabel(node), 11, true, false, true);
                rows << gap(8);
            }
        }
    }
    rows << heading(QStringLiteral("配置参数"));
    const qsizetype beforeSettings = rows.size();
    // The name, hidden settings and the operator of a comparison are passed over, which may leave
    // no row at all. The row count taken before the loop reveals that case.
    for (const auto &[key, value] : node.settings) {
        if (key == u"label" || !settingVisible(*composition, node, key) || (isComparisonNode(node.kind) && key == u"operator"))
            continue;
        setting(node, key, *composition, perform, rows);
    }
    // Settings shown elsewhere in the form (a cross's value type) or hidden
    // leave the heading with nothing of its own below it.
    if (rows.size() == beforeSettings)
        rows << text(QStringLiteral("此节点没有配置参数"), 11, false, true);
    rows << heading(QStringLiteral("输出端口"));
    for (const CompositionPort &port : QuantCompositionLabels::outputs(*composition, node)) {
        Row row = text(labels.port(node, port.name, true) + QStringLiteral("  ·  ")
                           + labels.type(composition->content().type(node, port)),
                       11, false, false, true);
        row.accent = true;
        rows << row << gap(8);
    }
    if (spec.outputs.isEmpty())
        rows << text(QStringLiteral("交易动作，引用条件并进入有序动作列表"), 11, false, true);
    rows << heading(QStringLiteral("关联连线"));
    for (const CompositionWire &wire : composition->wires()) {
        // Incoming and outgoing wires are both listed. For removal a wire is named by its target
        // node and input port, so the callback needs neither the source node nor its output.
        if (wire.from != node.id && wire.to != node.id)
            continue;
        Row row = text(labels.wire(wire), 10, false, false, true);
        const QString to = wire.to;
        const QString input = wire.input;
        row.trailingTooltip = QStringLiteral("移除连线");
        row.trailingGlyph = QStringLiteral("unlink");
        row.trailing = [composition, perform, to, input] {
            perform([composition, to, input] {
                CompositionWireEditing::disconnect(*composition,
                                                   CompositionWireId{CompositionNodeId(to), CompositionPortId(input)});
            });
        };
        rows << row;
    }
    rows << heading(QStringLiteral("说明"));
    rows << text(spec.description, 11, false, true);
    rows << gap(12);
    if (showDelete) {
        rows << button(QStringLiteral("删除节点"), QStringLiteral("delete"), QStringLiteral("properties-remove-node"), [this, id] {
            startDetached(canvas_.removeNode(id), QStringLiteral("composition node removal"));
        });
    }
    return rows;
}

// Tells whether a setting matters in the node's present state, mostly by looking at another
// setting of the same node. With orderType "stop_limit" both prices are shown, with "stop" just
// the stop price and with "market" neither. A setting that is absent reads as empty and matches
// none of the listed values.
bool CompositionPropertyForm::settingVisible(const StrategyComposition &composition, const CompositionNode &node,
                                             const QString &key)
{
    const QString &kind = node.kind;
    const auto is = [&node](QStringView setting, std::initializer_list<QStringView> values) {
        return isAmong(node.settings.value(setting), values);
    };
    if (key == u"symbol")
        return !CompositionDataBindings::allowsAnyProduct(composition.content());
    if (key == u"signature")
        return false;
    if ((key == u"timeframe" || key == u"dataset") && kind == u"quotes")
        return false;
    // The close mode governs the quantity of an exit alone. For an entry the key falls through to
    // the end and is shown.
    if (key == u"quantity" && kind == u"exit")
        return is(u"closeMode", {u"quantity"});
    if (key == u"closePercent")
        return is(u"closeMode", {u"percent"});
    if (key == u"maxAdds")
        return is(u"entryMode", {u"add"});
    if (key == u"validBars")
        return is(u"timeInForce", {u"BARS"});
    if (key == u"limitPrice")
        return is(u"orderType", {u"limit", u"stop_limit"});
    if (key == u"stopPrice")
        return is(u"orderType", {u"stop", u"stop_limit"});
    if (key == u"orderTag" && kind == u"cancelOrders")
        return is(u"scope", {u"tag"});
    // nodeFields places the value type itself, so it is not offered again as an ordinary setting.
    if (key == u"type")
        return false;
    // A protection value depends on the mode with the same prefix: stopLossValue is hidden while
    // stopLossMode is empty or "none". The mode keys match nothing here and stay visible, so a
    // protection can be switched on.
    for (const QString &protection : {QStringLiteral("stopLoss"), QStringLiteral("takeProfit"), QStringLiteral("trailing")}) {
        if (key == protection + QStringLiteral("Value")) {
            const QString mode = node.settings.value(protection + QStringLiteral("Mode"));
            return !mode.isEmpty() && mode != u"none";
        }
    }
    return true;
}

bool CompositionPropertyForm::inputVisible(const StrategyComposition &composition, const CompositionNode &node,
                                           const QString &input)
{
    // An input in use is shown whatever the settings say. If a limit order with a wired limitPrice
    // is changed to a market order, the row remains and the user can still disconnect it. The
    // tests below therefore concern just the inputs that are empty.
    if (CompositionGraph::incoming(composition.content(), node.id, input) || node.literals.contains(input))
        return true;
    const QString orderType = node.settings.value(u"orderType");
    if (input == u"limitPrice")
        return orderType == u"limit" || orderType == u"stop_limit";
    if (input == u"stopPrice")
        return orderType == u"stop" || orderType == u"stop_limit";
    if (input == u"quantity" && node.kind == u"exit")
        return node.settings.value(u"closeMode") == u"quantity";
    return true;
}

// Handles the keys whose treatment does not depend on the node kind. The result true means that
// the key is dealt with, even if no row was added; false sends setting on to its own cases.
bool CompositionPropertyForm::extendedSetting(const CompositionNode &node, const QString &key, StrategyComposition &composition,
                                              const Perform &perform, QList<CompositionPropertyRow> &rows)
{
    // The table is consulted before setting tests for names ending in "Mode". That is what keeps
    // entryMode, closeMode and triggerMode from being offered the choices for protections. The
    // labels are source texts, so one static table serves every language.
    static const QHash<QString, Choices> fixed{
        {QStringLiteral("side"), {{QStringLiteral("long"), QStringLiteral("多头")}, {QStringLiteral("short"), QStringLiteral("空头")}}},
        {QStringLiteral("entryMode"),
         {{QStringLiteral("open"), QStringLiteral("该方向空仓时开仓")}, {QStringLiteral("add"), QStringLiteral("已有该方向持仓时加仓")}}},
        {QStringLiteral("closeMode"),
         {{QStringLiteral("all"), QStringLiteral("全部平仓")},
          {QStringLiteral("quantity"), QStringLiteral("按数量减仓")},
          {QStringLiteral("percent"), QStringLiteral("按当前持仓比例减仓")}}},
        {QStringLiteral("orderType"),
         {{QStringLiteral("market"), QStringLiteral("市价单")},
          {QStringLiteral("limit"), QStringLiteral("限价单")},
          {QStringLiteral("stop"), QStringLiteral("止损市价单")},
          {QStringLiteral("stop_limit"), QStringLiteral("止损限价单")}}},
        {QStringLiteral("timeInForce"),
         {{QStringLiteral("GTC"), QStringLiteral("撤销前有效 GTC")},
          {QStringLiteral("DAY"), QStringLiteral("交易日有效 DAY")},
          {QStringLiteral("IOC"), QStringLiteral("立即成交剩余撤销 IOC")},
          {QStringLiteral("FOK"), QStringLiteral("全部立即成交 FOK")},
          {QStringLiteral("BARS"), QStringLiteral("指定根数后过期")}}},
        {QStringLiteral("triggerMode"),
         {{QStringLiteral("rising_edge"), QStringLiteral("条件由假变真时触发")},
          {QStringLiteral("each_bar"), QStringLiteral("每根满足条件时触发")}}},
        {QStringLiteral("scope"),
         {{QStringLiteral("tag"), QStringLiteral("指定产品和订单标签")},
          {QStringLiteral("symbol"), QStringLiteral("指定产品全部挂单")},
          {QStringLiteral("all"), QStringLiteral("本策略全部挂单")}}},
        {QStringLiteral("alignment"), {{QStringLiteral("latest_closed"), QStringLiteral("决策时点最近已收盘值（禁止未来数据）")}}},
    };
    const QString id = node.id;
    const QString selectId = QStringLiteral("setting-") + node.id + u'-' + key;
    const QString value = node.settings.value(key);
    StrategyComposition *graph = &composition;
    // The callback copies the id and key and not the node, since the reference passed in need not
    // outlive the building of the rows.
    const auto update = [graph, perform, id, key](const QString &chosen) {
        perform([graph, id, key, chosen] {
            CompositionNodeEditing::updateNode(*graph, CompositionNodeId(id), key, chosen);
        });
    };
    Choices choices;
    std::function<void(const QString &)> changed = update;
    bool translate = true;
    if (fixed.contains(key)) {
        choices = fixed.value(key);
    } else if (key == u"timeframe") {
        // An empty value stands for the strategy's main timeframe. Live data is no choice for a
        // single node here.
        choices << std::pair{QString(), QStringLiteral("继承主周期")};
        for (const QString &period : periods()) {
            if (period != u"rt")
                choices << std::pair{period, period};
        }
    } else if (key == u"functionId") {
        choices << std::pair{QString(), QStringLiteral("请选择函数")};
        for (const CompositionFunction &function : composition.functions())
            choices << std::pair{function.id, function.name};
        // Function names are the user's own words, so the choices of this select are not
        // translated. Choosing one goes through bindFunction and not through the plain setting
        // update.
        translate = false;
        changed = [graph, perform, id](const QString &chosen) {
            perform([graph, id, chosen] {
                CompositionFunctionEditing::bindFunction(*graph, CompositionNodeId(id), CompositionFunctionId(chosen));
            });
        };
    } else if (isAmong(key, {u"dataset", u"trainingDataset", u"validationDataset"})) {
        choices << std::pair{QString(), QStringLiteral("继承主数据集")};
        const CompositionDatasets datasets(editor().options().datasets);
        for (const JsonObject &record : datasets.records())
            choices << std::pair{CompositionDatasets::idOf(record), datasetLabel(record)};
        if (key == u"dataset") {
            // The dataset list is copied into the callback, so the choice is looked up among the
            // records that were offered. An empty choice just clears the setting, a known id binds
            // the whole record and an id that is not found changes nothing. The training and
            // validation keys keep the plain update.
            changed = [graph, perform, id, update, datasets](const QString &chosen) {
                if (chosen.isEmpty()) {
                    update(chosen);
                    return;
                }
                if (const JsonObject *record = datasets.find(chosen)) {
                    // The record is copied so that the edit does not depend on a pointer into the
                    // list when perform runs it.
                    const JsonObject bound = *record;
                    perform([graph, id, bound] {
                        CompositionDataBindings::bindDataset(*graph, CompositionNodeId(id), bound);
                    });
                }
            };
        }
    } else if (key == u"symbol" || key == u"orderTag") {
        rows << field(compositionFieldLabel(key), value, selectId, [this, graph, id, key](const QString &text) {
            direct([graph, id, key, text] {
                CompositionNodeEditing::updateNode(*graph, CompositionNodeId(id), key, text);
            });
        });
        return true;
    } else if (key == u"signature") {
        // Reporting the key as handled without adding a row keeps it out of the generic case in
        // setting, which would offer it for editing.
        return true;
    } else if (key == u"limitPrice" || key == u"stopPrice") {
        // A price that comes in through a wire or a fixed input is replaced by a note. Otherwise
        // false lets setting draw the normal choice between a fixed value and a parameter.
        if (!CompositionGraph::incoming(composition.content(), node.id, key) && !node.literals.contains(key))
            return false;
        Row note = text(fullDesktopText(compositionFieldLabel(key)) + fullDesktopText(QStringLiteral("由输入来源提供")), 11, false,
                        false, true);
        note.accent = true;
        rows << note;
        return true;
    } else {
        return false;
    }
    rows << select(compositionFieldLabel(key), value, choices, changed, selectId, translate);
    return true;
}

// Adds the rows for one setting. The cases are tried from special to general and the first match
// ends the search, so their order matters: a key that matches none ends as a fixed value or a
// reference to a parameter.
void CompositionPropertyForm::setting(const CompositionNode &node, const QString &key, StrategyComposition &composition,
                                      const Perform &perform, QList<CompositionPropertyRow> &rows)
{
    if (extendedSetting(node, key, composition, perform, rows))
        return;
    const QString &kind = node.kind;
    const QString id = node.id;
    const QString value = node.settings.value(key);
    StrategyComposition *graph = &composition;
    const auto update = [graph, perform, id, key](const QString &chosen) {
        perform([graph, id, key, chosen] {
            CompositionNodeEditing::updateNode(*graph, CompositionNodeId(id), key, chosen);
        });
    };
    const QString label = compositionFieldLabel(key);
    CompositionSpec spec;
    try {
        spec = node.spec();
    } catch (const std::exception &) {
    }
    if (isProfessionalNode(kind)) {
        // A key without a fixed list, such as a period, is not finished here and goes on to the
        // cases below.
        if (const auto allowed = professionalChoices(kind, key, spec)) {
            rows << select(key, value, upperChoices(*allowed), update);
            return;
        }
    }
    if (kind == u"cci" && key == u"source") {
        rows << select(QStringLiteral("Source"), value, upperChoices(sources()), update);
        return;
    }
    if (kind == u"kdj" && key == u"smoothing_method") {
        rows << select(QStringLiteral("Smoothing Method"), value, {{QStringLiteral("smma"), QStringLiteral("SMMA")}}, update);
        return;
    }
    if (kind == u"macd") {
        if (key == u"source") {
            Choices choices;
            for (const QString &source : sources())
                choices << std::pair{source, source};
            rows << select(label, value, choices, update);
            return;
        }
        if (key == u"oscillator_ma_type" || key == u"signal_ma_type") {
            rows << select(label, value, {{QStringLiteral("ema"), QStringLiteral("EMA")}, {QStringLiteral("sma"), QStringLiteral("SMA (Advanced)")}},
                           update);
            return;
        }
        if (key == u"histogram_multiplier") {
            rows << select(label, value,
                           {{QStringLiteral("1.0"), QStringLiteral("Standard (1×)")}, {QStringLiteral("2.0"), QStringLiteral("Scaled (2×)")}},
                           update);
            return;
        }
    }
    // The number of inputs is shown and not edited, as it follows from adding and removing inputs
    // with the controls of the group.
    if (key == u"inputCount") {
        rows << text(editor().labels().groupSummary(node), 11, false, true, true);
        return;
    }
    // A wire or fixed input on the quantity port overrides the quantity setting of an entry. The
    // note takes the place of the field so that the user does not change a number that has no
    // effect.
    if (kind == u"entry" && key == u"quantity"
        && (CompositionGraph::incoming(composition.content(), node.id, u"quantity")
            || node.literals.contains(u"quantity"))) {
        Row note = text(QStringLiteral("数量由动态输入提供，固定数量不参与"));
        note.accent = true;
        rows << note;
        return;
    }
    // The modes of stop loss, take profit and trailing end up here, the other mode keys in use
    // having been handled by extendedSetting. A new key ending in "Mode" needs its own case before
    // this one, or it is offered these choices. A trailing price is a distance, for the other
    // protections it is an absolute level.
    if (key.endsWith(u"Mode")) {
        rows << select(label, value,
                       {{QStringLiteral("none"), QStringLiteral("不启用")},
                        {QStringLiteral("percent"), QStringLiteral("百分比（2 表示 2%）")},
                        {QStringLiteral("atr"), QStringLiteral("ATR 倍数")},
                        {QStringLiteral("price"), key == u"trailingMode" ? QStringLiteral("价格距离") : QStringLiteral("绝对价格")}},
                       update);
        return;
    }
    if (key == u"retrigger") {
        rows << select(QStringLiteral("窗口内再次触发"), value,
                       {{QStringLiteral("ignore"), QStringLiteral("忽略，不延长窗口")}, {QStringLiteral("restart"), QStringLiteral("重新开始计数")}},
                       update);
        return;
    }
    if (key == u"type") {
        std::function<void(const QString &)> changed = update;
        // Comparisons change their type through changeComparisonType, while other nodes just store
        // the new value.
        if (isComparisonNode(kind))
            changed = [graph, perform, id](const QString &chosen) {
                perform([graph, id, chosen] {
                    CompositionWireEditing::changeComparisonType(*graph, CompositionNodeId(id), chosen);
                });
            };
        rows << select(QStringLiteral("数值类型"), value,
                       {{QStringLiteral("price"), QStringLiteral("价格")},
                        {QStringLiteral("ratio"), QStringLiteral("比率 / 指标数值")},
                        {QStringLiteral("quantity"), QStringLiteral("数量")},
                        {QStringLiteral("money"), QStringLiteral("金额 / 账户权益")},
                        {QStringLiteral("integer"), QStringLiteral("正整数")},
                        {QStringLiteral("bool"), QStringLiteral("条件真假")}},
                       changed);
        return;
    }
    if (key == u"operator") {
        Choices operators;
        const QStringList names{QStringLiteral("less"),          QStringLiteral("less_equal"), QStringLiteral("greater"),
                                QStringLiteral("greater_equal"), QStringLiteral("equal"),      QStringLiteral("not_equal")};
        for (const QString &name : names) {
            // The label of an operator is worked out from a node, so a throwaway copy is given
            // each operator in turn. The wording in the list is then the same as elsewhere in the
            // editor, and the real node stays untouched.
            CompositionNode probe = node;
            probe.settings.insert(QStringLiteral("operator"), name);
            operators << std::pair{name, editor().labels().operatorLabel(probe)};
        }
        rows << select(QStringLiteral("比较方式"), value, operators, update, {}, false);
        return;
    }
    // The stored value is the bare id of the parameter, without the "$" that marks a reference in
    // an ordinary setting. The id is shown behind the label, so that two parameters with the same
    // label can be told apart.
    if (key == u"parameter") {
        Choices choices{{QString(), fullDesktopText(QStringLiteral("请选择参数"))}};
        for (const CompositionParameter &parameter : composition.parameters())
            choices << std::pair{parameter.id, parameter.label + QStringLiteral(" (") + parameter.id + u')'};
        rows << select(QStringLiteral("引用参数"), value, choices, update, {}, false);
        return;
    }
    if (key == u"mode") {
        // The key "mode" has a different meaning for wait than for other kinds, so the node kind
        // picks the list.
        const Choices choices = kind == u"wait"
            ? Choices{{QStringLiteral("expiry"), QStringLiteral("期间命中过，期满时输出")},
                      {QStringLiteral("first_hit"), QStringLiteral("窗口内首次满足立即输出")}}
            : Choices{{QStringLiteral("once"), QStringLiteral("首次达到连续根数时输出")},
                      {QStringLiteral("every"), QStringLiteral("达到后每根都输出")}};
        rows << select(QStringLiteral("输出时机"), value, choices, update);
        return;
    }
    // A fixed value or a reference to a parameter of a fitting type.
    QString shown = fullDesktopText(label);
    // For the lengths of an indicator the label also names the unit that is counted, in the form
    // "指标周期（unit）". That unit depends on the indicator's data source.
    if (isIndicatorNode(kind) && isAmong(key, {u"period", u"fast", u"slow", u"signal"}))
        shown = fullDesktopText(key == u"period" ? QStringLiteral("指标周期") : label) + QStringLiteral("（")
                + fullDesktopText(CompositionIndicatorSources::indicatorSampleUnit(composition.content(), node))
                + QStringLiteral("）");
    // Just parameters whose type suits the setting are offered. A reference is stored as "$" and
    // the parameter id: "$fast" selects the parameter fast, while "14" selects the fixed value and
    // puts 14 into the field below.
    Choices choices{{QStringLiteral("_fixed"), fullDesktopText(QStringLiteral("固定值"))}};
    const QStringList types = CompositionSettingTypes::settingTypes(node, key);
    for (const CompositionParameter &parameter : composition.parameters()) {
        if (types.contains(parameter.type))
            choices << std::pair{QStringLiteral("$") + parameter.id, fullDesktopText(QStringLiteral("引用 ")) + parameter.label};
    }
    const bool reference = value.startsWith(u'$');
    rows << select(shown, reference ? value : QStringLiteral("_fixed"), choices,
                   [graph, perform, id, key](const QString &chosen) {
                       perform([graph, id, key, chosen] {
                           // Changing from a reference to a fixed value writes what the reference
                           // resolves to, so the result stays the same until the user edits it: if
                           // fast is 12, "$fast" becomes "12". The node is looked up inside the
                           // edit, as it may have changed since the rows were built.
                           const CompositionNode *current = graph->node(id);
                           CompositionNodeEditing::updateNode(
                               *graph, CompositionNodeId(id), key,
                               chosen == u"_fixed" && current
                                   ? CompositionReferences::resolved(graph->content(), *current, key)
                                   : chosen);
                       });
                   },
                   QStringLiteral("reference-") + node.id + u'-' + key, false);
    // A referenced value is changed at the parameter itself, so the text field is added for fixed
    // values alone.
    if (!reference) {
        Row row = field(QStringLiteral("值"), value, QStringLiteral("setting-") + node.id + u'-' + key,
                        [this, graph, id, key](const QString &text) {
                            direct([graph, id, key, text] {
                                CompositionNodeEditing::updateNode(*graph, CompositionNodeId(id), key, text);
                            });
                        });
        rows << row;
    }
}

// Nodes are compared by position, so the same nodes in another order count as different. That errs
// on the harmless side: previewError then builds its cache again and gives the same answers.
bool CompositionPropertyForm::sameConnections(const CompositionContent &a, const CompositionContent &b)
{
    // What a connection check reads: the wires, the parameters and
    // functions that give types, and each node's kind, settings and fixed
    // inputs; names and places do not count.
    if (a.wires != b.wires || a.parameters != b.parameters || a.functions != b.functions || a.nodes.size() != b.nodes.size())
        return false;
    for (qsizetype i = 0; i < a.nodes.size(); ++i) {
        const CompositionNode &left = a.nodes[i];
        const CompositionNode &right = b.nodes[i];
        if (left.id != right.id || left.kind != right.kind || left.settings != right.settings || left.literals != right.literals)
            return false;
    }
    return true;
}

// Tells why an output may not be connected to an input; no value means that it may. Answers are
// kept per pair of ports, because an open list or a dragged wire can ask about many pairs while
// the graph stays the same.
std::optional<QString> CompositionPropertyForm::previewError(const StrategyComposition &composition, const QString &from,
                                                             const QString &output, const QString &to, const QString &input)
{
    std::optional<CompositionWire> replacing;
    // While the user reroutes a wire that starts at this same output, that wire is handed to the
    // check as the one to be replaced. This applies just to the editor's own composition, not to a
    // copy opened in a dialog.
    if (&composition == editor().d()) {
        if (const CompositionWire *rerouted = canvas_.reroutedWire(); rerouted && rerouted->from == from && rerouted->output == output)
            replacing = *rerouted;
    }
    // The content is compared once per revision, not for every candidate.
    const bool sameRevision = &composition == previewComposition_ && composition.revision() == previewRevision_;
    // The cache is dropped when the composition, the rerouted wire, the epoch or the content
    // relevant to connections differs. At an unchanged revision the comparison of the content is
    // skipped. Moving a node raises no difference in that content, so the answers survive it.
    if (&composition != previewComposition_ || replacing != previewWire_ || editor().wireEpoch() != previewEpoch_
        || (!sameRevision && !sameConnections(previewContent_, composition.content()))) {
        previewErrors_.clear();
        previewComposition_ = &composition;
        // A full copy of the content is kept, since a later call has to compare against the state
        // the answers were computed from and not against the live object.
        previewContent_ = composition.content();
        previewWire_ = replacing;
        previewEpoch_ = editor().wireEpoch();
        previewAcyclic_ = !CompositionGraph::hasCycle(composition.content(), composition.wires());
        previewBlocked_.clear();
    }
    // The revision is stored even when the cache was kept. After a change that did not matter, the
    // next calls at this revision can then skip the comparison.
    previewRevision_ = composition.revision();
    const QString key = from + u'|' + output + u'|' + to + u'|' + input;
    const auto found = previewErrors_.constFind(key);
    if (found != previewErrors_.constEnd())
        return *found;
    // Counts the checks that were really made; answers from the cache have returned before this
    // point.
    ++previewChecks_;
    // One downstream set per target: a source outside it closes no cycle
    // in an acyclic graph, so its check needs no cycle search.
    auto blocked = previewBlocked_.find(to);
    if (blocked == previewBlocked_.end()) {
        const QStringList downstream = CompositionGraph::blockedSources(composition.content(), to);
        blocked = previewBlocked_.insert(to, QSet<QString>(downstream.cbegin(), downstream.cend()));
    }
    // With wires from n1 to n2 and from n2 to n3, n3 lies downstream of n1: a wire from n3 to n1
    // would close a cycle, a wire from n1 to n3 would not. If the graph already holds a cycle, the
    // shortcut does not apply and the full check is made.
    const bool closesNoCycle = previewAcyclic_ && !blocked->contains(from);
    const std::optional<QString> error = CompositionWireEditing::connectionError(
        composition.content(), CompositionNodeId(from), CompositionPortId(output), CompositionNodeId(to),
        CompositionPortId(input), true, replacing, closesNoCycle);
    // The answer that a connection is allowed is stored as well, so it is not worked out again.
    previewErrors_.insert(key, error);
    return error;
}

// Lists what an input can be set to: nothing, a fixed value, or an output as "node|output". The
// first two values start with an underscore and hold no bar, and chooseInput tells them apart by
// comparing them first.
QList<std::pair<QString, QString>> CompositionPropertyForm::inputChoices(const StrategyComposition &composition,
                                                                         const QString &nodeId, const CompositionPort &port)
{
    Choices choices{{QStringLiteral("_none"), fullDesktopText(port.optional ? QStringLiteral("不启用（可选输入）") : QStringLiteral("请选择输入"))},
                    {QStringLiteral("_literal"), fullDesktopText(QStringLiteral("固定值"))}};
    const QStringList blocked = CompositionGraph::blockedSources(composition.content(), nodeId);
    for (const CompositionNode &source : composition.nodes()) {
        // A node that would close a cycle is passed over as a whole, which spares a check for each
        // of its outputs.
        if (blocked.contains(source.id))
            continue;
        for (const CompositionPort &output : QuantCompositionLabels::outputs(composition, source)) {
            if (!previewError(composition, source.id, output.name, nodeId, port.name))
                choices << std::pair{source.id + u'|' + output.name, sourceLabel(composition, source, output.name)};
        }
    }
    return choices;
}

QString CompositionPropertyForm::sourceLabel(const StrategyComposition &composition, const CompositionNode &source,
                                             const QString &output) const
{
    const QuantCompositionLabels labels = canvas_.editor().labels();
    // Data sources are described by product and timeframe as well as by name, because several of
    // them may differ in nothing else. Other nodes need just their usual reference text.
    if (source.kind != u"bars" && source.kind != u"quotes")
        return labels.reference(source, output);
    return labels.node(source) + QStringLiteral(" · ")
           + (CompositionDataBindings::allowsAnyProduct(composition.content())
                  ? fullDesktopText(QStringLiteral("运行时选择的产品"))
                  : CompositionDataBindings::sourceSymbol(composition.content(), source))
           + QStringLiteral(" · ") + CompositionDataBindings::sourceTimeframe(composition.content(), source)
           + QStringLiteral(" · ") + labels.port(source, output, true);
}

// Adds the select for one input and, for a fixed value, the field to edit it. nodeFields relies on
// at least one row being added, as it attaches the remove sign to the last one.
void CompositionPropertyForm::input(const CompositionNode &node, const CompositionPort &port, StrategyComposition &composition,
                                    const Perform &perform, QList<CompositionPropertyRow> &rows)
{
    const QuantCompositionLabels labels = editor().labels();
    const QString type = composition.content().type(node, port);
    const QString label = labels.port(node, port.name) + QStringLiteral(" · ") + labels.type(type);
    const CompositionWire *wire = CompositionGraph::incoming(composition.content(), node.id, port.name);
    const bool literal = node.literals.contains(port.name);
    // A wire takes precedence over a fixed value, and without either the input counts as unset. A
    // wire from output close of node n1 reads "n1|close", in the same form that inputChoices
    // produces, so the present choice is found in the full list.
    const QString selected = wire ? wire->from + u'|' + wire->output : literal ? QStringLiteral("_literal") : QStringLiteral("_none");
    // The row holds the current choice; the others, each a connection
    // check and a label over the whole composition, are made when the
    // select opens.
    Choices current;
    if (!wire) {
        current << std::pair{selected, literal ? fullDesktopText(QStringLiteral("固定值"))
                                               : fullDesktopText(port.optional ? QStringLiteral("不启用（可选输入）") : QStringLiteral("请选择输入"))};
    } else if (const CompositionNode *source = composition.node(wire->from)) {
        current << std::pair{selected, sourceLabel(composition, *source, wire->output)};
    }
    StrategyComposition *graph = &composition;
    const QString id = node.id;
    const QString name = port.name;
    Row row = select(label, selected, current,
                     [this, graph, perform, id, name, type](const QString &chosen) {
                         // Choosing an input may first ask the user a question, so it runs as a
                         // task that this callback starts and does not wait for.
                         startDetached(chooseInput(graph, perform, id, name, chosen, type), QStringLiteral("composition input choice"));
                     },
                     QStringLiteral("input-") + node.id + u'-' + port.name, false);
    // The port is captured by value, as the spec it came from ends with the building of the rows.
    row.choicesOnOpen = [this, graph, id, port] { return inputChoices(*graph, id, port); };
    rows << row;
    if (!wire && literal) {
        rows << field(
            QStringLiteral("固定值"), node.literals.value(port.name),
            QStringLiteral("literal-") + node.id + u'-' + port.name, [this, graph, id, name](const QString &text) {
                direct([graph, id, name, text] {
                    CompositionNodeEditing::literal(*graph, CompositionNodeId(id), CompositionPortId(name), text, true);
                });
            });
    }
}

// The texts and perform are taken by value on purpose. The coroutine may pause at a question, and
// references to the caller's arguments would no longer be valid when it resumes.
QCoro::Task<void> CompositionPropertyForm::chooseInput(StrategyComposition *composition, Perform perform, QString nodeId,
                                                       QString port, QString choice, QString type)
{
    // Taken before the first pause, so that it can tell afterwards whether the editor still
    // exists.
    const AliveToken::Watch alive = editor().watch();
    if (choice == u"_none") {
        perform([composition, nodeId, port] {
            CompositionNodeEditing::literal(*composition, CompositionNodeId(nodeId), CompositionPortId(port),
                                            QString());
        });
        co_return;
    }
    if (choice == u"_literal") {
        // The question is asked just when a wire would be lost. An input without a wire gets its
        // fixed value straight away.
        if (CompositionGraph::incoming(composition->content(), nodeId, port)) {
            // Remembering the revision ties the answer to the state the user was asked about. If
            // the composition has changed by the time of the answer, the choice is dropped.
            const qint64 revision = composition->revision();
            CompositionEditorPrompts::Question question;
            question.title = QStringLiteral("替换输入连接");
            question.body = fullDesktopText(QStringLiteral("仅替换此处输入，原节点与其他分支保留。"));
            question.confirmLabel = QStringLiteral("替换连接");
            question.confirmKey = QStringLiteral("composition-confirm-replace-input");
            const bool confirmed = co_await editor().prompts().confirm(question);
            // The order of these tests matters: the composition is read last, and not at all if
            // the editor is gone.
            if (!confirmed || alive.expired() || composition->revision() != revision)
                co_return;
        }
        // The fixed value starts with a text that fits the type, "false" for a condition and "0"
        // for the numeric types. The user can then change it in the field that appears.
        const QString literal = type == u"bool" ? QStringLiteral("false") : QStringLiteral("0");
        perform([composition, nodeId, port, literal] {
            CompositionNodeEditing::literal(*composition, CompositionNodeId(nodeId), CompositionPortId(port), literal);
        });
        co_return;
    }
    // Cuts the choice at its first bar: "n1|close" gives the node n1 and the output close. A value
    // without a bar names no output and is ignored.
    const qsizetype bar = choice.indexOf(u'|');
    if (bar < 0)
        co_return;
    co_await canvas_.connectPort(choice.left(bar), choice.mid(bar + 1), nodeId, port, composition, perform);
}

// Adds the market period of an indicator and, for some kinds, the price field it reads. Choosing a
// period binds a data source to the node, choosing custom input removes that binding, and
// nodeFields then shows the single ports again.
void CompositionPropertyForm::indicatorMarket(const CompositionNode &node, StrategyComposition &composition,
                                              const Perform &perform, QList<CompositionPropertyRow> &rows)
{
    const CompositionNode *source = CompositionIndicatorSources::indicatorSource(composition.content(), node);
    // These kinds are not offered live data. Of the indicator kinds, sma, ema, rsi, macd, boll,
    // highest and lowest remain, and their list includes "rt".
    const bool barsOnly = isAmong(node.kind, {u"atr", u"kdj", u"WILLR", u"cci", u"MA", u"BOLL", u"ATR", u"ADX", u"VWAP"});
    Choices periodsShown{{QStringLiteral("_custom"), QStringLiteral("自定义输入")}};
    for (const QString &period : periods()) {
        if (!(barsOnly && period == u"rt"))
            periodsShown << std::pair{period, period == u"rt" ? QStringLiteral("实时") : period};
    }
    // The period shown is that of the bound source. Without one the input counts as custom.
    const QString period =
        source ? CompositionDataBindings::sourceTimeframe(composition.content(), *source) : QStringLiteral("_custom");
    StrategyComposition *graph = &composition;
    const QString id = node.id;
    rows << select(QStringLiteral("行情周期"), period, periodsShown,
                   [graph, perform, id](const QString &chosen) {
                       perform([graph, id, chosen] {
                           if (chosen == u"_custom")
                               CompositionIndicatorSources::clearIndicatorMarket(*graph, CompositionNodeId(id));
                           else
                               CompositionIndicatorSources::bindIndicatorMarket(*graph, CompositionNodeId(id), chosen);
                       });
                   },
                   QStringLiteral("market-") + node.id + QStringLiteral("-period"));
    // The price field can be chosen for sma, ema, rsi, boll, highest and lowest, and just while a
    // market source is bound. The list repeats the kinds limited to bars and adds macd, which may
    // use live data but gets no field select here.
    if (!source || isAmong(node.kind, {u"atr", u"macd", u"kdj", u"WILLR", u"cci", u"MA", u"BOLL", u"ATR", u"ADX", u"VWAP"}))
        return;
    // Live data offers quote fields and bars offer bar prices. The value close is in both lists,
    // labelled as the latest price in the first and as the closing price in the second.
    const Choices fields = period == u"rt"
        ? Choices{{QStringLiteral("close"), QStringLiteral("最新价")},
                  {QStringLiteral("ask"), QStringLiteral("买入报价 Ask")},
                  {QStringLiteral("bid"), QStringLiteral("卖出报价 Bid")},
                  {QStringLiteral("mid"), QStringLiteral("买卖中间价")}}
        : Choices{{QStringLiteral("close"), QStringLiteral("收盘价")},
                  {QStringLiteral("open"), QStringLiteral("开盘价")},
                  {QStringLiteral("high"), QStringLiteral("最高价")},
                  {QStringLiteral("low"), QStringLiteral("最低价")}};
    // The field is not a setting of the node: it is read from the wire on the price input, whose
    // output carries the name of the field. Without such a wire, close is shown.
    const CompositionWire *wire = CompositionGraph::incoming(composition.content(), node.id, u"price");
    rows << select(
        QStringLiteral("行情取值"), wire ? wire->output : QStringLiteral("close"), fields,
        [graph, perform, id, period](const QString &chosen) {
            // The market is bound again with the period that was showing when the row was built,
            // so a new field does not change the timeframe.
            perform([graph, id, period, chosen] {
                CompositionIndicatorSources::bindIndicatorMarket(*graph, CompositionNodeId(id), period, chosen);
            });
        },
        QStringLiteral("market-") + node.id + QStringLiteral("-field"));
}

} // namespace tavrin

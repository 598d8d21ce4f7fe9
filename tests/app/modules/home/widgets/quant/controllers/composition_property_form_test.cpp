/*
 * Checks the rows the property form builds for the strategy context, a selected node, the list of
 * data sources and the settings dialog. A test adds nodes, asks for rows, finds one by kind and
 * id, calls its changed, pressed or trailing callback, and reads the composition afterwards. Rows
 * show the state in which they were built, so they are asked for again after an edit. Refused
 * edits surface as the editor's message, and confirmations are answered by the scripted prompts.
 * Choices of a select may be computed when its menu opens, and a counter on the form shows how
 * often that costs new connection checks.
 */
#include "app/modules/home/widgets/quant/controllers/composition_editor_fixture.h"

#include "app/modules/home/widgets/quant/controllers/composition_field_label.h"
#include "app/modules/home/widgets/quant/controllers/composition_property_form.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_group_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/functions/composition_function_editing.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/utils/json/json_parser.h"

#include <functional>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using Row = CompositionPropertyRow;

struct PropertyFixture : test::EditorFixture {
    using test::EditorFixture::EditorFixture;
    CompositionPropertyForm form{*canvas, {}};

    // The form shows whatever is selected, so the node has to be selected before the rows are
    // asked for. The selection stays, which is why later calls to form.rows() return the same
    // node's rows.
    QList<Row> rowsOf(const QString &nodeId)
    {
        CompositionNodeEditing::select(d(), CompositionNodeId(nodeId));
        return form.rows();
    }
    // Kind and id must both match, so a select and a text field for the same setting are told
    // apart. The result points into the given list: with a temporary list it may be used until the
    // end of the full expression and not be stored.
    static const Row *find(const QList<Row> &rows, Row::Kind kind, const QString &id)
    {
        for (const Row &row : rows) {
            if (row.kind == kind && row.id == id)
                return &row;
        }
        return nullptr;
    }
    // Compares addresses, not contents, so the row must come from find() on this very list. A null
    // row gives -1, which the callers check before they look at neighbouring rows.
    static qsizetype at(const QList<Row> &rows, const Row *row)
    {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (&rows[i] == row)
                return i;
        }
        return -1;
    }
    // Looks for the exact text and returns the first match, or -1. Headings and notes are found
    // this way.
    static qsizetype indexOf(const QList<Row> &rows, const QString &text)
    {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows[i].text == text)
                return i;
        }
        return -1;
    }
    // A select's choices as its menu shows them when opened.
    static QList<std::pair<QString, QString>> choices(const Row *row)
    {
        // A missing select gives no choices instead of a crash, so a test that compares values
        // fails with a readable difference. Otherwise the function for opening goes first, since
        // the stored choices may be incomplete until then.
        if (!row)
            return {};
        return row->choicesOnOpen ? row->choicesOnOpen() : row->choices;
    }
    static QStringList values(const Row *row)
    {
        QStringList result;
        for (const auto &[value, label] : choices(row))
            result << value;
        return result;
    }
    static QStringList labels(const Row *row)
    {
        QStringList result;
        for (const auto &[value, label] : choices(row))
            result << label;
        return result;
    }
    // The rows between two headings (exclusive).
    static QList<Row> between(const QList<Row> &rows, const QString &from, const QString &to)
    {
        // With headings at 4 and 7 the result is mid(5, 2), the rows 5 and 6. A missing heading,
        // or one in the wrong order, gives an empty list, so a caller that needs rows has to check
        // for that.
        const qsizetype start = indexOf(rows, from);
        const qsizetype end = indexOf(rows, to);
        return start >= 0 && end > start ? rows.mid(start + 1, end - start - 1) : QList<Row>();
    }
};

TEST(CompositionPropertyForm, TheContextFormFollowsTheProductScopeAndCapitalModel)
{
    PropertyFixture fx;
    // Nothing is selected in a new composition, so the form shows the strategy context. The
    // product scope does not name a fixed product yet, hence no symbol field.
    QList<Row> rows = fx.form.rows();
    EXPECT_EQ(rows.first().text, QStringLiteral("策略上下文"));
    EXPECT_EQ(fx.find(rows, Row::Kind::field, QStringLiteral("context-symbol")), nullptr);
    EXPECT_EQ(fx.labels(fx.find(rows, Row::Kind::select, QStringLiteral("account-mode"))).last(), QStringLiteral("全额担保做空账户"));

    fx.find(rows, Row::Kind::select, QStringLiteral("context-product-scope"))->changed(QStringLiteral("fixed"));
    CompositionContextConfiguration::configure(fx.d(), QStringLiteral("capitalModel"), QStringLiteral("linear_margin"));
    // Both changes alter which rows exist and how they read, so the old list is of no use: the
    // symbol field is new, and the last account choice now speaks of leverage instead of fully
    // secured short selling.
    rows = fx.form.rows();
    const Row *symbol = fx.find(rows, Row::Kind::field, QStringLiteral("context-symbol"));
    ASSERT_NE(symbol, nullptr);
    symbol->changed(QStringLiteral("BTCUSDT"));
    EXPECT_EQ(fx.d().settings().value(u"symbol"), QStringLiteral("BTCUSDT"));
    EXPECT_EQ(fx.labels(fx.find(rows, Row::Kind::select, QStringLiteral("account-mode"))).last(), QStringLiteral("杠杆保证金账户"));
    EXPECT_EQ(fx.values(fx.find(rows, Row::Kind::select, QStringLiteral("周期"))).size(), 14);
}

TEST(CompositionPropertyForm, GroupInputsAreAddedAndRemovedUpToTheirLimit)
{
    PropertyFixture fx;
    const QString group = CompositionNodeEditing::add(fx.d(), QStringLiteral("and")).text();
    // Counts the inputs that can be removed by the tooltip of their trailing button.
    const auto removable = [&fx](const QList<Row> &rows) {
        int count = 0;
        for (const Row &row : rows)
            count += row.trailingTooltip == u"移除条件输入" ? 1 : 0;
        return count;
    };
    QList<Row> rows = fx.rowsOf(group);
    EXPECT_EQ(removable(rows), 0);
    // A new group has two inputs and offers no removal, as it must keep two. One press makes
    // three, and from then on all three can be removed.
    fx.find(rows, Row::Kind::button, QStringLiteral("group-add-") + group)->pressed();
    rows = fx.form.rows();
    EXPECT_EQ(removable(rows), 3);
    // Starting from three inputs, the loop adds 29 and reaches the limit of 32. The press after it
    // would make 33 and is refused with a message.
    for (int i = 3; i < 32; ++i)
        CompositionGroupEditing::addGroupInput(fx.d(), CompositionNodeId(group));
    fx.find(fx.form.rows(), Row::Kind::button, QStringLiteral("group-add-") + group)->pressed();
    EXPECT_EQ(fx.editor->message(), QStringLiteral("条件组最多 32 项"));
    // Removing one through its row renumbers the rest.
    rows = fx.form.rows();
    for (const Row &row : rows) {
        if (row.trailingTooltip == u"移除条件输入") {
            // One removal takes the group from 32 to 31. The loop stops there because the
            // remaining rows still describe the group before the removal.
            row.trailing();
            break;
        }
    }
    EXPECT_EQ(fx.d().node(group)->spec().inputs.size(), 31);
}

TEST(CompositionPropertyForm, ComparisonsReadInputOperatorInput)
{
    PropertyFixture fx;
    const QString compare = CompositionNodeEditing::add(fx.d(), QStringLiteral("compare")).text();
    QList<Row> rows = fx.rowsOf(compare);
    // The position of input a anchors the check: the operator must be the next row and input b the
    // one after, so the form reads like a formula.
    const qsizetype a = fx.at(rows, fx.find(rows, Row::Kind::select, QStringLiteral("input-") + compare + QStringLiteral("-a")));
    ASSERT_GE(a, 0);
    EXPECT_EQ(rows[a + 1].text, QStringLiteral("比较方式"));
    EXPECT_EQ(rows[a + 2].id, QStringLiteral("input-") + compare + QStringLiteral("-b"));
    // The operator already stands between the inputs, so it must not turn up a second time among
    // the parameters.
    for (const Row &row : fx.between(rows, QStringLiteral("配置参数"), QStringLiteral("输出端口")))
        EXPECT_NE(row.text, QStringLiteral("比较方式"));

    const QString up = CompositionNodeEditing::add(fx.d(), QStringLiteral("crossUp")).text();
    rows = fx.rowsOf(up);
    const Row *inputA = fx.find(rows, Row::Kind::select, QStringLiteral("input-") + up + QStringLiteral("-a"));
    ASSERT_GE(fx.at(rows, inputA), 0);
    // A crossing has a fixed operator, so a bold text stands where a comparison has its select.
    EXPECT_EQ(rows[fx.at(rows, inputA) + 1].text, QStringLiteral("上穿"));
    EXPECT_TRUE(rows[fx.at(rows, inputA) + 1].bold);

    // A type its connected inputs do not have is refused.
    const QString bars = CompositionNodeEditing::add(fx.d(), QStringLiteral("bars")).text();
    CompositionWireEditing::connect(fx.d(), CompositionNodeId(bars), CompositionPortId(QStringLiteral("close")),
                                    CompositionNodeId(compare), CompositionPortId(QStringLiteral("a")), true);
    rows = fx.rowsOf(compare);
    // The close of the bars is a price, so the comparison cannot become a ratio while that wire is
    // in place. The refusal leaves the type at price and tells the user to change the wiring
    // first.
    fx.find(rows, Row::Kind::select, QStringLiteral("数值类型"))->changed(QStringLiteral("ratio"));
    EXPECT_EQ(fx.editor->message(), QStringLiteral("当前输入与所选数值类型不兼容，请先调整输入连接。"));
    EXPECT_EQ(fx.d().node(compare)->settings.value(u"type"), QStringLiteral("price"));
}

TEST(CompositionPropertyForm, SettingsAndInputsShowWhereTheirModesNeedThem)
{
    PropertyFixture fx;
    const QString exit = CompositionNodeEditing::add(fx.d(), QStringLiteral("exit")).text();
    const CompositionNode *node = fx.d().node(exit);
    // For each close mode, whether the quantity and the percentage are shown. They exclude each
    // other, and closing everything needs neither.
    struct Case {
        const char *closeMode;
        bool quantity;
        bool percent;
    };
    for (const Case c : {Case{"all", false, false}, Case{"quantity", true, false}, Case{"percent", false, true}}) {
        CompositionNodeEditing::updateNode(fx.d(), CompositionNodeId(exit), QStringLiteral("closeMode"),
                                           QString::fromUtf8(c.closeMode));
        // The node is looked up again after the update, so that the checks read the mode just
        // written.
        node = fx.d().node(exit);
        EXPECT_EQ(CompositionPropertyForm::settingVisible(fx.d(), *node, QStringLiteral("quantity")), c.quantity) << c.closeMode;
        // quantity exists as a setting and as an input, and both must follow the mode; a control
        // left over on one side would offer a value that the mode does not use.
        EXPECT_EQ(CompositionPropertyForm::inputVisible(fx.d(), *node, QStringLiteral("quantity")), c.quantity) << c.closeMode;
        EXPECT_EQ(CompositionPropertyForm::settingVisible(fx.d(), *node, QStringLiteral("closePercent")), c.percent) << c.closeMode;
    }
    const QString entry = CompositionNodeEditing::add(fx.d(), QStringLiteral("entry")).text();
    // The value row hangs on the mode: hidden for a new entry, shown once the mode is percent.
    EXPECT_FALSE(CompositionPropertyForm::settingVisible(fx.d(), *fx.d().node(entry), QStringLiteral("stopLossValue")));
    CompositionNodeEditing::updateNode(fx.d(), CompositionNodeId(entry), QStringLiteral("stopLossMode"),
                                       QStringLiteral("percent"));
    EXPECT_TRUE(CompositionPropertyForm::settingVisible(fx.d(), *fx.d().node(entry), QStringLiteral("stopLossValue")));
    // Any product hides every node's symbol.
    EXPECT_FALSE(CompositionPropertyForm::settingVisible(fx.d(), *fx.d().node(entry), QStringLiteral("symbol")));

    const QString constant = CompositionNodeEditing::add(fx.d(), QStringLiteral("constant")).text();
    CompositionNodeEditing::remove(fx.d(), CompositionNodeId(constant));
    const QString account = CompositionNodeEditing::add(fx.d(), QStringLiteral("account")).text();
    const QList<Row> rows = fx.rowsOf(account);
    EXPECT_GE(fx.indexOf(rows, QStringLiteral("此节点没有配置参数")), 0);
}

TEST(CompositionPropertyForm, AReferenceTurnedBackToAFixedValueKeepsTheParameterValue)
{
    PropertyFixture fx;
    CompositionParameterEditing::addParameter(fx.d());
    // The first parameter added gets the id parameter_1. Its value of 34 is what has to survive
    // the change back to a fixed value.
    CompositionParameterEditing::editParameter(fx.d(), CompositionParameterId(QStringLiteral("parameter_1")), QStringLiteral("value"),
                                               QStringLiteral("34"));
    const QString ema = CompositionNodeEditing::add(fx.d(), QStringLiteral("ema")).text();
    // A setting that starts with a dollar sign refers to a parameter by id, so the period now
    // holds a reference and not a number.
    CompositionNodeEditing::updateNode(fx.d(), CompositionNodeId(ema), QStringLiteral("period"),
                                       QStringLiteral("$parameter_1"));
    QList<Row> rows = fx.rowsOf(ema);
    const Row *reference = fx.find(rows, Row::Kind::select, QStringLiteral("reference-") + ema + QStringLiteral("-period"));
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->value, QStringLiteral("$parameter_1"));
    EXPECT_EQ(reference->text, QStringLiteral("指标周期（样本数）"));
    // While the setting refers to a parameter, the reference select takes the place of the text
    // field, so the two are not shown together.
    EXPECT_EQ(fx.find(rows, Row::Kind::field, QStringLiteral("setting-") + ema + QStringLiteral("-period")), nullptr);
    // Turning the reference off writes the parameter's current value, 34, into the setting. The
    // indicator goes on with the same period, and the user edits from there.
    reference->changed(QStringLiteral("_fixed"));
    EXPECT_EQ(fx.d().node(ema)->settings.value(u"period"), QStringLiteral("34"));
    rows = fx.form.rows();
    const Row *value = fx.find(rows, Row::Kind::field, QStringLiteral("setting-") + ema + QStringLiteral("-period"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->value, QStringLiteral("34"));
    // A keystroke in the field is one undoable change.
    const qsizetype steps = fx.d().undoStack().size();
    value->changed(QStringLiteral("345"));
    EXPECT_EQ(fx.d().undoStack().size(), steps + 1);
}

TEST(CompositionPropertyForm, InputChoicesOfferOnlyCompatibleUpstreamOutputs)
{
    PropertyFixture fx;
    const QString bars = CompositionNodeEditing::add(fx.d(), QStringLiteral("bars")).text();
    const QString ema = CompositionNodeEditing::add(fx.d(), QStringLiteral("ema")).text();
    const QString up = CompositionNodeEditing::add(fx.d(), QStringLiteral("crossUp")).text();
    const QString entry = CompositionNodeEditing::add(fx.d(), QStringLiteral("entry")).text();
    // The chain runs from ema through the crossing to the entry. That makes ema an upstream node
    // and the entry a downstream one, which decides what input b may be offered below.
    CompositionWireEditing::connect(fx.d(), CompositionNodeId(ema), CompositionPortId(QStringLiteral("value")),
                                    CompositionNodeId(up), CompositionPortId(QStringLiteral("a")));
    CompositionWireEditing::connect(fx.d(), CompositionNodeId(up), CompositionPortId(QStringLiteral("result")),
                                    CompositionNodeId(entry), CompositionPortId(QStringLiteral("condition")));
    QList<Row> rows = fx.rowsOf(up);
    // Values have the form node|port. The close and the ema are prices like input a, while the
    // volume is of another type and is left out.
    const QStringList offered = fx.values(fx.find(rows, Row::Kind::select, QStringLiteral("input-") + up + QStringLiteral("-b")));
    EXPECT_TRUE(offered.contains(bars + QStringLiteral("|close")));
    EXPECT_TRUE(offered.contains(ema + QStringLiteral("|value")));
    EXPECT_FALSE(offered.contains(bars + QStringLiteral("|volume")));
    // Neither the crossing itself nor the entry that depends on it may feed input b, since either
    // wire would close a loop.
    for (const QString &value : offered) {
        EXPECT_FALSE(value.startsWith(up + u'|'));
        EXPECT_FALSE(value.startsWith(entry + u'|'));
    }
    EXPECT_TRUE(fx.labels(fx.find(rows, Row::Kind::select, QStringLiteral("input-") + up + QStringLiteral("-b")))
                    .contains(QStringLiteral("K线数据 · 运行时选择的产品 · 15m · 收盘价")));
    // The rows hold the current choice only: the checks run when a select
    // opens. Opening again without a change runs no new connection checks,
    // nor does a rename or a move; a change that a connection check reads
    // runs them again and gives its answers.
    const int checks = fx.form.previewChecks();
    rows = fx.form.rows();
    EXPECT_EQ(fx.form.previewChecks(), checks);
    fx.values(fx.find(rows, Row::Kind::select, QStringLiteral("input-") + up + QStringLiteral("-b")));
    EXPECT_EQ(fx.form.previewChecks(), checks);
    // Each step builds on the one before. checksAgain tells whether the edit touches something a
    // connection check reads, offersClose whether the close of the bars is still among the choices
    // afterwards.
    struct Step {
        const char *name;
        std::function<void()> edit;
        bool checksAgain;
        bool offersClose;
    };
    const Step steps[] = {
        {"renamed",
         [&] {
             CompositionNodeEditing::updateNode(fx.d(), CompositionNodeId(ema), QStringLiteral("label"),
                                                QStringLiteral("fast"));
         },
         false, true},
        {"moved",
         [&] {
             CompositionNodeEditing::move(fx.d(), CompositionNodeId(bars), CompositionPoint{400, 300});
         },
         false, true},
        {"input unwired",
         [&] {
             // The close was offered before and is offered after, yet the checks have to run
             // again, because the wiring is part of what they read.
             CompositionWireEditing::disconnect(
                 fx.d(), CompositionWireId{CompositionNodeId(up), CompositionPortId(QStringLiteral("a"))});
         },
         true, true},
        {"type changed",
         [&] { CompositionWireEditing::changeComparisonType(fx.d(), CompositionNodeId(up), QStringLiteral("ratio")); },
         true, false},
        {"undone", [&] { fx.d().undo(); }, true, true},
        {"source removed", [&] { CompositionNodeEditing::remove(fx.d(), CompositionNodeId(bars)); }, true, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.edit();
        // Read after the edit and before the rows, so checks that the edit itself may cause do not
        // count as checks made by the form.
        const int before = fx.form.previewChecks();
        const QList<Row> again = fx.rowsOf(up);
        // The choices have to be read as well as the rows: the connection checks run when the
        // select opens, so without this line the counter would not move.
        const QStringList choices = fx.values(fx.find(again, Row::Kind::select, QStringLiteral("input-") + up + QStringLiteral("-b")));
        EXPECT_EQ(fx.form.previewChecks() > before, step.checksAgain);
        EXPECT_EQ(choices.contains(bars + QStringLiteral("|close")), step.offersClose);
    }
    // Brings back the bars removed by the last step. The wire into input a was cut earlier and not
    // restored, so it is connected anew for the part that follows.
    fx.d().undo();
    ASSERT_NE(fx.d().node(bars), nullptr);
    CompositionWireEditing::connect(fx.d(), CompositionNodeId(ema), CompositionPortId(QStringLiteral("value")),
                                    CompositionNodeId(up), CompositionPortId(QStringLiteral("a")));
    rows = fx.rowsOf(up);

    // A fixed value for a wired input asks first; declining keeps the wire.
    const Row *inputA = fx.find(rows, Row::Kind::select, QStringLiteral("input-") + up + QStringLiteral("-a"));
    // The prompt is answered from this list, so the answer has to be in place before the callback
    // runs.
    fx.prompts.answers << false;
    inputA->changed(QStringLiteral("_literal"));
    ASSERT_EQ(fx.prompts.questions.size(), 1);
    EXPECT_EQ(fx.prompts.questions.last().title, QStringLiteral("替换输入连接"));
    EXPECT_NE(CompositionGraph::incoming(fx.d().content(), up, u"a"), nullptr);
    fx.prompts.answers << true;
    fx.form.rows();
    // This time the answer is yes: the wire goes and the literal starts at 0. The row is fetched
    // anew, and the temporary list lives until the end of the statement, long enough for the
    // callback.
    fx.find(fx.form.rows(), Row::Kind::select, QStringLiteral("input-") + up + QStringLiteral("-a"))->changed(QStringLiteral("_literal"));
    EXPECT_EQ(CompositionGraph::incoming(fx.d().content(), up, u"a"), nullptr);
    EXPECT_EQ(fx.d().node(up)->literals.value(u"a"), QStringLiteral("0"));
    // An action node shows its summary; its node form (the trade dialog's
    // body) has the inputs. "请选择输入" removes the wire at once, unasked.
    EXPECT_NE(fx.find(fx.rowsOf(entry), Row::Kind::button, QStringLiteral("properties-trade-settings")), nullptr);
    const QList<Row> actionFields = fx.form.nodeFields(*fx.d().node(entry));
    const Row *condition = fx.find(actionFields, Row::Kind::select, QStringLiteral("input-") + entry + QStringLiteral("-condition"));
    ASSERT_NE(condition, nullptr);
    condition->changed(QStringLiteral("_none"));
    EXPECT_EQ(CompositionGraph::incoming(fx.d().content(), entry, u"condition"), nullptr);
    // Still the two questions from the literal above, so taking away the condition asked nothing.
    EXPECT_EQ(fx.prompts.questions.size(), 2);
    // A source key connects.
    fx.find(fx.rowsOf(up), Row::Kind::select, QStringLiteral("input-") + up + QStringLiteral("-b"))
        ->changed(bars + QStringLiteral("|close"));
    ASSERT_NE(CompositionGraph::incoming(fx.d().content(), up, u"b"), nullptr);
    EXPECT_EQ(CompositionGraph::incoming(fx.d().content(), up, u"b")->from, bars);
}

TEST(CompositionPropertyForm, AnIndicatorBoundToMarketDataShowsItsMarketControlsInsteadOfInputs)
{
    PropertyFixture fx;
    const QString bars = CompositionNodeEditing::add(fx.d(), QStringLiteral("bars")).text();
    // 1h is not what the bars node starts with, so the period shown below must have been read from
    // the connected source.
    CompositionNodeEditing::updateNode(fx.d(), CompositionNodeId(bars), QStringLiteral("timeframe"),
                                       QStringLiteral("1h"));
    const QString ema = CompositionNodeEditing::add(fx.d(), QStringLiteral("ema")).text();
    CompositionWireEditing::connect(fx.d(), CompositionNodeId(bars), CompositionPortId(QStringLiteral("close")),
                                    CompositionNodeId(ema), CompositionPortId(QStringLiteral("price")));
    QList<Row> rows = fx.rowsOf(ema);
    // An indicator fed directly by bars shows the period and field of that source on its own form.
    // The plain input select is hidden meanwhile, so one wire does not have two controls.
    const Row *period = fx.find(rows, Row::Kind::select, QStringLiteral("market-") + ema + QStringLiteral("-period"));
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(period->value, QStringLiteral("1h"));
    EXPECT_TRUE(fx.values(period).contains(QStringLiteral("rt")));
    EXPECT_EQ(fx.values(fx.find(rows, Row::Kind::select, QStringLiteral("market-") + ema + QStringLiteral("-field"))),
              (QStringList{QStringLiteral("close"), QStringLiteral("open"), QStringLiteral("high"), QStringLiteral("low")}));
    EXPECT_EQ(fx.find(rows, Row::Kind::select, QStringLiteral("input-") + ema + QStringLiteral("-price")), nullptr);
    // Choosing the custom entry cuts the wire to the bars, and the form falls back to the ordinary
    // input select, from which another source can be picked.
    period->changed(QStringLiteral("_custom"));
    EXPECT_EQ(CompositionGraph::incoming(fx.d().content(), ema, u"price"), nullptr);
    EXPECT_NE(fx.find(fx.form.rows(), Row::Kind::select, QStringLiteral("input-") + ema + QStringLiteral("-price")), nullptr);

    const QString atr = CompositionNodeEditing::add(fx.d(), QStringLiteral("atr")).text();
    // The realtime choice depends on the indicator: ema offers it, atr does not.
    EXPECT_FALSE(fx.values(fx.find(fx.rowsOf(atr), Row::Kind::select, QStringLiteral("market-") + atr + QStringLiteral("-period")))
                     .contains(QStringLiteral("rt")));
    const QString ma = CompositionNodeEditing::add(fx.d(), QStringLiteral("MA")).text();
    rows = fx.rowsOf(ma);
    const Row *type = fx.find(rows, Row::Kind::select, QStringLiteral("type"));
    ASSERT_NE(type, nullptr);
    // The MA node has a type of its own, the averaging method. It must not be taken for the value
    // type of a comparison, so that select is absent.
    EXPECT_EQ(fx.labels(type), (QStringList{QStringLiteral("SMA"), QStringLiteral("EMA"), QStringLiteral("WMA")}));
    EXPECT_EQ(fx.find(rows, Row::Kind::select, QStringLiteral("数值类型")), nullptr);
}

TEST(CompositionPropertyForm, TheDataSourcesListNamesEachSourceAndClosesOnlyAfterADoneEdit)
{
    PropertyFixture fx;
    const QString bars = CompositionNodeEditing::add(fx.d(), QStringLiteral("bars")).text();
    const QString quotes = CompositionNodeEditing::add(fx.d(), QStringLiteral("quotes")).text();
    CompositionNodeEditing::updateNode(fx.d(), CompositionNodeId(quotes), QStringLiteral("label"),
                                       QStringLiteral("我的报价"));
    int closed = 0;
    // The callback closes the list. Counting its calls shows which presses end the dialog and
    // which leave it open.
    QList<Row> rows = fx.form.dataSourceRows([&closed] { ++closed; });
    // The main product is still empty, so nothing stands between the colon and the separator.
    EXPECT_EQ(rows.first().text, QStringLiteral("主数据： · 15m"));
    EXPECT_GE(fx.indexOf(rows, QStringLiteral("K线数据")), 0);
    // Bars and quotes are described differently: bars by timeframe and dataset, quotes as
    // realtime. A renamed source appears under its own label.
    EXPECT_GE(fx.indexOf(rows, QStringLiteral("运行时选择的产品 · 15m · 未选数据集")), 0);
    EXPECT_GE(fx.indexOf(rows, QStringLiteral("我的报价")), 0);
    EXPECT_GE(fx.indexOf(rows, QStringLiteral("运行时选择的产品 · rt")), 0);
    // Editing a source means selecting its node so that the form shows it, and then closing the
    // list.
    fx.find(rows, Row::Kind::button, QStringLiteral("data-source-edit-") + quotes)->pressed();
    EXPECT_EQ(fx.d().selected(), quotes);
    EXPECT_EQ(closed, 1);
    // Fills the composition up to the limit of 200 nodes, so the next add must be refused. The
    // list then stays open, and the count of closings remains 1.
    while (fx.d().nodes().size() < 200)
        CompositionNodeEditing::add(fx.d(), QStringLiteral("constant")).text();
    fx.find(rows, Row::Kind::button, QStringLiteral("data-source-add"))->pressed();
    EXPECT_EQ(fx.editor->message(), QStringLiteral("最多支持 200 个节点，请拆分策略"));
    EXPECT_EQ(closed, 1);
    CompositionNodeEditing::remove(fx.d(), CompositionNodeId(bars));
    // Removing the bars leaves 199 nodes, so there is room for one more. The button is from the
    // list built earlier and works still, because the limit is tested when it is pressed.
    fx.find(rows, Row::Kind::button, QStringLiteral("data-source-add"))->pressed();
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(fx.d().nodes().last().kind, QStringLiteral("bars"));
}

TEST(CompositionPropertyForm, DatasetLabelsShortenLongIdsAndSkipMissingParts)
{
    // The parts' source texts (" 根", " 至 ") read in the source language.
    test::SourceLanguage language;
    // Turns a literal into the record a dataset label is made from, so each case states just the
    // fields it has.
    const auto record = [](const char *json) { return Json::parse(QByteArrayView(json)).asObject(); };
    // 15 characters are shortened to the last 8, while the 14 of the next case are kept whole. The
    // two cases fix the length at which shortening begins.
    EXPECT_EQ(CompositionPropertyForm::datasetLabel(record(R"({"dataset_id":"abcdefghijklmno"})")), QStringLiteral("hijklmno"));
    EXPECT_EQ(CompositionPropertyForm::datasetLabel(record(R"({"dataset_id":"abcdefghijklmn"})")), QStringLiteral("abcdefghijklmn"));
    // A start without an end gives no date range, and the label holds no empty separator for it.
    EXPECT_EQ(CompositionPropertyForm::datasetLabel(record(R"({"dataset_id":"d1","name":"BTC","first_open":"2024-01-01T00:00:00Z"})")),
              QStringLiteral("BTC · d1"));
    // The full order of the parts. Without a name the instrument id comes first, the times are cut
    // to their dates, and the id closes the label.
    EXPECT_EQ(CompositionPropertyForm::datasetLabel(record(
                  R"({"dataset_id":"d1","instrument":{"instrument_id":"BTCUSDT"},"timeframe":"1h","bar_count":5,"first_open":"2024-01-01T00:00:00Z","last_close":"2024-02-01T00:00:00Z","source":"csv"})")),
              QStringLiteral("BTCUSDT · 1h · 5 根 · 2024-01-01 至 2024-02-01 · csv · d1"));
}

TEST(CompositionPropertyForm, SpecialSettingsGetTheirOwnChoices)
{
    // The label is matched against the id of the row, as these selects go by their label. Values
    // are what gets stored, labels what the menu shows, and both are compared in order.
    struct Case {
        QString kind, label;
        QStringList values, labels;
    };
    const QList<Case> cases{
        {QStringLiteral("cci"), QStringLiteral("Source"),
         {QStringLiteral("open"), QStringLiteral("high"), QStringLiteral("low"), QStringLiteral("close"), QStringLiteral("hl2"),
          QStringLiteral("hlc3"), QStringLiteral("ohlc4")},
         {QStringLiteral("OPEN"), QStringLiteral("HIGH"), QStringLiteral("LOW"), QStringLiteral("CLOSE"), QStringLiteral("HL2"),
          QStringLiteral("HLC3"), QStringLiteral("OHLC4")}},
        {QStringLiteral("kdj"), QStringLiteral("Smoothing Method"), {QStringLiteral("smma")}, {QStringLiteral("SMMA")}},
        {QStringLiteral("macd"), compositionFieldLabel(QStringLiteral("histogram_multiplier")),
         {QStringLiteral("1.0"), QStringLiteral("2.0")}, {QStringLiteral("Standard (1×)"), QStringLiteral("Scaled (2×)")}},
        {QStringLiteral("macd"), compositionFieldLabel(QStringLiteral("signal_ma_type")), {QStringLiteral("ema"), QStringLiteral("sma")},
         {QStringLiteral("EMA"), QStringLiteral("SMA (Advanced)")}},
        {QStringLiteral("entry"), compositionFieldLabel(QStringLiteral("trailingMode")),
         {QStringLiteral("none"), QStringLiteral("percent"), QStringLiteral("atr"), QStringLiteral("price")},
         {QStringLiteral("不启用"), QStringLiteral("百分比（2 表示 2%）"), QStringLiteral("ATR 倍数"), QStringLiteral("价格距离")}},
        {QStringLiteral("entry"), compositionFieldLabel(QStringLiteral("stopLossMode")),
         {QStringLiteral("none"), QStringLiteral("percent"), QStringLiteral("atr"), QStringLiteral("price")},
         {QStringLiteral("不启用"), QStringLiteral("百分比（2 表示 2%）"), QStringLiteral("ATR 倍数"), QStringLiteral("绝对价格")}},
        {QStringLiteral("wait"), QStringLiteral("窗口内再次触发"), {QStringLiteral("ignore"), QStringLiteral("restart")},
         {QStringLiteral("忽略，不延长窗口"), QStringLiteral("重新开始计数")}},
        {QStringLiteral("wait"), QStringLiteral("输出时机"), {QStringLiteral("expiry"), QStringLiteral("first_hit")},
         {QStringLiteral("期间命中过，期满时输出"), QStringLiteral("窗口内首次满足立即输出")}},
        {QStringLiteral("consecutive"), QStringLiteral("输出时机"), {QStringLiteral("once"), QStringLiteral("every")},
         {QStringLiteral("首次达到连续根数时输出"), QStringLiteral("达到后每根都输出")}},
    };
    for (const Case &item : cases) {
        // A new composition for each case, so nodes and selections of earlier cases cannot affect
        // the choices.
        PropertyFixture fx;
        const QString id = CompositionNodeEditing::add(fx.d(), item.kind).text();
        // Action nodes show their summary; their settings are the dialog's.
        const QList<Row> rows = fx.d().node(id)->isAction() ? fx.form.nodeFields(*fx.d().node(id)) : fx.rowsOf(id);
        const Row *found = fx.find(rows, Row::Kind::select, item.label);
        // A missing row must end the test here: values() would accept null, and the failure would
        // then read like a wrong list of choices.
        ASSERT_NE(found, nullptr) << item.kind.toStdString() << " " << item.label.toStdString();
        EXPECT_EQ(fx.values(found), item.values) << item.label.toStdString();
        EXPECT_EQ(fx.labels(found), item.labels) << item.label.toStdString();
    }
    // The MACD source lists the fields in lower case.
    PropertyFixture fx;
    const QString macd = CompositionNodeEditing::add(fx.d(), QStringLiteral("macd")).text();
    const QList<Row> rows = fx.rowsOf(macd);
    const Row *source = fx.find(rows, Row::Kind::select, compositionFieldLabel(QStringLiteral("source")));
    ASSERT_NE(source, nullptr);
    // The cci source above shows its fields in capitals, so the two indicators must not share one
    // set of labels.
    EXPECT_EQ(fx.labels(source).first(), QStringLiteral("open"));
}

// The settings that have a control of their own, whichever form asks: a
// choice keyed by node and setting with its options in order, a text
// field, nothing at all, or a note while an input feeds the value.
TEST(CompositionPropertyForm, ExtendedSettingsHaveTheirOwnControls)
{
    // One stored dataset, so the three dataset selects below have exactly one choice besides
    // inheriting.
    const JsonObject record = test::datasetRecord(
        QStringLiteral(R"({"dataset_id":"d1","name":"BTC","instrument":{"instrument_id":"BTCUSDT"},"timeframe":"1h"})"));
    PropertyFixture fx(QStringLiteral("可视化"), {record});
    // A function must exist before the functionId select can offer one. Its name is made of
    // Chinese and English text on purpose of the check that such a name is not translated.
    CompositionFunctionEditing::saveFunction(fx.d(),
                                             CompositionFunction{QStringLiteral("function_1"),
                                                                 QStringLiteral("我的 ratio"),
                                                                 {{QStringLiteral("x"), QStringLiteral("ratio")}},
                                                                 QStringLiteral("ratio"),
                                                                 QStringLiteral("x")});
    const QString entry = CompositionNodeEditing::add(fx.d(), QStringLiteral("entry")).text();
    const QString exit = CompositionNodeEditing::add(fx.d(), QStringLiteral("exit")).text();
    const QString cancel = CompositionNodeEditing::add(fx.d(), QStringLiteral("cancelOrders")).text();
    const QString bars = CompositionNodeEditing::add(fx.d(), QStringLiteral("bars")).text();
    const QString function = CompositionNodeEditing::add(fx.d(), QStringLiteral("function")).text();
    // The empty value at the front stands for inheriting the main period. With the 13 real periods
    // that makes 14 choices, and the expected labels replace just the first.
    const QStringList periods{QString(), u"1m"_s, u"3m"_s, u"5m"_s, u"10m"_s, u"15m"_s, u"30m"_s,
                              u"1h"_s,   u"2h"_s, u"4h"_s, u"6h"_s, u"12h"_s, u"1d"_s,  u"1w"_s};
    using Kind = Row::Kind;
    struct Case {
        QString node;
        QString key;
        // Nothing: no row at all.
        std::optional<Kind> kind;
        // Both lists are empty for a text field, as it has no choices.
        QStringList values;
        QStringList labels;
        // False for the function select, whose labels are names given by the user and must be
        // shown as written.
        bool translated = true;
    };
    const QList<Case> cases{
        {entry, u"side"_s, Kind::select, {u"long"_s, u"short"_s}, {u"多头"_s, u"空头"_s}},
        {entry, u"entryMode"_s, Kind::select, {u"open"_s, u"add"_s}, {u"该方向空仓时开仓"_s, u"已有该方向持仓时加仓"_s}},
        {exit, u"closeMode"_s, Kind::select, {u"all"_s, u"quantity"_s, u"percent"_s},
         {u"全部平仓"_s, u"按数量减仓"_s, u"按当前持仓比例减仓"_s}},
        {entry, u"orderType"_s, Kind::select, {u"market"_s, u"limit"_s, u"stop"_s, u"stop_limit"_s},
         {u"市价单"_s, u"限价单"_s, u"止损市价单"_s, u"止损限价单"_s}},
        {exit, u"timeInForce"_s, Kind::select, {u"GTC"_s, u"DAY"_s, u"IOC"_s, u"FOK"_s, u"BARS"_s},
         {u"撤销前有效 GTC"_s, u"交易日有效 DAY"_s, u"立即成交剩余撤销 IOC"_s, u"全部立即成交 FOK"_s, u"指定根数后过期"_s}},
        {cancel, u"triggerMode"_s, Kind::select, {u"rising_edge"_s, u"each_bar"_s},
         {u"条件由假变真时触发"_s, u"每根满足条件时触发"_s}},
        {cancel, u"scope"_s, Kind::select, {u"tag"_s, u"symbol"_s, u"all"_s},
         {u"指定产品和订单标签"_s, u"指定产品全部挂单"_s, u"本策略全部挂单"_s}},
        {bars, u"alignment"_s, Kind::select, {u"latest_closed"_s}, {u"决策时点最近已收盘值（禁止未来数据）"_s}},
        {bars, u"timeframe"_s, Kind::select, periods, QStringList{u"继承主周期"_s} + periods.mid(1)},
        {function, u"functionId"_s, Kind::select, {QString(), u"function_1"_s}, {u"请选择函数"_s, u"我的 ratio"_s}, false},
        {bars, u"dataset"_s, Kind::select, {QString(), u"d1"_s}, {u"继承主数据集"_s, u"BTC · BTCUSDT · 1h · d1"_s}},
        {bars, u"trainingDataset"_s, Kind::select, {QString(), u"d1"_s}, {u"继承主数据集"_s, u"BTC · BTCUSDT · 1h · d1"_s}},
        {bars, u"validationDataset"_s, Kind::select, {QString(), u"d1"_s}, {u"继承主数据集"_s, u"BTC · BTCUSDT · 1h · d1"_s}},
        {bars, u"symbol"_s, Kind::field, {}, {}},
        {cancel, u"orderTag"_s, Kind::field, {}, {}},
        {function, u"signature"_s, std::nullopt, {}, {}},
    };
    // The runner decides how an edit is carried out. Here it executes the edit directly, since
    // this test looks at the rows and not at their effects.
    const auto perform = [](const std::function<void()> &edit) { edit(); };
    for (const Case &item : cases) {
        SCOPED_TRACE((item.node + u' ' + item.key).toStdString());
        QList<Row> rows;
        // setting() appends to the list it is given. Starting from an empty list shows how many
        // rows the key produces: one, or none for the signature of a function.
        fx.form.setting(*fx.d().node(item.node), item.key, fx.d(), perform, rows);
        if (!item.kind) {
            EXPECT_TRUE(rows.isEmpty());
            continue;
        }
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().kind, *item.kind);
        // The id is made of node and key, so the same setting on two nodes stays distinct.
        EXPECT_EQ(rows.first().id, u"setting-"_s + item.node + u'-' + item.key);
        EXPECT_EQ(rows.first().text, compositionFieldLabel(item.key));
        EXPECT_EQ(fx.values(&rows.first()), item.values);
        EXPECT_EQ(fx.labels(&rows.first()), item.labels);
        // translateChoices is compared for selects alone, as a text field has no choices to
        // translate.
        if (item.kind == Kind::select) {
            EXPECT_EQ(rows.first().translateChoices, item.translated);
        }
    }
}

// What a choice of an extended setting does: a dataset binds the node's
// product and period with it, "继承主数据集" clears only the dataset, a
// function is bound, a text field writes each keystroke; a limit price
// fed by an input or a literal shows a note instead of a field.
TEST(CompositionPropertyForm, ExtendedChoicesBindWhatTheyName)
{
    const JsonObject record = test::datasetRecord(
        QStringLiteral(R"({"dataset_id":"d1","instrument":{"instrument_id":"ETHUSDT"},"timeframe":"1h"})"));
    PropertyFixture fx(QStringLiteral("可视化"), {record});
    const QString bars = CompositionNodeEditing::add(fx.d(), QStringLiteral("bars")).text();
    const QString entry = CompositionNodeEditing::add(fx.d(), QStringLiteral("entry")).text();
    QStringList performed;
    // Notes each run before it executes the edit, so the count tells which edits pass through the
    // runner and which go past it.
    const auto perform = [&performed](const std::function<void()> &edit) {
        performed << QStringLiteral("perform");
        edit();
    };
    // Builds the row anew for each call, so it reflects the edits made so far. The returned list
    // is a temporary that lasts until the end of the calling statement.
    const auto rowOf = [&](const QString &node, const QString &key) {
        QList<Row> rows;
        fx.form.setting(*fx.d().node(node), key, fx.d(), perform, rows);
        return rows;
    };
    const qsizetype undo = fx.d().undoStack().size();
    // One choice writes dataset, symbol and timeframe, taken from the record. They have to land in
    // a single undo step, or one undo would leave a node with the product of one dataset and the
    // data of another.
    rowOf(bars, u"dataset"_s).first().changed(u"d1"_s);
    EXPECT_EQ(fx.d().node(bars)->settings.value(u"dataset"), u"d1"_s);
    EXPECT_EQ(fx.d().node(bars)->settings.value(u"symbol"), u"ETHUSDT"_s);
    EXPECT_EQ(fx.d().node(bars)->settings.value(u"timeframe"), u"1h"_s);
    EXPECT_EQ(fx.d().undoStack().size(), undo + 1) << "one undo step binds all three";
    // The empty value goes back to inheriting. The product stays at ETHUSDT, so what was bound
    // along with the dataset is kept.
    rowOf(bars, u"dataset"_s).first().changed(QString());
    EXPECT_EQ(fx.d().node(bars)->settings.value(u"dataset"), QString());
    EXPECT_EQ(fx.d().node(bars)->settings.value(u"symbol"), u"ETHUSDT"_s);
    EXPECT_EQ(performed.size(), 2);

    // A text field writes straight to the composition, not through the runner.
    rowOf(entry, u"orderTag"_s).first().changed(u"t1"_s);
    EXPECT_EQ(fx.d().node(entry)->settings.value(u"orderTag"), u"t1"_s);
    // Still two, both from the dataset choices above.
    EXPECT_EQ(performed.size(), 2);

    // A limit price typed in the form while no input feeds it; a note once
    // a literal or a wire does.
    QList<Row> limit = rowOf(entry, u"limitPrice"_s);
    ASSERT_FALSE(limit.isEmpty());
    EXPECT_NE(limit.first().id, u"setting-"_s + entry + u"-limitPrice"_s);
    EXPECT_FALSE(limit.first().accent);
    // A literal on the input port counts as a source in the same way as a wire, so the control
    // gives way to a single accented note made of the field name and where the value comes from.
    CompositionNodeEditing::literal(fx.d(), CompositionNodeId(entry), CompositionPortId(u"limitPrice"_s), u"101.5"_s);
    limit = rowOf(entry, u"limitPrice"_s);
    ASSERT_EQ(limit.size(), 1);
    EXPECT_TRUE(limit.first().accent);
    EXPECT_EQ(limit.first().text, fullDesktopText(compositionFieldLabel(u"limitPrice"_s)) + fullDesktopText(u"由输入来源提供"_s));
    const QString price = CompositionNodeEditing::add(fx.d(), QStringLiteral("constant")).text();
    // The constant is made a price before it is connected, so that its output suits the stop
    // price.
    CompositionNodeEditing::updateNode(fx.d(), CompositionNodeId(price), u"type"_s, u"price"_s);
    // connect() returns an optional, and an empty one means that the wire was accepted. The check
    // stops the test if it was not, since the note below depends on the wire.
    ASSERT_FALSE(CompositionWireEditing::connect(fx.d(), CompositionNodeId(price), CompositionPortId(u"value"_s),
                                                 CompositionNodeId(entry), CompositionPortId(u"stopPrice"_s))
                     .has_value());
    EXPECT_TRUE(rowOf(entry, u"stopPrice"_s).first().accent);
}

// The strategy settings dialog's controls in order for each product scope
// and capital model: the main product only for a fixed product, the
// margin wording and closing note only for a linear margin.
TEST(CompositionPropertyForm, TheStrategySettingsListTheirControlsForEachScopeAndCapitalModel)
{
    const QString cashNote =
        u"数据节点与动作可指定其他产品；空白继承主产品。各产品共用初始资金；单向持仓需先平再开。做空须全额提供担保，卖空所得不可用于新增仓位；当前不提供杠杆借款或跨币种换汇。"_s;
    const QString marginNote = u"各产品共用账户保证金；单向持仓需先平再开。仓位和杠杆在策略参数中设置；仅支持同币种线性保证金模拟。"_s;
    // The ids are those of all rows in order. The empty id at the end belongs to the closing note,
    // which is no control.
    const struct {
        QString scope;
        QString capitalModel;
        QStringList ids;
        QString marginLabel;
        // Scope and capital model vary independently: the scope decides about the symbol field,
        // the capital model about the margin label and the note.
        QString note;
    } cases[] = {
        {u"any"_s, u"cash"_s,
         {u"dialog-product-scope"_s, u"context-timeframe"_s, u"dialog-account-mode"_s, u"dialog-position-mode"_s, QString()},
         u"全额担保做空账户"_s, cashNote},
        {u"fixed"_s, u"cash"_s,
         {u"dialog-product-scope"_s, u"dialog-context-symbol"_s, u"context-timeframe"_s, u"dialog-account-mode"_s,
          u"dialog-position-mode"_s, QString()},
         u"全额担保做空账户"_s, cashNote},
        {u"fixed"_s, u"linear_margin"_s,
         {u"dialog-product-scope"_s, u"dialog-context-symbol"_s, u"context-timeframe"_s, u"dialog-account-mode"_s,
          u"dialog-position-mode"_s, QString()},
         u"杠杆保证金账户"_s, marginNote},
        {u"any"_s, u"linear_margin"_s,
         {u"dialog-product-scope"_s, u"context-timeframe"_s, u"dialog-account-mode"_s, u"dialog-position-mode"_s, QString()},
         u"杠杆保证金账户"_s, marginNote},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE((item.scope + u' ' + item.capitalModel).toStdString());
        PropertyFixture fx;
        CompositionContextConfiguration::configureProductScope(fx.d(), item.scope);
        CompositionContextConfiguration::configure(fx.d(), u"capitalModel"_s, item.capitalModel);
        // The dialog has rows of its own, apart from the context form that rows() gives when
        // nothing is selected.
        const QList<Row> rows = fx.form.contextSettingsRows();
        QStringList ids;
        for (const Row &row : rows)
            ids << row.id;
        EXPECT_EQ(ids, item.ids);
        const Row *account = fx.find(rows, Row::Kind::select, u"dialog-account-mode"_s);
        ASSERT_NE(account, nullptr);
        // The stored values are cash and margin in either model; what changes is the wording of
        // the second one. A saved account mode therefore keeps its meaning when the model is
        // switched.
        EXPECT_EQ(fx.values(account), (QStringList{u"cash"_s, u"margin"_s}));
        EXPECT_EQ(fx.labels(account), (QStringList{u"现金账户"_s, item.marginLabel}));
        EXPECT_EQ(rows.last().text, item.note);
        EXPECT_TRUE(rows.last().muted);
        const Row *timeframe = fx.find(rows, Row::Kind::select, u"context-timeframe"_s);
        ASSERT_NE(timeframe, nullptr);
        EXPECT_EQ(timeframe->text, u"主周期"_s);
        // The main period can be realtime and has no entry for inheriting, since it is itself what
        // the nodes inherit. That makes 14 choices, as in the context form.
        EXPECT_EQ(fx.values(timeframe).first(), u"rt"_s);
        EXPECT_EQ(fx.values(timeframe).size(), 14);
        // Passes over the scopes without a main product. Whether the field has to be there is
        // already settled by the comparison of the ids.
        if (const Row *symbol = fx.find(rows, Row::Kind::field, u"dialog-context-symbol"_s)) {
            EXPECT_EQ(symbol->text, u"主产品（决策时钟）"_s);
            // Each keystroke is stored as typed.
            symbol->changed(u"ETH"_s);
            EXPECT_EQ(fx.d().settings().value(u"symbol"), u"ETH"_s);
        }
    }
}

// The settings heading is never left empty: a node whose settings are all
// shown elsewhere in the form or hidden says it has none, one with a
// setting of its own shows that setting instead.
TEST(CompositionPropertyForm, TheSettingsHeadingNamesNodesWithoutSettingsOfTheirOwn)
{
    // The flag says whether the note about missing settings is expected. The crossings have an
    // operator, but it stands between their inputs and does not count as a setting here.
    const struct {
        QString kind;
        bool none;
    } cases[] = {{u"crossUp"_s, true}, {u"crossDown"_s, true}, {u"account"_s, true}, {u"ema"_s, false}, {u"consecutive"_s, false}};
    for (const auto &item : cases) {
        SCOPED_TRACE(item.kind.toStdString());
        PropertyFixture fx;
        const QList<Row> rows = fx.rowsOf(CompositionNodeEditing::add(fx.d(), item.kind).text());
        const QList<Row> settings = fx.between(rows, u"配置参数"_s, u"输出端口"_s);
        // between() also gives an empty list when a heading is missing or misplaced, so this line
        // catches that case too.
        ASSERT_FALSE(settings.isEmpty()) << "nothing below the heading";
        // Compared with the flag in both directions: the note must stand alone where it is
        // expected, and must not be the sole row for a node that has settings.
        EXPECT_EQ(settings.size() == 1 && settings.first().text == u"此节点没有配置参数"_s, item.none);
    }
}

} // namespace
} // namespace tavrin

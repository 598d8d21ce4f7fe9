/*
 * Checks the dialog session that edits one node on a copy of the composition and writes it back on
 * save. A session is opened from the editor by node id, builds its rows on the copy and keeps its
 * own error text. Edits reach the copy through row callbacks or the editing functions; the
 * editor's composition follows when save() passes its checks. save() refuses a faulty copy, and
 * also an editor that has moved on since the session was opened. The tests therefore compare copy
 * and editor around each step.
 */
#include "app/modules/home/widgets/quant/controllers/composition_editor_fixture.h"

#include "app/modules/home/widgets/quant/controllers/composition_field_label.h"
#include "app/modules/home/widgets/quant/controllers/composition_node_edit_session.h"
#include "app/modules/home/widgets/quant/controllers/composition_property_form.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/editing/composition_group_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_source_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"

namespace tavrin {
namespace {

using Row = CompositionPropertyRow;

// Adds a property form on the fixture's canvas. The form is not part of a session: it is handed
// over for each page that a session builds, so several sessions can share it.
struct SessionFixture : test::EditorFixture {
    CompositionPropertyForm form{*canvas, {}};

    std::shared_ptr<CompositionNodeEditSession> open(const QString &id)
    {
        return CompositionNodeEditSession::open(*editor, id);
    }
    // The pointer leads into the given list, so the caller must keep that list while it uses the
    // row. Null means absent, which the tests use to show that a control is hidden.
    static const Row *find(const QList<Row> &rows, const QString &id)
    {
        for (const Row &row : rows) {
            if (row.id == id)
                return &row;
        }
        return nullptr;
    }
    // Leaves out the rows that are neither field nor select, so that first() on the result names
    // the first control a user can edit.
    static QStringList ids(const QList<Row> &rows)
    {
        QStringList result;
        for (const Row &row : rows) {
            if (row.kind == Row::Kind::field || row.kind == Row::Kind::select)
                result << row.id;
        }
        return result;
    }
};

TEST(CompositionNodeEditSession, ActionKindsGetTheirTabsAndOtherNodesTheNodeForm)
{
    SessionFixture f;
    const QList<std::pair<QString, QStringList>> cases{
        {QStringLiteral("entry"), {QStringLiteral("订单设置"), QStringLiteral("仓位设置"), QStringLiteral("保护设置")}},
        {QStringLiteral("exit"), {QStringLiteral("订单设置"), QStringLiteral("仓位设置")}},
        {QStringLiteral("cancelOrders"), {QStringLiteral("订单设置")}},
    };
    // The nodes pile up in one composition, and each session is opened for the node just added.
    // The tab lists are compared whole, so the order counts too.
    for (const auto &[kind, tabs] : cases) {
        const auto session = f.open(CompositionNodeEditing::add(f.d(), kind).text());
        ASSERT_TRUE(session);
        EXPECT_TRUE(session->isAction());
        EXPECT_EQ(session->title(), QStringLiteral("交易设置"));
        EXPECT_EQ(session->tabs(), tabs) << kind.toStdString();
    }
    const QString compare = CompositionNodeEditing::add(f.d(), QStringLiteral("compare")).text();
    const auto session = f.open(compare);
    EXPECT_EQ(session->title(), QStringLiteral("编辑节点"));
    EXPECT_EQ(session->subtitle(), QStringLiteral("比较"));
    const QList<Row> body = session->body(f.form);
    EXPECT_NE(f.find(body, compare + QStringLiteral("-label")), nullptr);
    // Inside the dialog the node form comes without its remove button.
    EXPECT_EQ(f.find(body, QStringLiteral("properties-remove-node")), nullptr);
    // The copy's issues about this node close the body, in the warning colour.
    ASSERT_TRUE(body.last().warning);
    EXPECT_TRUE(body.last().text.startsWith(f.d().node(compare)->label));

    // A lone brace cannot be read as a composition. While the source is in that state even the
    // node that opened a moment ago gives no session, so callers must expect null for an existing
    // id.
    CompositionSourceEditing::edit(f.d(), QStringLiteral("{"));
    EXPECT_FALSE(f.open(compare));
    EXPECT_FALSE(f.open(QStringLiteral("missing")));
}

TEST(CompositionNodeEditSession, TheTradePagesSplitOrderPositionAndProtectionKeys)
{
    SessionFixture f;
    const QString entry = CompositionNodeEditing::add(f.d(), QStringLiteral("entry")).text();
    const auto session = f.open(entry);
    // Page 0 starts with the label and holds the condition and the order type. validBars stays
    // hidden for a new entry, and the loop below makes sure that no key of the other two pages
    // slips in.
    const QStringList order = f.ids(session->tradePage(f.form, 0));
    EXPECT_EQ(order.first(), entry + QStringLiteral("-label"));
    EXPECT_TRUE(order.contains(QStringLiteral("input-") + entry + QStringLiteral("-condition")));
    EXPECT_TRUE(order.contains(QStringLiteral("setting-") + entry + QStringLiteral("-orderType")));
    EXPECT_FALSE(order.contains(QStringLiteral("setting-") + entry + QStringLiteral("-validBars")));
    for (const QString &id : order)
        EXPECT_FALSE(id.contains(u"quantity") || id.contains(u"stopLoss") || id.contains(u"-atr")) << id.toStdString();

    QList<Row> position = session->tradePage(f.form, 1);
    EXPECT_EQ(f.ids(position).first(), QStringLiteral("trade-capital-model"));
    EXPECT_NE(f.find(position, QStringLiteral("input-") + entry + QStringLiteral("-quantity")), nullptr);
    EXPECT_EQ(f.find(position, QStringLiteral("trade-leverage")), nullptr);
    // The callback writes to the session's copy. Choosing linear_margin also sets accountMode to
    // margin there, while the editor's composition still says cash.
    f.find(position, QStringLiteral("trade-capital-model"))->changed(QStringLiteral("linear_margin"));
    EXPECT_EQ(session->copy().settings().value(u"accountMode"), QStringLiteral("margin"));
    EXPECT_EQ(f.d().settings().value(u"capitalModel"), QStringLiteral("cash"));
    // Rows show the state at the time they were built, so the page is asked for again after the
    // change. Under linear margin it offers leverage and entry percent in place of quantity and
    // cashCap.
    position = session->tradePage(f.form, 1);
    EXPECT_NE(f.find(position, QStringLiteral("trade-leverage")), nullptr);
    EXPECT_NE(f.find(position, QStringLiteral("trade-entry-percent")), nullptr);
    EXPECT_EQ(f.find(position, QStringLiteral("input-") + entry + QStringLiteral("-quantity")), nullptr);
    for (const QString &id : f.ids(position))
        EXPECT_FALSE(id.endsWith(u"-quantity") || id.endsWith(u"-cashCap")) << id.toStdString();
    f.find(position, QStringLiteral("trade-capital-model"))->changed(QStringLiteral("cash"));
    EXPECT_NE(f.find(session->tradePage(f.form, 1), QStringLiteral("input-") + entry + QStringLiteral("-quantity")), nullptr);
    // Going back to cash is not a full reversal: the quantity input returns, but accountMode keeps
    // the margin it was given.
    EXPECT_EQ(session->copy().settings().value(u"accountMode"), QStringLiteral("margin"));

    const QList<Row> protectionRows = session->tradePage(f.form, 2);
    const QStringList protection = f.ids(protectionRows);
    EXPECT_TRUE(protection.contains(QStringLiteral("input-") + entry + QStringLiteral("-atr")));
    EXPECT_TRUE(protection.contains(compositionFieldLabel(QStringLiteral("stopLossMode"))));
    // The mode row is there from the start, the value row is not: it appears once a mode that
    // needs a value, such as percent, is chosen.
    EXPECT_FALSE(protection.contains(QStringLiteral("setting-") + entry + QStringLiteral("-stopLossValue")));
}

TEST(CompositionNodeEditSession, TheSaveCheckRunsInItsOrder)
{
    // An edit gets both the fixture and the session, so a case can spoil the copy or change the
    // editor behind it. The failure is the whole message expected from save().
    struct Case {
        const char *name;
        std::function<void(SessionFixture &, CompositionNodeEditSession &, const QString &)> edit;
        QString failure;
    };
    const QList<Case> cases{
        {"blank label",
         [](SessionFixture &, CompositionNodeEditSession &s, const QString &id) {
             // Two blanks, not an empty string: a label of nothing but spaces counts as empty.
             CompositionNodeEditing::updateNode(s.copy(), CompositionNodeId(id), QStringLiteral("label"),
                                                QStringLiteral("  "));
         },
         QStringLiteral("节点名称不能为空。")},
        {"editor changed",
         [](SessionFixture &f, CompositionNodeEditSession &, const QString &) {
             // The node goes into the editor's composition, not into the copy, so the state the
             // copy was taken from is no longer the current one.
             CompositionNodeEditing::add(f.d(), QStringLiteral("sma"));
         },
         QStringLiteral("策略已发生变化，请关闭对话框后重新编辑节点。")},
        {"atr protection without atr, before the margin check",
         [](SessionFixture &, CompositionNodeEditSession &s, const QString &id) {
             // This copy has two faults, ATR protection without an ATR input and a leverage of 0.
             // The ATR message has to win, which fixes the order of the two checks.
             CompositionNodeEditing::updateNode(s.copy(), CompositionNodeId(id), QStringLiteral("stopLossMode"),
                                                QStringLiteral("atr"));
             CompositionContextConfiguration::configure(s.copy(), QStringLiteral("capitalModel"),
                                                        QStringLiteral("linear_margin"));
             CompositionContextConfiguration::configure(s.copy(), QStringLiteral("leverage"), QStringLiteral("0"));
         },
         QStringLiteral("开仓 / 加仓：ATR 保护须连接 ATR 输入")},
        {"leverage 0",
         [](SessionFixture &, CompositionNodeEditSession &s, const QString &) {
             CompositionContextConfiguration::configure(s.copy(), QStringLiteral("capitalModel"),
                                                        QStringLiteral("linear_margin"));
             // 0 and the 1001 of the next case lie just outside the accepted range of 1 to 1000.
             // Both cases switch to linear_margin first, the model in which leverage is offered.
             CompositionContextConfiguration::configure(s.copy(), QStringLiteral("leverage"), QStringLiteral("0"));
         },
         QStringLiteral("杠杆倍数请输入 1–1000 的整数")},
        {"leverage 1001",
         [](SessionFixture &, CompositionNodeEditSession &s, const QString &) {
             CompositionContextConfiguration::configure(s.copy(), QStringLiteral("capitalModel"),
                                                        QStringLiteral("linear_margin"));
             CompositionContextConfiguration::configure(s.copy(), QStringLiteral("leverage"), QStringLiteral("1001"));
         },
         QStringLiteral("杠杆倍数请输入 1–1000 的整数")},
        {"percent 100.5",
         [](SessionFixture &, CompositionNodeEditSession &s, const QString &) {
             CompositionContextConfiguration::configure(s.copy(), QStringLiteral("capitalModel"),
                                                        QStringLiteral("linear_margin"));
             // Half a percent above the upper limit of 100, so a check that cut off the fraction
             // would let it pass.
             CompositionContextConfiguration::configure(s.copy(), QStringLiteral("entryPercent"),
                                                        QStringLiteral("100.5"));
         },
         QStringLiteral("单次资金比例须大于 0 且不超过 100%")},
    };
    for (const Case &item : cases) {
        // A fresh fixture for each case keeps an earlier edit from causing the failure of a later
        // one.
        SessionFixture f;
        const QString entry = CompositionNodeEditing::add(f.d(), QStringLiteral("entry")).text();
        const auto session = f.open(entry);
        const qsizetype undo = f.d().undoStack().size();
        item.edit(f, *session, entry);
        EXPECT_FALSE(session->save()) << item.name;
        EXPECT_EQ(session->error().value_or(QString()), item.failure) << item.name;
        // A refused save leaves the editor's node as it was. The undo stack may grow by one
        // because the editor-changed case adds a node there itself; the save must not add a
        // further step.
        EXPECT_EQ(f.d().node(entry)->label, QStringLiteral("开仓 / 加仓")) << item.name;
        EXPECT_LE(f.d().undoStack().size(), undo + 1) << item.name;
    }
}

TEST(CompositionNodeEditSession, ASaveWritesTheNodeBackAsOneChangeAndNothingWhenNothingDiffers)
{
    SessionFixture f;
    const QString group = CompositionNodeEditing::add(f.d(), QStringLiteral("and")).text();
    const QString entry = CompositionNodeEditing::add(f.d(), QStringLiteral("entry")).text();
    CompositionWireEditing::connect(f.d(), CompositionNodeId(group), CompositionPortId(QStringLiteral("result")),
                                    CompositionNodeId(entry), CompositionPortId(QStringLiteral("condition")));
    {
        const auto session = f.open(group);
        // With nothing edited the save reports success and writes nothing, so the revision stays
        // the same and no empty undo step can arise.
        const qint64 revision = f.d().revision();
        EXPECT_TRUE(session->save());
        EXPECT_EQ(f.d().revision(), revision);
    }
    {
        const auto session = f.open(group);
        const QList<Row> body = session->body(f.form);
        // Switching the mode changes the kind of the node, first on the copy alone. The editor's
        // node is still an and group until save() returns.
        f.find(body, QStringLiteral("group-mode-") + group)->changed(QStringLiteral("or"));
        EXPECT_EQ(f.d().node(group)->kind, QStringLiteral("and"));
        const qsizetype undo = f.d().undoStack().size();
        EXPECT_TRUE(session->save());
        EXPECT_EQ(f.d().node(group)->kind, QStringLiteral("or"));
        // The label follows the mode, and kind and label arrive as a single undo step. The wire to
        // the entry node survives, because the group is written back under the same id.
        EXPECT_EQ(f.d().node(group)->label, QStringLiteral("任一满足 OR"));
        EXPECT_EQ(f.d().undoStack().size(), undo + 1);
        EXPECT_EQ(CompositionGraph::incoming(f.d().content(), entry, u"condition")->from, group);
    }
    {
        // A refused edit in the dialog shows in its own line, not the strip.
        const auto session = f.open(group);
        // perform() returns a runner that takes an edit, executes it and keeps a refusal as the
        // session's error. xor is not a group mode, so this edit is refused.
        session->perform()([&] {
            CompositionGroupEditing::groupMode(session->copy(), CompositionNodeId(group), QStringLiteral("xor"));
        });
        EXPECT_EQ(session->error().value_or(QString()), QStringLiteral("条件组模式无效"));
        EXPECT_FALSE(f.editor->message().has_value());
        // The next edit that succeeds clears the error again, so an old refusal does not linger in
        // the dialog.
        session->perform()([&] { CompositionGroupEditing::addGroupInput(session->copy(), CompositionNodeId(group)); });
        EXPECT_FALSE(session->error().has_value());
    }
}

TEST(CompositionNodeEditSession, AReplacedCompositionRefusesTheSave)
{
    SessionFixture f;
    const QString entry = CompositionNodeEditing::add(f.d(), QStringLiteral("entry")).text();
    const auto session = f.open(entry);
    // A Python project edits its backtest composition from then on.
    f.document.createPythonProject();
    ASSERT_NE(f.editor->d(), &session->copy());
    // The composition the session was opened on is no longer the one being edited. This refusal
    // has its own message, different from the one for a composition that merely changed.
    EXPECT_FALSE(session->save());
    EXPECT_EQ(session->error().value_or(QString()), QStringLiteral("当前策略已切换，请重新编辑节点。"));
}

} // namespace
} // namespace tavrin

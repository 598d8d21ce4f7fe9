/*
 * Backs a dialog that edits one node on a private copy of the whole composition and hands the
 * result back in a single step. Opening checks that there is something to edit, then copies the
 * composition and notes its revision. The page methods turn the copy into rows whose callbacks
 * write to that copy, and saving runs its own checks before passing the copy on together with the
 * noted revision. Changes of the copy and of the error line reach subscribers through one shared
 * listener list.
 */
#include "app/modules/home/widgets/quant/controllers/composition_node_edit_session.h"

#include "app/modules/home/widgets/quant/controllers/composition_node_spec.h"
#include "app/modules/home/widgets/quant/controllers/quant_composition_editor_controller.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_catalogue.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_edit_application.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/validation/composition_protection_issues.h"
#include "app/quant/backtest/cash/rules/quant_margin_sizing.h"

namespace tavrin {

namespace {

using Row = CompositionPropertyRow;

// These keys decide which tab a setting lands on: the order page skips them and the position page
// accepts no others. A key added here therefore moves from the first tab to the second.
const QStringList &positionKeys()
{
    static const QStringList keys{QStringLiteral("quantity"), QStringLiteral("cashCap"), QStringLiteral("entryMode"),
                                  QStringLiteral("maxAdds"),  QStringLiteral("closeMode"), QStringLiteral("closePercent")};
    return keys;
}

// Matching by prefix catches a mode and its value together, such as stopLossMode and
// stopLossValue. A new key with one of these prefixes goes to the protection page without a change
// here.
bool isProtection(const QString &key)
{
    return key.startsWith(u"stopLoss") || key.startsWith(u"takeProfit") || key.startsWith(u"trailing");
}

// The error line in the user's language: refusals are source texts, the
// node's issues begin with its label.
Row messageRow(const QuantCompositionLabels &labels, const QString &text)
{
    Row row;
    row.kind = Row::Kind::message;
    row.id = QStringLiteral("node-edit-error");
    row.text = labels.issue(text);
    row.raw = true;
    return row;
}

} // namespace

// The tests are the preconditions of the constructor, which reads the composition and the node
// without checking them. The constructor is private, so the object is made with new, as
// std::make_shared could not reach it.
std::shared_ptr<CompositionNodeEditSession> CompositionNodeEditSession::open(QuantCompositionEditorController &editor,
                                                                             const QString &nodeId)
{
    StrategyComposition *composition = editor.d();
    if (!composition || !composition->node(nodeId) || composition->hasPendingSource())
        return nullptr;
    return std::shared_ptr<CompositionNodeEditSession>(new CompositionNodeEditSession(editor, nodeId));
}

// Needs a composition that holds the node, which open has checked. Of the composition itself,
// opened_ keeps just the address after construction: save compares it and does not read through
// it.
CompositionNodeEditSession::CompositionNodeEditSession(QuantCompositionEditorController &editor, const QString &nodeId)
    : editor_(editor), opened_(editor.d()), nodeId_(nodeId), revision_(editor.d()->revision())
{
    action_ = opened_->node(nodeId)->isAction();
    copy_ = std::make_unique<StrategyComposition>(StrategyComposition::restore(opened_->toJson()));
    copySubscription_ = copy_->subscribe([this] { listeners_.notify(); });
}

CompositionNodeEditSession::~CompositionNodeEditSession()
{
    // Ending the subscription first means that no change of the copy can reach listeners_ while
    // the members are being destroyed, as the callback captures this. copySubscription_ is also
    // declared last and would go first in any case; keep it there if members are added.
    copySubscription_ = Subscription();
}

QString CompositionNodeEditSession::title() const
{
    return action_ ? QStringLiteral("交易设置") : QStringLiteral("编辑节点");
}

// A kind the catalogue does not know makes compositionSpec throw, and the raw kind is shown
// instead. The catch block may use node without a test, because a missing node takes the empty
// text and throws nothing.
QString CompositionNodeEditSession::subtitle() const
{
    const CompositionNode *node = copy_->node(nodeId_);
    try {
        return node ? compositionSpec(node->kind).label : QString();
    } catch (const std::exception &) {
        return node->kind;
    }
}

Subscription CompositionNodeEditSession::subscribe(std::function<void()> listener)
{
    return listeners_.subscribe(std::move(listener));
}

void CompositionNodeEditSession::setError(std::optional<QString> error)
{
    // An unchanged error is not announced. A successful edit with no error showing thus causes no
    // second notification besides that of the copy.
    if (error == error_)
        return;
    error_ = std::move(error);
    listeners_.notify();
}

CompositionPropertyForm::Perform CompositionNodeEditSession::perform()
{
    // Input choices may end after a question: the session may be gone.
    std::weak_ptr<CompositionNodeEditSession> weak = weak_from_this();
    return [weak](const std::function<void()> &edit) {
        // The locked pointer is held until the edit and setError are done, so the session and its
        // copy cannot disappear halfway, even if the edit drops the last other reference. When the
        // session is already gone, the edit is not run at all.
        const std::shared_ptr<CompositionNodeEditSession> self = weak.lock();
        if (!self)
            return;
        try {
            edit();
            self->setError(std::nullopt);
        } catch (const std::exception &error) {
            self->setError(QuantCompositionEditorController::userMessage(error));
        }
    };
}

// tradePage recognises a page by these exact texts and treats a name other than the first two as
// the protection page. A renamed or added tab has to be changed in both places.
QStringList CompositionNodeEditSession::tabs() const
{
    const CompositionNode *node = copy_->node(nodeId_);
    QStringList result{QStringLiteral("订单设置")};
    if (!node || node->kind != u"cancelOrders")
        result << QStringLiteral("仓位设置");
    if (node && node->kind == u"entry")
        result << QStringLiteral("保护设置");
    return result;
}

// Assembles one page from what tradePage selected. Inputs appear in the order of the node's ports,
// not of the list passed in, while settings follow the order of keys. Both are still filtered by
// the visibility rules of the form, so a selected name may yield no row.
QList<CompositionPropertyRow> CompositionNodeEditSession::fields(CompositionPropertyForm &form, const CompositionNode &node,
                                                                const QList<CompositionPropertyRow> &before,
                                                                const QStringList &inputs, const QStringList &keys)
{
    QList<Row> rows;
    Row top;
    top.kind = Row::Kind::gap;
    top.size = 14;
    rows << top;
    if (error_)
        rows << messageRow(editor_.labels(), *error_);
    rows << before;
    const CompositionPropertyForm::Perform run = perform();
    const CompositionSpec spec = compositionNodeSpec(node);
    for (const CompositionPort &port : spec.inputs) {
        if (inputs.contains(port.name) && CompositionPropertyForm::inputVisible(*copy_, node, port.name))
            form.input(node, port, *copy_, run, rows);
    }
    for (const QString &key : keys) {
        if (CompositionPropertyForm::settingVisible(*copy_, node, key))
            form.setting(node, key, *copy_, run, rows);
    }
    return rows;
}

// An index outside the current tabs gives an empty page. This can happen when a view still holds
// the index of a tab that the node does not have: for a cancelOrders node the one valid index is
// 0.
QList<CompositionPropertyRow> CompositionNodeEditSession::tradePage(CompositionPropertyForm &form, int index)
{
    const CompositionNode *found = copy_->node(nodeId_);
    const QStringList names = tabs();
    if (!found || index < 0 || index >= names.size())
        return {};
    // A copy: building rows never changes the node, but callers may.
    const CompositionNode node = *found;
    const CompositionSpec spec = compositionNodeSpec(node);
    QStringList inputs;
    QStringList keys;
    QList<Row> before;
    // Some callbacks below hold this bare pointer, so the rows have to be dropped before the
    // session ends. The select for the capital model goes through perform, which checks first that
    // the session still exists.
    StrategyComposition *copy = copy_.get();
    const QString id = nodeId_;
    const QString &page = names.at(index);
    if (page == u"订单设置") {
        Row name;
        name.kind = Row::Kind::field;
        name.text = QStringLiteral("名称");
        name.value = node.label;
        name.id = id + QStringLiteral("-label");
        // A rename does not go through perform, so an error line that is already showing stays as
        // it is while the user types.
        name.changed = [copy, id](const QString &text) {
            try {
                CompositionNodeEditing::updateNode(*copy, CompositionNodeId(id), QStringLiteral("label"), text);
            } catch (const std::exception &) {
                // The copy has no source edits; nothing refuses a rename.
            }
        };
        before << name;
        for (const CompositionPort &port : spec.inputs) {
            // The quantity input belongs to the position page and the atr input to the protection
            // page, where they are added by name.
            if (port.name != u"quantity" && port.name != u"atr")
                inputs << port.name;
        }
        for (const auto &[key, value] : node.settings) {
            if (key != u"label" && !positionKeys().contains(key) && !isProtection(key))
                keys << key;
        }
    } else if (page == u"仓位设置") {
        const bool entry = node.kind == u"entry";
        // Under linear_margin an entry is sized by leverage and a percentage of equity. Its
        // quantity input and its quantity and cashCap settings are left out below, while entryMode
        // and maxAdds stay on offer.
        const bool margin = entry && copy_->settings().value(u"capitalModel") == u"linear_margin";
        if (entry) {
            Row model;
            model.kind = Row::Kind::select;
            model.text = QStringLiteral("下单方式");
            model.id = QStringLiteral("trade-capital-model");
            model.value = copy_->settings().value(u"capitalModel");
            model.choices = {{QStringLiteral("cash"), QStringLiteral("固定数量")},
                             {QStringLiteral("linear_margin"), QStringLiteral("杠杆比例下单")}};
            const CompositionPropertyForm::Perform run = perform();
            model.changed = [copy, run](const QString &chosen) {
                run([copy, chosen] {
                    CompositionContextConfiguration::configure(*copy, QStringLiteral("capitalModel"), chosen);
                    // Margin sizing needs the margin account as well, so both settings change
                    // within one run. The way back to cash writes capitalModel alone here.
                    if (chosen == u"linear_margin")
                        CompositionContextConfiguration::configure(*copy, QStringLiteral("accountMode"),
                                                                   QStringLiteral("margin"));
                });
            };
            before << model;
            if (margin) {
                const auto contextField = [copy](const QString &label, const QString &fieldId, const QString &key) {
                    Row row;
                    row.kind = Row::Kind::field;
                    row.text = label;
                    row.id = fieldId;
                    row.value = copy->settings().value(key);
                    row.changed = [copy, key](const QString &text) {
                        CompositionContextConfiguration::configure(*copy, key, text);
                    };
                    return row;
                };
                before << contextField(QStringLiteral("杠杆倍数"), QStringLiteral("trade-leverage"), QStringLiteral("leverage"));
                before << contextField(QStringLiteral("单次资金上限（账户权益 %）"), QStringLiteral("trade-entry-percent"),
                                       QStringLiteral("entryPercent"));
            }
        }
        if (!margin)
            inputs << QStringLiteral("quantity");
        for (const auto &[key, value] : node.settings) {
            if (!positionKeys().contains(key) || (margin && (key == u"quantity" || key == u"cashCap")))
                continue;
            keys << key;
        }
    } else {
        inputs << QStringLiteral("atr");
        for (const auto &[key, value] : node.settings) {
            if (isProtection(key))
                keys << key;
        }
    }
    return fields(form, node, before, inputs, keys);
}

QList<CompositionPropertyRow> CompositionNodeEditSession::body(CompositionPropertyForm &form)
{
    QList<Row> rows;
    const CompositionNode *found = copy_->node(nodeId_);
    if (!found)
        return rows;
    const CompositionNode node = *found;
    if (error_)
        rows << messageRow(editor_.labels(), *error_);
    rows << form.nodeFields(node, copy_.get(), perform(), false);
    const QuantCompositionLabels labels = editor_.labels();
    // An issue is a text that starts with the label of its node, so the label is matched together
    // with the separator after it. With the label "MA", an issue that starts with "MA2：" is left
    // out, which a plain prefix test would let through.
    for (const QString &issue : copyIssues_.issues(*copy_)) {
        if (!issue.startsWith(node.label + u'.') && !issue.startsWith(node.label + u'：'))
            continue;
        Row row;
        row.kind = Row::Kind::text;
        row.text = labels.issue(issue);
        row.raw = true;
        row.warning = true;
        rows << row;
    }
    return rows;
}

// The cheap refusals come first, and each one leaves the copy as it is, so the user can correct
// the values and save again.
bool CompositionNodeEditSession::save()
{
    StrategyComposition *composition = editor_.d();
    // A different address means that the editor now shows another composition, and writing the
    // node into that one would be wrong even if it held a node with the same id.
    if (composition != opened_) {
        setError(QStringLiteral("当前策略已切换，请重新编辑节点。"));
        return false;
    }
    const CompositionNode *node = copy_->node(nodeId_);
    const QString label = node ? node->label : QString();
    if (action_) {
        // Protection issues are worked out for the whole copy, but just those of this node block
        // the save. The first one found is shown.
        for (const QString &issue : CompositionProtectionIssues::protectionIssues(copy_->content())) {
            if (issue.startsWith(label + u'：')) {
                setError(issue);
                return false;
            }
        }
    }
    const bool entry = node && node->kind == u"entry";
    // The two margin texts are checked without surrounding blanks, and just for an entry under
    // linear_margin, the case in which the position page offers them.
    if (entry && copy_->settings().value(u"capitalModel") == u"linear_margin") {
        if (const std::optional<QString> error = QuantMarginSizing::error(copy_->settings().value(u"leverage").trimmed(),
                                                                          copy_->settings().value(u"entryPercent").trimmed())) {
            setError(*error);
            return false;
        }
    }
    try {
        // The revision from the opening goes along so that a change made elsewhere in the meantime
        // can be detected. A refusal arrives as an exception and becomes the error line, with the
        // copy kept for further editing.
        CompositionNodeEditApplication::applyNodeEdit(*composition, CompositionNodeId(nodeId_), *copy_, revision_,
                                                      entry);
    } catch (const std::exception &error) {
        setError(QuantCompositionEditorController::userMessage(error));
        return false;
    }
    setError(std::nullopt);
    return true;
}

} // namespace tavrin

#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_property_form.h"
#include "app/modules/home/workbench/strategy/validation/composition_issue_cache.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavrin {

class QuantCompositionEditorController;

// One opened node edit dialog, without widgets: a working copy of the
// whole composition (rebuilt from the stored form of the editor's), the
// node, the editor's revision at opening and the error line. Every
// control writes to the copy only; the save check writes the node back to
// the editor's composition as one change, and only when nothing else has
// changed it since the dialog opened.
class CompositionNodeEditSession : public std::enable_shared_from_this<CompositionNodeEditSession> {
public:
    // Nothing when the editor has no composition, the node is missing or
    // the JSON source has an unapplied edit.
    static std::shared_ptr<CompositionNodeEditSession> open(QuantCompositionEditorController &editor, const QString &nodeId);
    ~CompositionNodeEditSession();

    const QString &nodeId() const noexcept { return nodeId_; }
    qint64 openedRevision() const noexcept { return revision_; }
    // "交易设置" for an action node, else "编辑节点".
    QString title() const;
    // The catalogue label of the node's kind.
    QString subtitle() const;
    bool isAction() const noexcept { return action_; }
    StrategyComposition &copy() noexcept { return *copy_; }
    const std::optional<QString> &error() const noexcept { return error_; }

    // Runs an edit on the copy: success clears the error line, a refusal
    // sets it (without its first "Bad state: "). The copy is unchanged
    // after a refusal.
    CompositionPropertyForm::Perform perform();

    // The trade form's tabs: "订单设置"; "仓位设置" but for cancel-orders
    // actions; "保护设置" for entries.
    QStringList tabs() const;
    // One tab's rows (an index into tabs()).
    QList<CompositionPropertyRow> tradePage(CompositionPropertyForm &form, int index);
    // The body of any other node: the error line, the node form without
    // delete and the copy's issues about this node.
    QList<CompositionPropertyRow> body(CompositionPropertyForm &form);

    // The save check, in order; false with the error line set, true once
    // the node is written back (or nothing differed).
    bool save();

    // Hears every change of the copy and of the error line.
    [[nodiscard]] Subscription subscribe(std::function<void()> listener);

private:
    CompositionNodeEditSession(QuantCompositionEditorController &editor, const QString &nodeId);
    void setError(std::optional<QString> error);
    QList<CompositionPropertyRow> fields(CompositionPropertyForm &form, const CompositionNode &node,
                                        const QList<CompositionPropertyRow> &before, const QStringList &inputs,
                                        const QStringList &keys);

    QuantCompositionEditorController &editor_;
    const StrategyComposition *opened_ = nullptr;
    QString nodeId_;
    qint64 revision_ = 0;
    bool action_ = false;
    std::unique_ptr<StrategyComposition> copy_;
    CompositionIssueCache copyIssues_;
    std::optional<QString> error_;
    ListenerList<> listeners_;
    Subscription copySubscription_;
};

} // namespace tavrin

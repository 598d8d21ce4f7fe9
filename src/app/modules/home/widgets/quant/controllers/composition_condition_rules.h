#pragma once

#include "app/modules/home/widgets/quant/composition_labels/quant_composition_labels.h"
#include "app/modules/home/widgets/quant/controllers/composition_research_form.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tavrin {

class QuantCompositionEditorController;
class StrategyComposition;

// One condition slot of the rule view: one input port of one node, with
// what feeds it and, for a group, the slots below it.
struct CompositionConditionSlot {
    QString target;
    QString port;
    // More than 160 slots under one card: only "更多条件：在节点属性中编辑".
    bool overflow = false;
    // The select's value: "_none", "_true", "_false" or "node|port".
    QString current;
    // The label of that output, when the value names one.
    QString currentLabel;
    // The node whose output feeds the port, and its output (none: empty).
    QString source;
    QString sourcePort;
    QString sourceKind;
    bool group = false;
    // Wires leaving the source on any port.
    int sourceWires = 0;
    // The output's description, for a source that is not a group.
    QString description;
    // A group already on the path above, or an eleventh level.
    bool deep = false;
    QList<CompositionConditionSlot> children;

    // "<target>-<port>": the tail of the slot's control keys.
    QString key() const { return target + u'-' + port; }

    bool operator==(const CompositionConditionSlot &) const = default;
};

// One card per action node, in node order.
struct CompositionConditionCard {
    QString nodeId;
    QString kind;
    // Translated while it is the catalogue label.
    QString title;
    QString summary;
    CompositionConditionSlot condition;

    bool operator==(const CompositionConditionCard &) const = default;
};

// The rule view of the composition editor ("条件规则") without widgets:
// the cards and their condition trees, built afresh from the composition,
// and the edits of the view, each one composition change through the
// editor's `act`. The tree stops at 160 slots a card, ten nested groups
// and at any group already above; what lies beyond is left to the node
// edit dialog (the open-node callback).
class CompositionConditionRules {
public:
    static constexpr int slotLimit = 160;
    static constexpr int depthLimit = 10;

    CompositionConditionRules(QuantCompositionEditorController &editor, std::function<void(const QString &)> openNode);

    QList<CompositionConditionCard> cards() const;
    // The source options of a slot: "_none", "_true", "_false", then every
    // boolean output of a node that may feed the target without a cycle.
    // Built when a select opens, not for every slot of a rebuild.
    CompositionChoices sourceOptions(const QString &target) const;
    // The seven kinds of the add menu, kind → label.
    static const CompositionChoices &addKinds();

    // "添加撤单规则", "添加入场规则", "添加离场规则".
    void addAction(const QString &kind);
    // A new source for a slot; an occupied slot asks first, and the answer
    // counts only while the view lives and the revision did not move.
    QCoro::Task<void> chooseSource(QString target, QString port, QString value);
    // "移除此处": asks, then empties the slot (a group input is dropped).
    QCoro::Task<void> detach(QString target, QString port);
    // "排除此条件", "并且…", "或者…": a new group between slot and source.
    void wrap(const QString &target, const QString &port, const QString &kind);
    // The add menu: a new condition in the slot, or in the group when one
    // is given; its edit dialog opens at once.
    void addCondition(const QString &target, const QString &port, const QString &kind,
                      const std::optional<QString> &group = std::nullopt);
    void setMode(const QString &group, const QString &mode);

private:
    // What one build of the trees works out once for all its slots and
    // cards: the texts, the wires leaving each node, and the slots below
    // each group already expanded at the same path and count (the cards
    // of one composition often share a whole group).
    struct Build {
        Build(const StrategyComposition &composition, QuantCompositionLabels labels);

        const StrategyComposition &composition;
        QuantCompositionLabels labels;
        QHash<QString, int> leaving;
        QHash<QString, std::pair<QList<CompositionConditionSlot>, int>> groups;
    };

    CompositionConditionSlot slot(Build &build, const QString &target, const QString &port, QStringList ancestors,
                                  int &counter) const;
    // The nodes that would close a cycle into the target, per target and
    // revision.
    const QStringList &blocked(const StrategyComposition &composition, const QString &target) const;
    bool offered(const StrategyComposition &composition, const QString &target, const QString &source,
                 const QString &port) const;

    QuantCompositionEditorController &editor_;
    std::function<void(const QString &)> openNode_;
    mutable const StrategyComposition *blockedOf_ = nullptr;
    mutable qint64 blockedRevision_ = -1;
    mutable QHash<QString, QStringList> blocked_;
};

} // namespace tavrin

#pragma once

#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_strategy_editor_controller.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;

namespace tavrin {

class VisualDraftField;

// The "节点属性" page of one node: its kind's header, a row per parameter,
// the rsi outputs and the kind's help. Every node with the same kind and the
// same parameter keys and value types has the same rows, so one page serves
// all of them: `fill` readies it for another node without making its rows
// again, which keeps selecting a card (a drag's first frame) cheap.
class VisualNodePropertiesPage : public QWidget {
    Q_OBJECT

public:
    VisualNodePropertiesPage(VisualStrategyEditorController &editor, const VisualStrategyNode &node,
                             std::function<void()> help, QWidget *parent);

    // What makes two nodes' pages alike; the language is the holder's care.
    static QString shapeOf(const VisualStrategyNode &node);

    // Takes the node's values, before it is shown. For another node than
    // the last one, or while the page is hidden, the fields take the node's
    // names and values and drop any refused text; otherwise the values
    // change in place.
    void fill(const VisualStrategyNode &node);
    const QString &nodeId() const noexcept { return nodeId_; }
    // Forgets its node, so no field keeps that node's name.
    void release();

private:
    void build(const VisualStrategyNode &node);
    void name(const QString &nodeId);

    VisualStrategyEditorController &editor_;
    std::function<void()> help_;
    QString nodeId_;
    QHash<QString, VisualDraftField *> fields_;
    QHash<QString, QComboBox *> dropdowns_;
    QHash<QString, QCheckBox *> outputs_;
};

} // namespace tavrin

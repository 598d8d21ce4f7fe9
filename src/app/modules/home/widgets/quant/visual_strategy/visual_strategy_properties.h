#pragma once

#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_strategy_editor_controller.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class VisualDraftField;
class VisualTabBar;

// The properties panel: the selected node's parameters, its rsi outputs
// and help ("节点属性"), or its wires ("输出与连接"). Its rows are made
// again only when the node, the tab, the node's keys or wires change;
// otherwise their values are updated in place.
class VisualStrategyProperties : public QWidget {
    Q_OBJECT

public:
    VisualStrategyProperties(VisualStrategyEditorController &editor, std::function<void()> help, QWidget *parent);
    void refresh();

private:
    void rebuild(const VisualStrategyNode *node);
    void buildNodeProperties(const VisualStrategyNode &node, QVBoxLayout *column);
    void buildConnections(const VisualStrategyNode &node, QVBoxLayout *column);
    QString layoutKey(const VisualStrategyNode *node) const;

    VisualStrategyEditorController &editor_;
    std::function<void()> help_;
    VisualTabBar *tabs_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QWidget *content_ = nullptr;
    QString builtKey_;
    bool built_ = false;
    QHash<QString, VisualDraftField *> fields_;
    QHash<QString, QComboBox *> dropdowns_;
    QHash<QString, QCheckBox *> outputs_;
};

} // namespace tavrin

#pragma once

#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_strategy_editor_controller.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class VisualNodePropertiesPage;
class VisualTabBar;

// The properties panel: the selected node's parameters, its rsi outputs
// and help ("节点属性"), or its wires ("输出与连接"). A node's page is kept
// per kind and key set and filled again for the next node alike, so a
// selection moving between cards makes no rows; the wires' page is made
// again only when the node, the tab or its wires change.
class VisualStrategyProperties : public QWidget {
    Q_OBJECT

public:
    VisualStrategyProperties(VisualStrategyEditorController &editor, std::function<void()> help, QWidget *parent);
    void refresh();

private:
    VisualNodePropertiesPage *pageFor(const VisualStrategyNode &node);
    void dropPages(QWidget *keep);
    void showPage(QWidget *page);
    void rebuildOther(const VisualStrategyNode *node);
    void buildConnections(const VisualStrategyNode &node, QVBoxLayout *column);
    QString otherKey(const VisualStrategyNode *node) const;

    VisualStrategyEditorController &editor_;
    std::function<void()> help_;
    VisualTabBar *tabs_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    // Holds every kept page; only the shown one takes space.
    QWidget *holder_ = nullptr;
    QWidget *shown_ = nullptr;
    QHash<QString, VisualNodePropertiesPage *> pages_;
    QString pagesLanguage_;
    // The empty page or the wires' page, made for what it shows.
    QWidget *other_ = nullptr;
    QString otherKey_;
};

} // namespace tavrin

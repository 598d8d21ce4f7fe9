#pragma once

#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_strategy_editor_controller.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <functional>

class QLineEdit;
class QVBoxLayout;

namespace tavrin {

// The node library: search, the four groups with their entries (keyed
// "visual-library-" + kind) and the favourite stars. Groups are laid out
// again only when the search changes; the selected kind's highlight and
// the stars are updated in place.
class VisualStrategyLibrary : public QWidget {
    Q_OBJECT

public:
    VisualStrategyLibrary(VisualStrategyEditorController &editor, std::function<void(VisualNodeKind)> add,
                          QWidget *parent);
    void refresh();
    QLineEdit *searchField() const noexcept { return search_; }

private:
    class Entry;
    void rebuildGroups();

    VisualStrategyEditorController &editor_;
    std::function<void(VisualNodeKind)> add_;
    QLineEdit *search_ = nullptr;
    QAction *clear_ = nullptr;
    QWidget *groups_ = nullptr;
    QVBoxLayout *groupsColumn_ = nullptr;
    QString builtSearch_;
    bool built_ = false;
    QSet<QString> collapsed_;
    QList<Entry *> entries_;
};

} // namespace tavrin

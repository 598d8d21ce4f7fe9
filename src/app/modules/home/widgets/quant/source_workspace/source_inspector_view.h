#pragma once

#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/source_workspace/controllers/quant_source_workspace_controller.h"

#include <functional>
#include <optional>

class QAbstractButton;
class QHBoxLayout;
class QScrollArea;

namespace tavrin {

// A tab of the workspace's tab rows: a flat, checkable label.
QAbstractButton *sourceWorkspaceTab(QHBoxLayout *row, const QString &label, std::function<void()> action, QWidget *parent);
// Marks the selected tab; `styled` remembers what was last marked.
void markSourceWorkspaceTabs(const QList<QAbstractButton *> &tabs, const QString &selected, QString &styled,
                             int pointSize = 9);

// The workspace's inspector: the four tabs and the selected tab's content.
// The wide workspace shows one in its column, the narrow one in the
// project settings dialog.
class SourceInspectorView : public CompositionFramedBox {
public:
    struct Actions {
        // Add (no index) or edit a manifest parameter.
        std::function<void(std::optional<int>)> parameter;
        std::function<void(int)> remove;
        std::function<void(const JsonObject &)> jump;
        // A tab was chosen (after the controller took it).
        std::function<void()> tabChosen;
    };

    SourceInspectorView(QuantSourceWorkspaceController &controller, Actions actions, QWidget *parent = nullptr);
    // Rebuilds the content from the controller and the draft.
    void refill();
    // The scheme or language changed: the tabs are styled again.
    void restyle();

private:
    QWidget *content();

    QuantSourceWorkspaceController &controller_;
    Actions actions_;
    QList<QAbstractButton *> tabs_;
    QScrollArea *scroll_ = nullptr;
    QString styledTab_;
};

} // namespace tavrin

/*
 * Prepares a hidden workspace piece by piece: the caller repeats step() until it returns false,
 * and the members record how far the work has come. Contents wait in made_ until the workspace's
 * builder fetches them through take(), which hands over ownership; leftovers are deleted. Held
 * bodies, the layout and the paints follow. Widgets are held by QPointer, so one deleted elsewhere
 * reads as null.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_section_ahead.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/quant_built_when_shown.h"
#include "app/modules/home/widgets/workspace/dock_panel_frame.h"
#include "app/modules/home/widgets/workspace/full_desktop_docking_workspace.h"

#include <QPixmap>
#include <QRegion>
#include <QWidget>

#include <utility>

namespace tavrin {

QuantSectionAhead::QuantSectionAhead(QString workspaceId, QStringList contentTypeIds, Steps steps)
    : workspaceId_(std::move(workspaceId)), pendingTypes_(std::move(contentTypeIds)), steps_(std::move(steps))
{
}

QuantSectionAhead::~QuantSectionAhead()
{
    for (const auto &[type, content] : std::as_const(made_))
        delete content.data();
}

QWidget *QuantSectionAhead::take(const QString &contentTypeId)
{
    // The entry leaves the list as it is handed out, so neither the destructor nor the clean-up in
    // step() deletes the caller's widget.
    for (qsizetype i = 0; i < made_.size(); ++i) {
        if (made_.at(i).first == contentTypeId && made_.at(i).second)
            return made_.takeAt(i).second.data();
    }
    return nullptr;
}

bool QuantSectionAhead::step()
{
    if (!pendingTypes_.isEmpty()) {
        const QString type = pendingTypes_.takeFirst();
        if (QWidget *content = steps_.makeContent(type))
            made_.append({type, content});
        return true;
    }
    if (!placed_ && !workspace_) {
        workspace_ = steps_.makeWorkspace();
        // A panel the stored layout does not show takes nothing.
        for (const auto &[type, content] : std::as_const(made_))
            delete content.data();
        made_.clear();
        return workspace_ != nullptr;
    }
    if (!workspace_)
        return false;
    // Searched afresh on each step, so a holder that first appears inside a body just built is
    // found too.
    for (QuantBuiltWhenShown *held : workspace_->findChildren<QuantBuiltWhenShown *>()) {
        if (!held->body()) {
            held->build();
            return true;
        }
    }
    if (!placed_) {
        placed_ = true;
        workspace_->setGeometry(steps_.place());
        // Rendering a hidden widget lays it and its children out at its
        // size first; one pixel is all that is painted here.
        QPixmap dot(1, 1);
        workspace_->render(&dot, QPoint(), QRegion(0, 0, 1, 1));
        for (DockPanelFrame *frame : workspace_->findChildren<DockPanelFrame *>())
            unpainted_.append(frame);
        return true;
    }
    return paintNext();
}

bool QuantSectionAhead::paintNext()
{
    while (!unpainted_.isEmpty()) {
        const QPointer<QWidget> frame = unpainted_.takeFirst();
        // A panel closed since, or one without a size, is passed over without using up the step.
        if (!frame || frame->size().isEmpty())
            continue;
        // The picture itself is not kept.
        QPixmap picture(frame->size());
        frame->render(&picture);
        return true;
    }
    if (restPainted_)
        return false;
    // This last piece is painted in the very call that returns false.
    restPainted_ = true;
    // What lies around the panels: the rail, the header, the splitters.
    QRegion rest(workspace_->rect());
    // A frame may sit deep in nested splitters, so its corner is mapped to workspace coordinates
    // before it is cut out.
    for (DockPanelFrame *frame : workspace_->findChildren<DockPanelFrame *>())
        rest -= QRect(frame->mapTo(workspace_.data(), QPoint()), frame->size());
    if (!rest.isEmpty()) {
        QPixmap picture(workspace_->size());
        workspace_->render(&picture, QPoint(), rest);
    }
    return false;
}

} // namespace tavrin

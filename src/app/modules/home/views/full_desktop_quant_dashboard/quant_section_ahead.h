#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace tavrin {

class FullDesktopDockingWorkspace;

// Readies a section's workspace ahead of its first visit, hidden, as that
// visit would, in short steps, so that the steps can run between display
// frames while the trader works in another section: the contents of its
// panels made one a step, then the workspace around them, the bodies held
// for the first show built one a step, the workspace laid out in the place
// it will show in, and each panel painted once off screen (its texts
// shaped and its pictures made). The workspace stays hidden; the owner
// keeps it once made.
class QuantSectionAhead {
public:
    struct Steps {
        // The content of a panel of the type, made as the workspace's
        // builder would make it.
        std::function<QWidget *(const QString &contentTypeId)> makeContent;
        // The hidden workspace, its builder taking the contents made ahead.
        std::function<FullDesktopDockingWorkspace *()> makeWorkspace;
        // Where the workspace will show, when it is laid out.
        std::function<QRect()> place;
    };

    QuantSectionAhead(QString workspaceId, QStringList contentTypeIds, Steps steps);
    // A content made and not taken goes with the preparation.
    ~QuantSectionAhead();
    QuantSectionAhead(const QuantSectionAhead &) = delete;
    QuantSectionAhead &operator=(const QuantSectionAhead &) = delete;

    const QString &workspaceId() const noexcept { return workspaceId_; }
    // The workspace once made (none before, or once it is deleted).
    FullDesktopDockingWorkspace *workspace() const { return workspace_; }
    // A content of the type made ahead, now the caller's; none when none
    // is left.
    QWidget *take(const QString &contentTypeId);
    // One step; false once the section is ready (or its workspace gone).
    bool step();

private:
    bool paintNext();

    QString workspaceId_;
    QStringList pendingTypes_;
    Steps steps_;
    QList<QPair<QString, QPointer<QWidget>>> made_;
    QPointer<FullDesktopDockingWorkspace> workspace_;
    bool placed_ = false;
    // The panels still to paint once placed; the rest of the workspace
    // after them.
    QList<QPointer<QWidget>> unpainted_;
    bool restPainted_ = false;
};

} // namespace tavrin

#pragma once

#include "app/modules/home/controllers/desktop_destination.h"
#include "app/modules/home/widgets/standard_shell/controllers/standard_shell_logics.h"
#include "app/modules/home/widgets/standard_shell/controllers/standard_workspace_services.h"
#include "app/modules/home/widgets/standard_shell/controllers/standard_workspace_state.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QVBoxLayout;

namespace tavrin {

class ShellCard;
class ShellText;
struct StandardShellPages;

// The workspace of a standard-shell destination other than Market: a
// header card naming the destination with its tools (trade tools and
// market tabs, copy-trade chips, chat chips, the account hero card or the
// unread and mode pills) above the card holding the destination's page.
// The notice centre has no header. Sizes follow the window's width; the
// header follows the pilot status, the unread notices and the profile.
class StandardWorkspace : public QWidget {
    Q_OBJECT

public:
    struct Parts {
        std::shared_ptr<StandardWorkspaceServices> services;
        StandardShellLogics logics;
        const StandardShellPages &pages;
    };

    // Takes the page as its child.
    StandardWorkspace(int position, DesktopDestination destination, QWidget *page, Parts parts,
                      QWidget *parent = nullptr);

    StandardHeaderKind kind() const noexcept { return kind_; }
    const StandardWorkspaceMetrics &metrics() const noexcept { return metrics_; }
    // Null for the notice centre.
    ShellCard *headerCard() const noexcept { return header_; }
    ShellCard *pageCard() const noexcept { return pageCard_; }
    QString eyebrowText() const;
    QString descriptionText() const;
    // The header's tools area; null when the destination has none.
    QWidget *tools() const noexcept { return tools_; }
    // The labels of the header's chips and quick tool buttons, in order.
    QStringList toolLabels() const;
    // The label and value of each info pill, in order.
    QList<QPair<QString, QString>> infoPills() const;

    // The arrange button: the tab-order dialog; completes when it closes.
    QCoro::Task<void> showTabOrder();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuildHeader();
    QWidget *buildIdentity(bool compact);
    QWidget *buildPlainIdentity(bool compact);
    QWidget *buildTradeIdentity(bool compact);
    QWidget *buildMyIdentity();
    QWidget *buildTools();
    QWidget *buildTradeTools(bool compact);
    QWidget *buildCopyTradeTools();
    QWidget *buildChatTools();
    QWidget *buildInfoPills();
    std::function<void()> pageOpener(const std::function<void(QWidget *)> &open);

    int position_;
    DesktopDestination destination_;
    Parts parts_;
    StandardHeaderKind kind_;
    StandardWorkspaceMetrics metrics_;
    QVBoxLayout *column_ = nullptr;
    ShellCard *header_ = nullptr;
    ShellCard *pageCard_ = nullptr;
    ShellText *eyebrow_ = nullptr;
    ShellText *description_ = nullptr;
    QWidget *tools_ = nullptr;
    std::vector<Subscription> watches_;
};

} // namespace tavrin

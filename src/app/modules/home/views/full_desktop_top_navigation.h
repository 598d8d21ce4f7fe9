#pragma once

#include "app/modules/home/views/full_desktop_destination.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QToolButton;

namespace tavrin {

// The top bar of the full-desktop workbench (50 px): the destination tabs,
// the active workspace's toolbar and the notifications switch.
class FullDesktopTopNavigation : public QWidget {
    Q_OBJECT

public:
    static constexpr int barHeight = 50;

    explicit FullDesktopTopNavigation(QWidget *parent = nullptr);

    void setDestinations(const QList<FullDesktopDestination> &destinations, const QString &activeId,
                         bool notificationsOpen);
    // Takes the toolbar row over (null: none) and drops the previous one.
    void setToolbar(QWidget *toolbar);
    QWidget *toolbar() const { return toolbar_; }

    QList<QPushButton *> tabs() const { return tabs_; }
    QString activeId() const { return activeId_; }
    QToolButton *notificationsButton() const { return notifications_; }

signals:
    void destinationSelected(const QString &id);
    void notificationsToggled();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void restyle();

    QHBoxLayout *tabRow_ = nullptr;
    QHBoxLayout *toolbarSlot_ = nullptr;
    QList<QPushButton *> tabs_;
    QList<FullDesktopDestination> destinations_;
    QString activeId_;
    bool notificationsOpen_ = false;
    QPointer<QWidget> toolbar_;
    QToolButton *notifications_ = nullptr;
};

} // namespace tavrin

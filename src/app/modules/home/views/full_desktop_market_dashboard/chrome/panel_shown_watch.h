#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace tavrin {

// Tells a panel's state whether the panel is shown, at each show and hide
// of the panel, its destination's page's included. Made after the panel's
// other watchers of its showing, it runs before them. The panel owns it.
class PanelShownWatch : public QObject {
public:
    PanelShownWatch(QWidget &panel, std::function<void(bool shown)> shown);

    // Ends the panel's watch. A panel calls it in its destructor: its
    // QWidget part, destroyed after the state, still hides a shown window.
    static void end(QWidget &panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &panel_;
    std::function<void(bool)> shown_;
};

} // namespace tavrin

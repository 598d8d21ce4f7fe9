#pragma once

#include <QEvent>
#include <QObject>

namespace tavrin::test {

// Counts the layout requests a widget it filters receives: a live view set
// many times a second should lay its ancestors out again only for a new
// size.
class LayoutRequests : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

} // namespace tavrin::test

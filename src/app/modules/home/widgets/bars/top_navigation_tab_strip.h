#pragma once

#include <QScrollArea>

namespace tavrin {

// The top bar's row of destination tabs, scrolling sideways. Its visible
// part always ends on a whole tab, so no label is cut off at its edge;
// the wheel moves the row a whole tab at a time.
class TopNavigationTabStrip : public QScrollArea {
    Q_OBJECT

public:
    explicit TopNavigationTabStrip(QWidget *parent = nullptr);

    // The row of tabs, packed from the left.
    void setTabs(QWidget *tabs);
    // The tabs' right edges in the row, in order.
    QList<int> tabEdges() const;
    // Shows whole tabs from the first one at or after the scroll position.
    void snapToTabs();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};

} // namespace tavrin

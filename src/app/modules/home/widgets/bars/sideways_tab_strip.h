#pragma once

#include <QScrollArea>

#include <optional>

namespace tavrin {

// A row of tabs scrolling sideways (the top bar's destinations, a code
// editor's documents). Its visible part always ends on a whole tab, so no
// label is cut off at its edge; the wheel moves the row a whole tab at a
// time.
class SidewaysTabStrip : public QScrollArea {
    Q_OBJECT

public:
    explicit SidewaysTabStrip(QWidget *parent = nullptr);

    // The row of tabs, packed from the left.
    void setTabs(QWidget *tabs);
    // The tabs' right edges in the row, in order.
    QList<int> tabEdges() const;
    // Shows whole tabs from the first one at or after the scroll position.
    void snapToTabs();
    // Scrolls the least that shows the tab at the index (of the shown tabs)
    // whole, once the row has room for it.
    void showTab(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void reveal();

    // A tab asked to be shown before the row had room for it.
    std::optional<int> revealing_;
};

} // namespace tavrin

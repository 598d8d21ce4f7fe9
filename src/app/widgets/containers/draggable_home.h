#pragma once

#include "app/utils/containers/draggable_home_collapse.h"

#include <QList>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class DraggableHomeBar;

// A page whose large header collapses into a pinned bar as its content
// scrolls up. The expanded header is a fraction of the page's height; the
// body starts below it and is at least tall enough to scroll the header
// into its collapsed state. The page takes the views over.
class DraggableHome : public QWidget {
    Q_OBJECT

public:
    struct Settings {
        QWidget *leading = nullptr;
        QWidget *title = nullptr;
        double headerHeightFraction = 0.4;
        QWidget *header = nullptr;
        QList<QWidget *> body;
    };

    explicit DraggableHome(const Settings &settings, QWidget *parent = nullptr);

    const DraggableHomeCollapse &collapse() const { return collapse_; }
    DraggableHomeBar *bar() const { return bar_; }
    QScrollArea *scrollArea() const { return scroll_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutForHeight();
    void onScrolled(Qt::Orientation axis, int offset);

    DraggableHomeCollapse collapse_;
    QScrollArea *scroll_;
    QWidget *headerSpace_;
    QWidget *bodyArea_;
    DraggableHomeBar *bar_;
};

} // namespace tavrin

#pragma once

#include <QWidget>

namespace tavrin {

class SectionTabs;

// The trade desk's news: a fixed list of four headlines under the tabs
// "要闻", "公告", "研究", "财报" and "日历"; every tab shows the same list.
class NewsPanel : public QWidget {
    Q_OBJECT

public:
    explicit NewsPanel(QWidget *parent = nullptr);

    SectionTabs *tabs() const noexcept { return tabs_; }
    // The shown rows, top to bottom.
    QList<QWidget *> rows() const { return rows_; }

private:
    SectionTabs *tabs_;
    QList<QWidget *> rows_;
};

} // namespace tavrin

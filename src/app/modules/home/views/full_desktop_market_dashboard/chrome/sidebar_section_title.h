#pragma once

#include <QWidget>

namespace tavrin {

class ChromeLabel;

// A 34 px section row of a sidebar: a down arrow, the title in bold and a
// rule below.
class SidebarSectionTitle : public QWidget {
    Q_OBJECT

public:
    explicit SidebarSectionTitle(QString title, QWidget *parent = nullptr);

    ChromeLabel *titleLabel() const noexcept { return title_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ChromeLabel *title_;
};

} // namespace tavrin

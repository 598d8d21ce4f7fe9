#pragma once

#include <QWidget>

namespace tavrin {

// The boxes of the news pages, painted in the desktop palette: an
// article's header card (a diagonal wash), a body card, and the page's
// plain and highlighted panels.
class NewsCardFrame : public QWidget {
    Q_OBJECT

public:
    enum class Kind { header, body, panel, highlightedPanel };

    explicit NewsCardFrame(Kind kind, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind kind_;
};

} // namespace tavrin

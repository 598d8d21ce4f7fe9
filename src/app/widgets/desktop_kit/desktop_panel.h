#pragma once

#include <QMargins>
#include <QWidget>

namespace tavrin {

struct BoxDecoration;

// A flat desktop panel: its content inside `padding`, on the panel
// decoration (not raised, not highlighted, radius 20), the content not
// clipped to the corners. The widget keeps a margin around the box for the
// shadow.
class DesktopPanel : public QWidget {
    Q_OBJECT

public:
    // Takes the content as its child.
    DesktopPanel(QWidget *content, const QMargins &padding, QWidget *parent = nullptr);

    QWidget *content() const { return content_; }
    BoxDecoration decoration() const;
    // Where the box lies inside the widget.
    QRect boxRect() const;
    // The room kept around the box for its shadow.
    static QMargins shadowRoom();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *content_;
};

} // namespace tavrin

#pragma once

#include <QStringList>
#include <QWidget>

namespace tavrin {

// The open menu of a select field: its labels one under another, each 48
// high, on the surface colour. Choosing one (click, or Enter on the
// highlighted one) reports its place; closing it any other way (a press
// outside, Escape) reports a dismissal. A pop-up window of its own unless
// it is given a parent widget.
class SelectMenu : public QWidget {
    Q_OBJECT

public:
    static constexpr int itemHeight = 48;
    static constexpr int paddingX = 16;
    static constexpr int radius = 12;

    explicit SelectMenu(const QStringList &labels, QWidget *parent = nullptr);

    const QStringList &labels() const { return labels_; }
    QRect itemRect(int index) const;
    QSize sizeHint() const override;

signals:
    void chosen(int index);
    void dismissed();

protected:
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
    int indexAt(const QPoint &point) const;
    void choose(int index);

    QStringList labels_;
    int highlighted_ = -1;
    bool closed_ = false;
};

} // namespace tavrin

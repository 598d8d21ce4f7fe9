#pragma once

#include <QWidget>

#include <optional>

class QListView;

namespace tavrin {

// The bottom sheet of the wallet's country and city choices: over a dim
// backdrop covering its window, a panel of 80 % of the window's height
// (never the full height) with rounded top corners and a drag handle, and
// a list under it. Dragging the handle down by a third of the panel, or a
// tap on the backdrop, closes it; a tap on the list outside its rows takes
// the keyboard focus away.
class SelectListSheet : public QWidget {
    Q_OBJECT

public:
    static constexpr double heightFactor = 0.8;
    static constexpr int cornerRadius = 20;
    static constexpr int handleArea = 24;

    explicit SelectListSheet(QWidget *parent = nullptr);

    QListView *list() const { return list_; }
    // The panel in the sheet's coordinates.
    QRect panelRect() const;
    // Covers the anchor's window and shows the sheet.
    void openOver(QWidget *anchor);
    // Hides the sheet and lets it go.
    void dismiss();

signals:
    void dismissed();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeList();

    QListView *list_;
    int dragOffset_ = 0;
    std::optional<int> dragStart_;
};

} // namespace tavrin

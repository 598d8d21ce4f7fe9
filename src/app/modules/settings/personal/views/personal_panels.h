#pragma once

#include <QWidget>

class QGridLayout;

namespace tavrin {

// The main area's two panels of the desktop personal page: side by side
// with equal widths, aligned at the top, when the area is at least 820
// wide; below that the second under the first. 18 between them either way.
// The area is the scrolling column the panels stand in, measured whole, so
// that a scroll bar coming and going never flips the arrangement.
class PersonalPanels : public QWidget {
    Q_OBJECT

public:
    static constexpr int sideBySideMinWidth = 820;
    static constexpr int gap = 18;

    // Takes both panels as its children.
    PersonalPanels(QWidget *first, QWidget *second, QWidget *parent = nullptr);

    bool sideBySide() const { return sideBySide_; }
    // Arranges the panels for an area of that width.
    void arrangeFor(int width);
    // Follows the width of the area from now on.
    void followWidthOf(QWidget *area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *first_;
    QWidget *second_;
    QGridLayout *grid_;
    QWidget *area_ = nullptr;
    bool sideBySide_ = false;
};

} // namespace tavrin

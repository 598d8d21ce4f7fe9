#pragma once

#include <QHeaderView>

namespace tavrin {

// A header whose titles end in an ellipsis when their section is too narrow.
// Qt elides against the section without the style sheet's padding, so a
// right-aligned title wider than the padded box loses its first letters;
// here the padding the sheet gives each section is taken off first.
class ElidingHeaderView : public QHeaderView {
    Q_OBJECT

public:
    ElidingHeaderView(Qt::Orientation orientation, int sectionPadding, QWidget *parent = nullptr);

    // The title as drawn in its section today.
    QString shownTitle(int logicalIndex) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;

private:
    int sectionPadding_;
};

} // namespace tavrin

#pragma once

#include <QStyledItemDelegate>

namespace tavrin {

// One row of the country picker: the flag, the localized name in bold and
// "+" with the calling code in bold at the end, over a divider of 1. The
// item's display text is the name; the flag and the code are its roles.
class CountryRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int flagRole = Qt::UserRole + 1;
    static constexpr int codeRole = Qt::UserRole + 2;
    static constexpr int rowHeight = 52;
    static constexpr double flagSize = 18;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace tavrin

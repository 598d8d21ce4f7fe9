#pragma once

#include <QWidget>

namespace tavrin {

// The bullet of a bullet list: a filled circle 3 across in the scheme's
// onSurfaceVariant colour, with 9 of space above it and 9 to its right.
class ListBullet : public QWidget {
    Q_OBJECT

public:
    static constexpr int diameter = 3;
    static constexpr int spaceAbove = 9;
    static constexpr int spaceRight = 9;

    explicit ListBullet(QWidget *parent = nullptr);

    // A row of the list: the bullet, then the entry filling the rest of the
    // width, both at the top.
    static QWidget *row(QWidget *entry, QWidget *parent);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tavrin

#pragma once

#include "app/utils/popup/popup_entry_corners.h"
#include "app/widgets/popup/item_model.h"

#include <QAbstractButton>

namespace tavrin {

// One entry of the pop-up menu: a white icon of 20 and, 2 below, its
// white title in size 12, padded 10 on every side. Its pressed and hovered
// area is rounded at the corners its place in the row gives it.
class PopupMenuEntry : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int padding = 10;
    static constexpr int iconSize = 20;
    static constexpr int iconGap = 2;
    static constexpr int fontSize = 12;
    static constexpr int cornerRadius = 10;

    PopupMenuEntry(const ItemModel &item, PopupEntryCorners corners, QWidget *parent = nullptr);

    PopupEntryCorners corners() const { return corners_; }
    // The shape of the tap area.
    QPainterPath tapArea() const;

    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont titleFont() const;

    PopupEntryCorners corners_;
    bool hovered_ = false;
};

} // namespace tavrin

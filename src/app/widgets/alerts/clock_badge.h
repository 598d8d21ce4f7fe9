#pragma once

#include "app/widgets/alerts/alert_icon_look.h"
#include "app/widgets/paint_cache/cached_picture.h"

#include <QWidget>

namespace tavrin {

// The square at the leading edge of the market-closed notices: a rounded
// tile tinted with the primary colour holding a clock in that colour.
class ClockBadge : public QWidget {
    Q_OBJECT

public:
    using Look = AlertIconLook;

    explicit ClockBadge(Look look, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Look look_;
    CachedPicture picture_;
};

} // namespace tavrin

#pragma once

#include "app/modules/home/widgets/dialog/dialog_overlay_core.h"

#include <QWidget>

#include <functional>

namespace tavrin {

// Shows one view over the whole of a window behind a dimming barrier
// (0x99000000), centred at the size it asks for the window's size; a
// press on the barrier or Escape ends it, as does the view's own close.
// It never runs an event loop: `result` completes when it ends, and it
// deletes itself (and the view) afterwards.
class FundingDialogRoute : public QWidget {
    Q_OBJECT

public:
    static constexpr QRgb barrierColor = DialogOverlayCore::barrierColor;
    using Sizing = std::function<QSize(const QSize &window)>;

    FundingDialogRoute(QWidget *context, QWidget *content, Sizing sizing);
    ~FundingDialogRoute() override;

    RouteResult result() const { return core_->result(); }
    QWidget *content() const { return content_; }
    void present();
    void end();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    QWidget *content_;
    Sizing sizing_;
    DialogOverlayCore *core_;
};

} // namespace tavrin

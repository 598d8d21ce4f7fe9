#pragma once

#include "app/routes/route_result.h"

#include <QPointer>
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
    static constexpr QRgb barrierColor = 0x99000000;
    using Sizing = std::function<QSize(const QSize &window)>;

    FundingDialogRoute(QWidget *context, QWidget *content, Sizing sizing);
    ~FundingDialogRoute() override;

    RouteResult result() const { return result_; }
    QWidget *content() const { return content_; }
    void present();
    void end();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    QPointer<QWidget> window_;
    QWidget *content_;
    Sizing sizing_;
    RouteResult result_;
};

} // namespace tavrin

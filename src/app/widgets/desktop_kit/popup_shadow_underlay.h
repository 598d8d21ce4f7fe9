#pragma once

#include "app/widgets/desktop_kit/box_decoration.h"

#include <QPointer>
#include <QWidget>

namespace tavrin {

// The drop shadow of a pop-up window, painted on the window it opens over.
// A pop-up that painted its own shadow would need translucent margins, which
// grow the pop-up beyond its specified size and show black where no
// compositor blends them; painted underneath instead, the shadow looks the
// same on every platform and the pop-up keeps its exact box. It follows the
// pop-up: hidden with it, gone when it goes, and never takes a click.
class PopupShadowUnderlay final : public QWidget {
    Q_OBJECT

public:
    // Casts `shadow` of a box with corner radius `radius` under `popup`
    // onto the top-level window of `opener`. Call it once the pop-up has its
    // final geometry.
    static PopupShadowUnderlay *cast(QWidget &popup, QWidget &opener, const BoxShadow &shadow, double radius);

    // How far the shadow reaches beyond the box on each side.
    static QMargins reachOf(const BoxShadow &shadow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    PopupShadowUnderlay(QWidget &popup, QWidget &window, const BoxShadow &shadow, double radius);
    void follow();

    QPointer<QWidget> popup_;
    BoxShadow shadow_;
    double radius_ = 0;
};

} // namespace tavrin

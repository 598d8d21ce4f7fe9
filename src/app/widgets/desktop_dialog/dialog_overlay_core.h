#pragma once

#include "app/routes/route_result.h"
#include "theme/kit_role_colors.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPainter;

namespace tavrin {

class DimmedBackdrop;

// What every dialog drawn inside its window shares: the overlay is a
// child of the window that covers it and follows its size, dims it with
// the dialog barrier colour (over a picture of the window beneath, so that
// live views beneath do not repaint frame by frame), ends once with a
// result and then deletes itself. The overlay widget owns the core.
class DialogOverlayCore : public QObject {
    Q_OBJECT

public:
    static constexpr QRgb barrierColor = kitRoleColors(Brightness::dark).dialogBarrier;

    // `place` lays the overlay's content out once the overlay has its size.
    // The overlay covers the context's window and shows its content at the
    // context's text scale: it is a child of the window, outside the scaled
    // subtree the context may be in.
    DialogOverlayCore(QWidget &overlay, QWidget *context, std::function<void()> place);

    // The top-level window of the context, or null.
    static QWidget *windowOf(QWidget *context) { return context ? context->window() : nullptr; }

    RouteResult result() const { return result_; }
    // Covers the window and lays the content out.
    void place();
    // Shows the overlay over its window, its content (whenever it was
    // built) at the context's text scale.
    void present();
    // Completes the result with the value, hides the overlay and deletes it
    // later; false when it had already ended.
    bool end(const QVariant &value);
    // Dims the part of the window in the region (a paint event's).
    void paintBarrier(QPainter &painter, const QRegion &region) const;
    const DimmedBackdrop &backdrop() const { return *backdrop_; }

    // The last overlay of the type still open over the window, or null.
    template <typename Overlay>
    static Overlay *topOf(const QWidget *window)
    {
        if (!window)
            return nullptr;
        const auto overlays = window->findChildren<Overlay *>(QString(), Qt::FindDirectChildrenOnly);
        for (auto it = overlays.crbegin(); it != overlays.crend(); ++it)
            if ((*it)->isVisible() && !(*it)->result().isComplete())
                return *it;
        return nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &overlay_;
    QPointer<QWidget> window_;
    std::function<void()> place_;
    double textScale_;
    RouteResult result_;
    DimmedBackdrop *backdrop_;
};

} // namespace tavrin

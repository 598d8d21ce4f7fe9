/*
 * Runs the event loop until the visible surfaces have no frame in flight or waiting, so a picture
 * is not taken halfway through an update.
 */
#include "screenshots/surface_pictures.h"

#include "app/modules/home/workbench/optimization/view/optimization_surface_3d.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_frames.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace tavrin {

QWidget *surfacesSettled(QWidget &shown)
{
    QElapsedTimer waited;
    waited.start();
    const auto busy = [&] {
        for (const OptimizationSurface3D *view : shown.findChildren<OptimizationSurface3D *>()) {
            if (view->isVisible() && (view->frames().inFlight() > 0 || view->frames().waiting()))
                return true;
        }
        return false;
    };
    // Events run once before the first check, so pending paints can still ask for frames; each
    // pass is limited to about 20 ms.
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    while (busy() && waited.elapsed() < 20000);
    return &shown;
}

} // namespace tavrin

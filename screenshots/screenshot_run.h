#pragma once

#include "screenshots/screen_context.h"
#include "screenshots/screen_table.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QApplication;

namespace tavrin {

// Takes the pictures: for each colour scheme (light, then dark), each
// chosen screen and each size (the standard ones and the row's own extra
// sizes unless sizes are given), opens the screen off screen at that size,
// lets it lay out and writes `<screen>-<scheme>-<width>.png` of it, or of
// what the row names to picture, into the output folder.
class ScreenshotRun {
public:
    struct Options {
        QString outputDir;
        QStringList only;            // empty: every screen
        QList<QSize> sizes;
    };

    static QList<QSize> defaultSizes();

    ScreenshotRun(QApplication &app, ScreenContext context);

    // The files written, in order; throws std::runtime_error on the first
    // failure (unknown screen, folder or file that cannot be written).
    QStringList run(const Options &options);

private:
    // The file written; empty when the row leaves the size out.
    QString capture(const ScreenEntry &screen, const QString &scheme, QSize size, const QString &outputDir);

    QApplication &app_;
    ScreenContext context_;
};

} // namespace tavrin

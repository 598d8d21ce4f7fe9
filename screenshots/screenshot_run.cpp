/*
 * Turns rows of the screen table into PNG files. run() picks the rows, creates the folder, then
 * walks scheme, screen and size in that nesting and hands each combination to capture(), which
 * builds a fresh widget, shows it without a visible window, settles it and grabs it. The theme is
 * applied before the screens of that scheme are built. The captures share context_, so each one
 * resets its hosts first. Failures found here go through fail(), whose exception ends the run.
 */
#include "screenshots/screenshot_run.h"

#include "app/widgets/theme/application_theme_installer.h"
#include "screenshots/local_backend_hosts.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSaveFile>

#include <stdexcept>

namespace tavrin {

namespace {

struct Scheme {
    QString name;
    Brightness brightness;
};

[[noreturn]] void fail(const QString &message) { throw std::runtime_error(message.toStdString()); }

// Runs the queued layout, polish and paint requests of a new window.
void settle()
{
    // Handling one event can post another, such as a layout request that leads to a repaint, so a
    // single pass may not be enough.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

QList<QSize> ScreenshotRun::defaultSizes() { return {QSize(1280, 800), QSize(1920, 1080)}; }

ScreenshotRun::ScreenshotRun(QApplication &app, ScreenContext context) : app_(app), context_(std::move(context)) {}

QStringList ScreenshotRun::run(const Options &options)
{
    QList<ScreenEntry> screens;
    QStringList names;
    for (const ScreenEntry &entry : screenTable()) {
        names << entry.name;
        if (options.only.isEmpty() || options.only.contains(entry.name))
            screens << entry;
    }
    // Names are checked before the folder is made, so a mistyped one stops the run with nothing
    // written.
    for (const QString &name : options.only) {
        if (!names.contains(name))
            fail(QStringLiteral("no screen \"%1\"; the screens are: %2").arg(name, names.join(QStringLiteral(", "))));
    }
    if (!QDir().mkpath(options.outputDir))
        fail(QStringLiteral("cannot create the folder %1").arg(options.outputDir));

    QStringList written;
    for (const Scheme &scheme : {Scheme{QStringLiteral("light"), Brightness::light},
                                 Scheme{QStringLiteral("dark"), Brightness::dark}}) {
        ApplicationThemeInstaller::apply(app_, scheme.brightness);
        for (const ScreenEntry &screen : screens) {
            // Given sizes replace both lists: with one size passed, a row with two extra sizes is
            // taken once per scheme, not four times.
            const QList<QSize> sizes = options.sizes.isEmpty() ? defaultSizes() + screen.extraSizes : options.sizes;
            for (const QSize size : sizes) {
                const QString path = capture(screen, scheme.name, size, options.outputDir);
                if (!path.isEmpty())
                    written << path;
            }
        }
    }
    return written;
}

QString ScreenshotRun::capture(const ScreenEntry &screen, const QString &scheme, QSize size, const QString &outputDir)
{
    // Whatever an earlier row installed, this one starts on the local back
    // end's hosts.
    useLocalBackendHosts(context_);
    const std::unique_ptr<QWidget> widget = screen.open(context_);
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    widget->resize(size);
    widget->show();
    settle();
    // resize() is bounded by the widget's minimum and maximum size, so a screen that needs 1400
    // pixels of width fails here at 1280.
    if (widget->size() != size)
        fail(QStringLiteral("%1 does not take the size %2x%3").arg(screen.name).arg(size.width()).arg(size.height()));
    QWidget *pictured = widget.get();
    if (screen.picture) {
        pictured = screen.picture(*widget);
        if (!pictured)
            return {};
        settle();
    }
    const QImage image = pictured->grab().toImage();

    const QString path = QDir(outputDir).filePath(
        QStringLiteral("%1-%2-%3.png").arg(screen.name, scheme).arg(size.width()));
    // QSaveFile replaces the target only at commit(), so a failed write leaves an earlier picture
    // intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        fail(QStringLiteral("cannot write %1").arg(path));
    return path;
}

} // namespace tavrin

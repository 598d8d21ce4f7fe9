/*
 * Maps a kind of start-up failure to a headline and an exit code and shows the failure to the
 * user. report ties these together: it writes to stderr, opens a message box if the platform can
 * show one, and returns the code for the caller to exit with.
 */
#include "app/widgets/shell/startup_failure.h"

#include "app/utils/format/key_text.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

namespace tavrin {

namespace {

// Platforms that draw nowhere a person could read a message box.
bool hasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

int StartupFailure::exitCode(Kind kind)
{
    switch (kind) {
    case Kind::badConfiguration: return 78;
    case Kind::unwritableDataFolder: return 73;
    case Kind::internalError: break;
    }
    // Reached by internalError, and by a value outside the enum, so a failure never yields the
    // success code 0.
    return 70;
}

QString StartupFailure::headline(Kind kind)
{
    switch (kind) {
    case Kind::badConfiguration: return keyText(QStringLiteral("startup_badConfiguration"));
    case Kind::unwritableDataFolder: return keyText(QStringLiteral("startup_unwritableDataFolder"));
    case Kind::internalError: break;
    }
    return keyText(QStringLiteral("startup_failed"));
}

int StartupFailure::report(Kind kind, const QString &detail)
{
    const QString title = headline(kind);
    std::fprintf(stderr, "tavrin-trader: %s\n%s\n", qPrintable(title), qPrintable(detail));
    // The message box blocks until it is closed, so the text is pushed out first for whoever reads
    // the stream.
    std::fflush(stderr);
    if (hasDisplay()) {
        // The detail quotes paths and file contents: plain text only.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Tavrin Trader"), QString(), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.setText(title + QStringLiteral("\n\n") + detail);
        box.exec();
    }
    return exitCode(kind);
}

} // namespace tavrin

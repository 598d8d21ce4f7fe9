/*
 * Runs the screenshot program as a child process and checks the images it leaves behind. The first
 * run must exit cleanly and write one readable PNG per colour scheme; the second asks for an
 * unknown screen and must end with a non-zero exit code. Both write into one temporary folder,
 * which goes with its contents when the test ends.
 */
#include "support/test_support.h"
#include "app/modules/start/views/start_view.h"
#include "theme/color_scheme.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The screenshot program is not part of the test run; this runs it once,
// on one screen and one size, so it cannot rot unnoticed.
TEST(ScreenshotProgramTest, WritesTheAskedScreenInBothSchemesAtTheAskedSize)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess program;
    // Puts the program's error text into the same output that the failure messages below print.
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(test::buildPath(QStringLiteral("screenshots/tavrin-screenshots")),
                  {QStringLiteral("--only"), QStringLiteral("start_2800ms"), QStringLiteral("--size"),
                   QStringLiteral("1280x800"), QStringLiteral("--out"), out.path()});
    ASSERT_TRUE(program.waitForFinished(120000)) << program.errorString().toStdString();
    const QByteArray output = program.readAll();
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
    ASSERT_EQ(program.exitCode(), 0) << output.toStdString();

    for (Brightness b : {Brightness::light, Brightness::dark}) {
        const QString name = QStringLiteral("start_2800ms-%1-1280.png")
                                 .arg(b == Brightness::dark ? QStringLiteral("dark") : QStringLiteral("light"));
        const QImage image(out.filePath(name));
        // QImage is null for a missing file as well as for an unreadable one, so this covers both.
        ASSERT_FALSE(image.isNull()) << name.toStdString() << "\n" << output.toStdString();
        EXPECT_EQ(image.size(), QSize(1280, 800)) << name.toStdString();
        // The start screen is the brand colour in both schemes.
        EXPECT_EQ(image.pixel(8, 8), StartView::brandColor) << name.toStdString();
    }
    // The size option has to narrow the run: only 1280x800 was asked for, so no 1920 wide image
    // may appear.
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("start_2800ms-light-1920.png"))));

    QProcess unknown;
    unknown.start(test::buildPath(QStringLiteral("screenshots/tavrin-screenshots")),
                  {QStringLiteral("--only"), QStringLiteral("no_such_screen"), QStringLiteral("--out"), out.path()});
    ASSERT_TRUE(unknown.waitForFinished(120000));
    EXPECT_NE(unknown.exitCode(), 0);
}

} // namespace
} // namespace tavrin

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#if defined(TAVRIN_WIDGETS_TESTS)
#include <QApplication>
#include <QFont>
#include <QPalette>
#elif defined(TAVRIN_GUI_TESTS)
#include <QGuiApplication>
#endif

namespace {

// Points home, data, settings, cache and temporary files of this process
// into a fresh folder that goes when the process ends. CTest runs many test
// processes at once (each the cases of one suite): with shared folders two
// tests would write one store, settings or cache file at the same time.
void useOwnFolders(const QTemporaryDir &own)
{
    const QDir root(own.path());
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "TMPDIR"}) {
        const QString path = root.filePath(QString::fromLatin1(name).toLower());
        root.mkpath(path);
        qputenv(name, QFile::encodeName(path));
    }
}

#if defined(TAVRIN_WIDGETS_TESTS)
// A window of the terminal installs its theme on the application: its
// font, palette and style sheet, which outlive the window. Each test starts
// from the application as it was made, so that no test depends on which
// tests ran before it in the same process.
class ApplicationLookReset : public ::testing::EmptyTestEventListener {
public:
    ApplicationLookReset() : font_(QApplication::font()), palette_(QApplication::palette()) {}

    void OnTestEnd(const ::testing::TestInfo &) override
    {
        auto *app = qApp;
        if (!app->styleSheet().isEmpty())
            app->setStyleSheet(QString());
        if (QApplication::font() != font_)
            QApplication::setFont(font_);
        if (QApplication::palette() != palette_)
            QApplication::setPalette(palette_);
    }

private:
    const QFont font_;
    const QPalette palette_;
};
#endif

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Before the application object, which reads the folders once.
    const QTemporaryDir own(QDir::tempPath() + QStringLiteral("/tavrin-test-XXXXXX"));
    if (!own.isValid())
        return 1;
    useOwnFolders(own);
#if defined(TAVRIN_WEB_TESTS)
    // Chromium's sandbox cannot start as root in a container, and the test
    // machine has no GPU; the terminal itself never sets either.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
#if defined(TAVRIN_WIDGETS_TESTS)
    QApplication app(argc, argv);
#elif defined(TAVRIN_GUI_TESTS)
    QGuiApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    QCoreApplication::setOrganizationName(QStringLiteral("tavrin-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-tests"));
#if defined(TAVRIN_WIDGETS_TESTS)
    ::testing::UnitTest::GetInstance()->listeners().Append(new ApplicationLookReset);
#endif
    return RUN_ALL_TESTS();
}

#include <gtest/gtest.h>

#include <QCoreApplication>
#if defined(TAVRIN_WIDGETS_TESTS)
#include <QApplication>
#elif defined(TAVRIN_GUI_TESTS)
#include <QGuiApplication>
#endif

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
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
    return RUN_ALL_TESTS();
}

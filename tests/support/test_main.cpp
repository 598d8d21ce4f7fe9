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

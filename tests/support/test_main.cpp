#include <gtest/gtest.h>

#include <QCoreApplication>
#ifdef TAVRIN_GUI_TESTS
#include <QApplication>
#endif

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
#ifdef TAVRIN_GUI_TESTS
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    QCoreApplication::setOrganizationName(QStringLiteral("tavrin-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-tests"));
    return RUN_ALL_TESTS();
}

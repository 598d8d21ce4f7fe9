#include "app/modules/home/widgets/workspace/dock_placeholder_content.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The message needs about three lines in a narrow card; a panel too short
// for it shows the title alone instead of cutting the text.
TEST(DockPlaceholderContentTest, TheMessageShowsOnlyWhereItFitsWhole)
{
    struct Case {
        int width, height;
        bool messageShown;
    };
    const Case cases[] = {{160, 600, true}, {160, 160, false}, {480, 200, true}, {480, 90, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // A child keeps the size it is given, as in a splitter; a window
        // would grow to its layout's minimum.
        QWidget host;
        host.resize(c.width, c.height);
        auto &content = *new DockPlaceholderContent(QStringLiteral("最新成交"), &host);
        content.setGeometry(0, 0, c.width, c.height);
        host.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(content.messageLabel()->isVisible(), c.messageShown);
        EXPECT_TRUE(content.titleLabel()->isVisible());
        if (c.messageShown) {
            const QRect message = content.messageLabel()->geometry();
            EXPECT_GE(message.height(), content.messageLabel()->heightForWidth(message.width()));
        }
    }
}

} // namespace
} // namespace tavrin

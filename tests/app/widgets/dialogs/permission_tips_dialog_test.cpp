/*
 * Opens the permission dialog over a window, closes it through either button, and checks that it
 * is shown window-modal with plain-text labels and is deleted afterwards. A separate test expects
 * the photo permission check to succeed on the desktop.
 */
#include "app/widgets/dialogs/permission_tips_dialog.h"

#include "app/widgets/dialogs/photo_permission.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace tavrin {
namespace {

class PermissionTipsDialogTest : public ::testing::Test {
protected:
    // The opener is static and outlives a test, while the one installed below refers to a local
    // counter, so a no-op replaces it.
    void TearDown() override { PermissionTipsDialog::setSettingsOpener([] {}); }
};

TEST_F(PermissionTipsDialogTest, OpensWithPlainTextsAndItsButtonsClose)
{
    QWidget window;
    int opened = 0;
    PermissionTipsDialog::setSettingsOpener([&opened] { ++opened; });
    struct Case {
        bool settings;
        int opened;
    };
    // The counter runs across both cases: dismissing leaves it at 0, settings raises it to 1.
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        test::runTask(permissionTipsDialog(QStringLiteral("<b>title</b>"), QStringLiteral("message"), &window));
        QPointer<PermissionTipsDialog> dialog = window.findChild<PermissionTipsDialog *>();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        for (QLabel *label : dialog->findChildren<QLabel *>())
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_FALSE(dialog->dismissButton()->text().isEmpty());
        (c.settings ? dialog->settingsButton() : dialog->dismissButton())->click();
        EXPECT_EQ(opened, c.opened);
        // Delivers pending deferred deletions at once; the QPointer turns null only when the
        // dialog is really destroyed.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull()) << "a closed dialog stays";
    }
}

TEST_F(PermissionTipsDialogTest, PhotosAreGrantedOnTheDesktop)
{
    EXPECT_TRUE(test::runTask(checkPhotoPermission()));
}

} // namespace
} // namespace tavrin

/*
 * Tests the notice pop-up at three levels: the presenter that follows a queue's current notice,
 * the dialog that picks its text and loads its image, and the host that holds a presenter while an
 * account is signed in. In the presenter tests a queued notice becomes current and gets a dialog,
 * and closing that dialog calls back into the test. The dialog's image tests fetch from a local
 * server, and the host test advances the fixture's clock to see a service retired.
 */
#include "app/widgets/notice_popup/notice_popup_presenter.h"

#include "app/data/providers/api_provider.h"
#include "app/services/global/global_service_fixture.h"
#include "app/services/notice/app_notice_presentation_service.h"
#include "app/services/notice/notice_dialog_queue.h"
#include "app/widgets/alerts/close_icon_button.h"
#include "app/widgets/notice_popup/notice_popup_dialog.h"
#include "app/widgets/notice_popup/notice_popup_host.h"
#include "backend/server/backend_server.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace tavrin {
namespace {

// The summary and the image address keep their defaults; tests that need them set them on the
// returned item.
AppNoticePresentationItemDTO notice(const QString &id, const QString &title, const QString &body = {})
{
    AppNoticePresentationItemDTO item;
    item.id = id;
    item.title = title;
    item.body = body;
    return item;
}

// Gives an empty string when no dialog is up, so a comparison fails with a readable value instead
// of following a null pointer.
QString shownTitle(const NoticePopupPresenter &presenter)
{
    return presenter.dialog() ? presenter.dialog()->titleLabel()->text() : QString();
}

TEST(NoticePopupPresenterTest, ClosingAPopupDismissesItAndTheNextOneShows)
{
    QWidget window;
    window.show();
    NoticeDialogQueue queue;
    int dismissed = 0;
    // The presenter gets only the queue's current value and this callback, so it is the callback
    // that moves the queue on to the next notice.
    NoticePopupPresenter presenter(queue.current(), [&] {
        ++dismissed;
        queue.dismissCurrent();
    }, &window);
    // The tags in this title must come out letter for letter, which the PlainText check on the
    // labels backs up.
    queue.enqueue(notice(QStringLiteral("a"), QStringLiteral("<b>First</b>")));
    queue.enqueue(notice(QStringLiteral("b"), QStringLiteral("Second")));
    ASSERT_NE(presenter.dialog(), nullptr);
    EXPECT_TRUE(presenter.dialog()->isVisible());
    EXPECT_EQ(shownTitle(presenter), QStringLiteral("<b>First</b>"));
    for (QLabel *label : presenter.dialog()->findChildren<QLabel *>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);

    // A QPointer, because the dialog is deleted while the test still refers to it; it turns null
    // by itself when that happens.
    QPointer<NoticePopupDialog> first = presenter.dialog();
    QTest::mouseClick(first->closeButton(), Qt::LeftButton);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(shownTitle(presenter), QStringLiteral("Second"));
    // A deleteLater takes effect only once its DeferredDelete event is delivered, and this test
    // runs no event loop of its own, so the delivery is forced here.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "a closed pop-up stays";

    presenter.dialog()->closeButton()->click();
    EXPECT_EQ(dismissed, 2);
    EXPECT_EQ(presenter.dialog(), nullptr);
}

TEST(NoticePopupPresenterTest, AnEmptiedFieldClosesThePopupWithoutADismissal)
{
    QWidget window;
    NoticeDialogQueue queue;
    int dismissed = 0;
    // This callback counts without touching the queue, so the count shows whether the presenter
    // took the closing for one by the user.
    NoticePopupPresenter presenter(queue.current(), [&] { ++dismissed; }, &window);
    queue.enqueue(notice(QStringLiteral("a"), QStringLiteral("First")));
    QPointer<NoticePopupDialog> shown = presenter.dialog();
    ASSERT_TRUE(shown);
    queue.reset();
    EXPECT_EQ(presenter.dialog(), nullptr);
    // The dialog may already be deleted or merely hidden until its deletion; either counts as
    // closed, hence the null test first.
    EXPECT_FALSE(shown && shown->isVisible());
    EXPECT_EQ(dismissed, 0);
}

TEST(NoticePopupDialogTest, TheTextIsTheBodyWithoutMarkupElseTheSummaryAndNeverTheTitleAgain)
{
    // In the first row the body wins over the summary, loses its tags and has its entity decoded,
    // so `&amp;` becomes a plain `&`.
    struct Case {
        const char *name;
        QString title;
        QString summary;
        QString body;
        QString expected;
    };
    const Case cases[] = {
        {"markup dropped", QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("<p>Pick &amp; <b>copy</b></p>"),
         QStringLiteral("Pick & copy")},
        {"no body", QStringLiteral("T"), QStringLiteral("S"), QString(), QStringLiteral("S")},
        {"only a summary, shown as the title", QString(), QStringLiteral("S"), QString(), QString()},
        {"nothing", QStringLiteral("T"), QString(), QString(), QString()},
    };
    for (const Case &c : cases) {
        AppNoticePresentationItemDTO item = notice(QStringLiteral("x"), c.title, c.body);
        item.summary = c.summary;
        EXPECT_EQ(NoticePopupDialog::displayText(item), c.expected) << c.name;
    }
}

TEST(NoticePopupDialogTest, ShowsTheImageOnlyWhenItLoads)
{
    BackendServer server;
    ASSERT_NE(server.listenOnLoopback(), 0);
    AppNoticePresentationItemDTO withImage = notice(QStringLiteral("a"), QStringLiteral("A"));
    withImage.imageUrl = server.origin().resolved(QUrl(QStringLiteral("/demo/avatar_1.png"))).toString();
    NoticePopupDialog loaded(std::make_shared<const AppNoticePresentationItemDTO>(withImage));
    // The label stays hidden until the image arrives. isHidden reads the label's own flag, so it
    // works although the dialog is never shown, where isVisible would stay false.
    ASSERT_TRUE(test::waitUntil([&] { return !loaded.imageLabel()->isHidden(); }));
    EXPECT_FALSE(loaded.imageLabel()->pixmap().isNull());

    // A missing image and one that is no web address show none; the loaded
    // dialog's image, asked for first, proves the answers have arrived.
    AppNoticePresentationItemDTO missing = withImage;
    missing.imageUrl = server.origin().resolved(QUrl(QStringLiteral("/demo/none.png"))).toString();
    NoticePopupDialog failed(std::make_shared<const AppNoticePresentationItemDTO>(missing));
    AppNoticePresentationItemDTO local = withImage;
    local.imageUrl = QStringLiteral("file:///etc/passwd");
    NoticePopupDialog refused(std::make_shared<const AppNoticePresentationItemDTO>(local));
    NoticePopupDialog barrier(std::make_shared<const AppNoticePresentationItemDTO>(withImage));
    ASSERT_TRUE(test::waitUntil([&] { return !barrier.imageLabel()->isHidden(); }));
    EXPECT_TRUE(failed.imageLabel()->isHidden());
    EXPECT_TRUE(refused.imageLabel()->isHidden());
}

// The window's host follows the account: the registered service of each
// sign-in, nothing after a sign-out.
class NoticePopupHostTest : public test::GlobalServiceFixture {
protected:
    void SetUp() override
    {
        GlobalServiceFixture::SetUp();
        DependencyContainer::instance().put<ApiProvider>(std::make_shared<ApiProvider>());
    }

    // Null when no such service is in the container, which is how the test sees that one has been
    // retired.
    std::shared_ptr<AppNoticePresentationService> registered()
    {
        return DependencyContainer::instance().tryFind<AppNoticePresentationService>();
    }
};

TEST_F(NoticePopupHostTest, BindsTheServiceOfEachSignInAndLetsGoAtTheSignOut)
{
    // One row, so this is the only account service in play; its factory ignores the argument and
    // builds a new service on each call.
    AccountServiceTable table{accountServiceRow<AppNoticePresentationService>(
        QStringLiteral("AppNoticePresentationService"), 3,
        [](const QString &) { return std::make_shared<AppNoticePresentationService>(); })};
    // Storing the user before start() means the service is registered before the host exists, so
    // the host must pick up one that is already there.
    storeUser(QStringLiteral("u-1"));
    start({.accountServices = table});
    ASSERT_NE(registered(), nullptr);

    QWidget window;
    auto *host = new NoticePopupHost(*service, &window);
    ASSERT_NE(host->presenter(), nullptr) << "the account signed in before the window";

    // The host lets go at the sign-out itself, so its presenter is checked before the clock moves;
    // the service is expected gone only after retireDelay.
    service->setSignedIn(false);
    EXPECT_EQ(host->presenter(), nullptr);
    clock.advanceBy(GlobalService::retireDelay);
    ASSERT_EQ(registered(), nullptr);

    // A different user signs in while the host stays the same object, so it must bind the new
    // service without being rebuilt.
    storeUser(QStringLiteral("u-2"));
    service->setSignedIn(true);
    ASSERT_NE(registered(), nullptr);
    EXPECT_NE(host->presenter(), nullptr);
}

} // namespace
} // namespace tavrin

/*
 * Runs a complete terminal inside the test process and drives it through its own widgets. SetUp
 * points the process at a private home, starts the back end, writes the settings file that leads
 * to it and only then opens the window; TearDown takes this down from the window inwards. signIn()
 * needs a finished SetUp and leaves the trade destination open for the steps that follow. Time
 * comes from two sources: advance() moves the virtual clock, while waitFor() polls for answers
 * that arrive in real time.
 */
#include "trader_road_fixture.h"

#include "app/config/app_config.h"
#include "app/config/app_config_file.h"
#include "app/modules/account/login/views/login_auth_pane.h"
#include "app/modules/account/login/views/login_page.h"
#include "app/modules/home/views/full_desktop_home_view.h"
#include "app/modules/home/views/full_desktop_top_navigation.h"
#include "app/modules/start/controllers/start_controller.h"
#include "app/quant/ziv/ziv_chart_backend.h"
#include "app/services/account/account_state_reader.h"
#include "app/terminal/terminal_composition.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/alerts/close_icon_button.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/notice_popup/notice_popup_dialog.h"
#include "app/widgets/other/account_input.h"
#include "app/widgets/other/outlined_text_field.h"
#include "app/widgets/other/password_input.h"
#include "app/widgets/shell/terminal_startup.h"
#include "backend/demo/terminal_config.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QStackedWidget>

#include <algorithm>

namespace tavrin::test {

namespace {

// An unset variable splits into one empty part and so counts as no size; "1280x800" gives two
// parts and a size of 1280 by 800.
std::optional<QSize> sizeFromEnvironment()
{
    const QStringList parts = qEnvironmentVariable("TAVRIN_ROAD_SIZE").split(QLatin1Char('x'));
    if (parts.size() != 2)
        return std::nullopt;
    return QSize(parts[0].toInt(), parts[1].toInt());
}

// A function of its own because the back end takes its settings in the constructor's initializer
// list, before any constructor body could change them.
BackendSettings roadBackendSettings(int marketTicksPerSecond)
{
    BackendSettings settings = BackendSettings::inProcess();
    settings.marketTicksPerSecond = marketTicksPerSecond;
    return settings;
}

} // namespace

TraderRoadFixture::TraderRoadFixture(int marketTicksPerSecond) : backend(roadBackendSettings(marketTicksPerSecond)) {}

// An ASSERT or a skip in here ends SetUp early. GoogleTest then leaves out the test body but still
// calls TearDown, which therefore has to cope with a window that was not created.
void TraderRoadFixture::SetUp()
{
    ASSERT_TRUE(home.isValid());
    // The terminal's folders, as `make run` gives them, but this test's own:
    // its settings file, data (with the single-instance lock) and cache.
    for (const char *folder : {"config", "data", "cache"})
        ASSERT_TRUE(QDir(home.path()).mkpath(QString::fromLatin1(folder)));
    // Set before anything below looks up a folder: QStandardPaths reads the XDG variables on
    // Linux. TearDown leaves them set, and the next SetUp overwrites them with its own home.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
    const std::optional<QSize> asked = sizeFromEnvironment();
    // Skips only if both sizes are given and differ, say walkAt(1280x800) in a run for 1920x1080.
    if (wanted_ && asked && *asked != *wanted_)
        GTEST_SKIP() << "walked at another size than the pictures' one";
    // The test's own size comes first, then the environment's, then the 1920x1080 the member
    // starts with.
    size_ = wanted_.value_or(asked.value_or(size_));
    scheme_ = qEnvironmentVariable("TAVRIN_ROAD_SCHEME");

    // Port 0 leaves the choice of a free port to the system. Listening has to come before the next
    // line, which records the back end's origin in the settings file.
    ASSERT_NE(backend.listenOnLoopback(0), 0);
    ASSERT_EQ(TerminalConfig::write(AppConfigFile::defaultPath(), backend.origin(), backend.settings()), QString());
    // Both hold process-wide state that an earlier test may have filled. Dropping it after the new
    // file is written and before the start-up keeps old settings out of this terminal.
    AppConfig::resetForTesting();
    KeyValueStore::resetDefaultContainerForTesting();
    // The charts compute their studies through the bundle's quant engine,
    // as they do beside the program.
    ZivChartBackend::installFrom(buildPath(QStringLiteral("bundle/MacOS/tavrin-trader")));

    TerminalComposition::installWebPages();
    TerminalStartup::Options options;
    options.credentials = credentials;
    options.documentsFolder = home.filePath(QStringLiteral("documents"));
    // The built-in Python runtime of the bundle, which lies beside the
    // program in `make run` and beside this test in the build.
    options.quantRuntimeDirectory = buildPath(QStringLiteral("bundle/Resources/quant_runtime"));
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    // No value means that the start-up may go on; a value means that it wants to end. The message
    // reads *ended only when the assertion fails, so only when there is a value.
    const std::optional<int> ended = TerminalStartup::prepareProcess(*app, options);
    ASSERT_FALSE(ended.has_value()) << "the start-up ended with " << *ended;
    lifecycle = std::make_unique<AppLifecycleBridge>();
    // The options are moved away here, so this has to stay their last use.
    window = runTask(TerminalStartup::openAndShow(std::move(options)));
    ASSERT_NE(window, nullptr);
    resizeTo(size_);
    // An unset or different scheme leaves the theme the start-up chose.
    if (scheme_ == QLatin1String("light"))
        global().changeTheme(ThemeMode::light);
    else if (scheme_ == QLatin1String("dark"))
        global().changeTheme(ThemeMode::dark);
    nextFrames();
}

void TraderRoadFixture::TearDown()
{
    // The window goes first, while the services its widgets use are still in the container. Both
    // resets do nothing on a null pointer.
    window.reset();
    lifecycle.reset();
    nextFrames();
    // From here on, state shared by the whole process is cleared, so that the next test in it
    // starts without this terminal's services, store, lookup and settings.
    DependencyContainer::instance().reset();
    KeyValueStore::resetDefaultContainerForTesting();
    AccountStateReader::setRegisteredLookup({});
    AppConfig::resetForTesting();
    nextFrames();
}

// The ASSERTs return from this function only, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
// stop as well.
void TraderRoadFixture::signIn()
{
    // The start screen's wait runs on the virtual clock, so it has to be stepped over by hand.
    advance(StartController::bootWait);
    ASSERT_EQ(route(), QStringLiteral("/login")) << "the start screen did not lead to sign-in";
    picture(QStringLiteral("01-sign-in"));
    auto *page = qobject_cast<LoginPage *>(window->navigator().currentPage());
    ASSERT_NE(page, nullptr);
    LoginAuthPane *pane = page->authPane();
    ASSERT_NE(pane->accountInput()->emailField(), nullptr) << "the sign-in page does not start on e-mail";
    ASSERT_TRUE(typeInto(pane->accountInput()->emailField()->editor(), QString::fromLatin1(demoEmail)));
    ASSERT_TRUE(typeInto(pane->passwordInput()->field()->editor(), QString::fromLatin1(demoPassword)));
    ASSERT_TRUE(clickOn(named(QStringLiteral("loginSubmit"))));
    ASSERT_TRUE(waitFor([&] { return route() == QStringLiteral("/home"); }))
        << "the demo account's sign-in never reached the home page; at " << route().toStdString();
    // The workbench opens on the trade destination, whose ticket waits for
    // the instrument's detail and quote.
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("orderTicketSubmit")) != nullptr; }))
        << "the trade destination's ticket never showed";
    nextFrames();
    ASSERT_NO_FATAL_FAILURE(closePopupNotice());
}

void TraderRoadFixture::closePopupNotice()
{
    NoticePopupDialog *notice = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (auto *shown : window->findChildren<NoticePopupDialog *>())
            if (isShown(shown))
                notice = shown;
        return notice != nullptr;
    })) << "the home shows the demo account's pop-up notice";
    // Closing may delete the dialog while the wait below still polls it. The QPointer turns null
    // then, where the raw pointer would dangle.
    const QPointer<NoticePopupDialog> shown(notice);
    picture(QStringLiteral("02-pop-up-notice"));
    ASSERT_TRUE(clickOn(notice->closeButton())) << "the pop-up notice's close";
    ASSERT_TRUE(waitFor([&] { return !isShown(shown.data()) && !named(QStringLiteral("alertDialogBarrier")); }))
        << "the pop-up notice or its barrier stays after its close";
}

void TraderRoadFixture::resizeTo(QSize size)
{
    // A window that grows where it stands runs past the screen's edges
    // (where a picture of the screen is black); it moves in as far as the
    // screen has room for it.
    QRect place(window->geometry().topLeft(), size);
    if (const QScreen *screen = window->screen()) {
        const QRect room = screen->availableGeometry();
        // QRect::right() is left + width - 1, hence the + 1. On a screen from 0 to 1919, a 1280
        // wide window at 800 moves to min(800, 640) = 640. A 2000 wide one would get -80, which
        // the outer max lifts to the screen's left edge.
        place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() + 1 - size.width())));
        place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() + 1 - size.height())));
    }
    window->setGeometry(place);
    nextFrames();
    // Checked only where the screen can hold the size, since a larger window cannot lie inside it.
    if (const QScreen *screen = window->screen(); screen && screen->availableGeometry().width() >= size.width() &&
                                                  screen->availableGeometry().height() >= size.height()) {
        EXPECT_TRUE(screen->availableGeometry().contains(window->frameGeometry()))
            << "the window at " << window->frameGeometry().x() << "," << window->frameGeometry().y()
            << " runs past its screen";
    }
}

// The clock moves first, so that the frames after it show what came due. Answers from the back end
// do not hurry with it; wait for those with waitFor().
void TraderRoadFixture::advance(std::chrono::milliseconds duration)
{
    clock.advanceBy(duration);
    nextFrames();
}

FullDesktopHomeView *TraderRoadFixture::workbench() const
{
    // Null while no such view is shown, as in the simple desktop mode, so callers test the result.
    return qobject_cast<FullDesktopHomeView *>(named(QStringLiteral("fullDesktopHomeView")));
}

QWidget *TraderRoadFixture::shownPage() const
{
    // This local hides the fixture's temporary folder of the same name.
    FullDesktopHomeView *home = workbench();
    return home ? home->pages()->currentWidget() : nullptr;
}

::testing::AssertionResult TraderRoadFixture::openDestination(const QString &id)
{
    // Returns a result instead of asserting, so that the caller decides whether a failure is
    // fatal; the reason the click failed is passed on in the message.
    if (::testing::AssertionResult clicked = clickOn(destinationTab(id)); !clicked)
        return ::testing::AssertionFailure() << "the destination \"" << id.toStdString()
                                             << "\" cannot be chosen: " << clicked.message();
    advance(std::chrono::milliseconds(500));
    if (!workbench() || workbench()->topNavigation()->activeId() != id)
        return ::testing::AssertionFailure() << "choosing \"" << id.toStdString() << "\" did not activate it";
    return ::testing::AssertionSuccess();
}

void TraderRoadFixture::openWholeWorkbench()
{
    for (const QString &id : kDestinations)
        ASSERT_TRUE(openDestination(id));
    // The loop ends on the last destination of the list, so the trade one is chosen again.
    ASSERT_TRUE(openDestination(QStringLiteral("trade")));
}

QString TraderRoadFixture::route() const
{
    // The first call gives the route's observable value, the second reads it.
    return window->navigator().currentRoute()();
}

GlobalService &TraderRoadFixture::global() const
{
    // Dereferences what the container finds, so it may be called only between the start-up and the
    // container's reset in TearDown.
    return *DependencyContainer::instance().find<GlobalService>();
}

void TraderRoadFixture::picture(const QString &step, QWidget *over)
{
    const QString folder = qEnvironmentVariable("TAVRIN_ROAD_PICTURES");
    // Without a folder the wait for images is left out too, so a step must not rely on picture()
    // to let the page load.
    if (folder.isEmpty() || !window)
        return;
    // A page's pictures from the back end have either arrived or failed
    // (and given their place back) before the page is taken.
    EXPECT_TRUE(waitFor([] { return NetworkImageLoader::shared().loadsUnderWay() == 0; }))
        << "images still loading for " << step.toStdString();
    nextFrames();
    const QString scheme = scheme_.isEmpty() ? QStringLiteral("default") : scheme_;
    QDir().mkpath(folder);
    // Step "01-sign-in" in light at 1920 gives road-01-sign-in-light-1920.png. The height is not
    // part of the name, so a second picture with the same step, scheme and width replaces the
    // first.
    const QString path = QDir(folder).filePath(
        QStringLiteral("road-%1-%2-%3.png").arg(step, scheme).arg(window->width()));
    // On a real display the screen's own picture, with every window over
    // the root window as the trader sees it.
    QScreen *screen = window->screen();
    const QRect shown = over ? over->frameGeometry() : window->geometry();
    // On xcb, window 0 is the whole screen, cut to the rectangle above, so dialogs on top are
    // included. Elsewhere grab() renders just the one widget, without other top-level windows over
    // it.
    const QImage image = QGuiApplication::platformName() == QLatin1String("xcb") && screen
        ? screen->grabWindow(0, shown.x(), shown.y(), shown.width(), shown.height()).toImage()
        : (over ? over : static_cast<QWidget *>(window.get()))->grab().toImage();
    // An EXPECT, so that a picture that cannot be written fails the test without cutting the walk
    // short.
    EXPECT_TRUE(image.save(path, "PNG")) << "cannot write " << path.toStdString();
}

} // namespace tavrin::test

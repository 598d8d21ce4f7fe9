/*
 * Drives the strategy template gallery with real clicks and checks filtering, column layout,
 * applying and previewing. An apply records its template id at once and then waits on a virtual
 * clock, so a test can look at the gallery while the apply is running and end it by advancing the
 * clock. Flag changes reach the cards in a later turn of the event loop, which is why most checks
 * come after processEvents or settle. One test uses the state object alone, without a window.
 */
#include "app/modules/home/widgets/quant/strategy_templates/quant_strategy_templates.h"

#include "app/localization/translation_locale.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "support/clock_steps.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The gallery in a window, with an apply action that waits a second of
// the virtual clock before it ends.
class TemplateGallery : public ::testing::Test {
protected:
    // The locale is shared by the process, so the one in force is kept here and put back in
    // TearDown; otherwise later tests would run in Chinese.
    void SetUp() override
    {
        previousLocale = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
        window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        QStringList *seen = &applied;
        gallery = new QuantStrategyTemplates([seen](StrategyTemplate chosen) -> QCoro::Task<void> {
            // Recorded before the wait, so a test sees that an apply has begun without moving the
            // clock.
            seen->append(chosen.id);
            co_await Clock::current().delay(1000ms);
        }, window.get());
        column->addWidget(gallery);
        window->resize(1000, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes first, and takes the gallery with it as its child, so no widget is alive
        // when the locale changes back.
        window.reset();
        TranslationLocale::apply(previousLocale);
    }
    QStringList shown() const
    {
        // New cards show in a later turn of the event loop.
        QCoreApplication::processEvents();
        // Ids come out in the order of StrategyTemplate::all(), not in screen order. A card that
        // does not exist counts as not shown, the same as a hidden one.
        QStringList ids;
        for (const StrategyTemplate &each : StrategyTemplate::all())
            if (auto *card = gallery->findChild<QFrame *>(u"strategy-template-"_s + each.id); card && card->isVisible())
                ids.append(each.id);
        return ids;
    }
    // Gives null when no button has that name. Cards are made again when the apply flag changes,
    // so look a button up afresh instead of keeping the pointer.
    QAbstractButton *button(const QString &name) const { return gallery->findChild<QAbstractButton *>(name); }
    void settle()
    {
        test::settleClock(clock);
    }

    VirtualClock clock;
    // Declared after the clock it refers to: members are destroyed in reverse order, so the
    // override ends while the clock still exists.
    Clock::Override useClock{clock};
    AppLocale previousLocale = TranslationLocale::fallback();
    QStringList applied;
    std::unique_ptr<QWidget> window;
    QuantStrategyTemplates *gallery = nullptr;
};

TEST_F(TemplateGallery, SearchAndCategoriesFilterTheCards)
{
    const QStringList all{u"macd"_s, u"rsi"_s, u"ema"_s, u"boll"_s, u"kdj"_s, u"cci"_s};
    auto *search = gallery->findChild<QLineEdit *>(u"strategy-template-search"_s);
    const struct {
        const char *search;
        const char *category;
        QStringList expected;
    } cases[] = {
        {"", "全部", all},
        {"mAcD", "全部", {u"macd"_s}},
        {"   ", "全部", all},
        // The category is not searched.
        {"均值回归", "全部", {}},
        {"", "突破", {u"boll"_s}},
        {"rsi", "突破", {}},
        {"", "均值回归", {u"rsi"_s, u"cci"_s}},
        // The search stays in force across category changes.
        {"ema", "趋势", {u"macd"_s, u"ema"_s}},
        {"ema", "全部", {u"macd"_s, u"ema"_s}},
    };
    // The rows run in order on one gallery. In the last row the text is already "ema", and setText
    // with equal text emits no textChanged, so the filter has to survive the category click by
    // itself. That search also keeps macd, whose id lacks those letters, so more than the id is
    // searched.
    for (const auto &c : cases) {
        search->setText(QString::fromUtf8(c.search));
        QTest::mouseClick(button(u"strategy-template-category-"_s + QString::fromUtf8(c.category)), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(), c.expected) << c.search << " / " << c.category;
        // The empty notice is checked in both directions: visible when no card is expected and
        // hidden otherwise.
        EXPECT_EQ(gallery->findChild<QLabel *>(u"strategy-template-empty"_s)->isVisible(), c.expected.isEmpty()) << c.search;
    }
}

TEST_F(TemplateGallery, ColumnsFollowTheWidth)
{
    for (const auto &[width, columns] : {std::pair{300, 1}, std::pair{1000, 2}, std::pair{1600, 3}}) {
        window->resize(width, 800);
        QCoreApplication::processEvents();
        EXPECT_EQ(gallery->columns(), columns) << width;
    }
    // Measured at the last width of the loop, 1600, where three columns share the row.
    EXPECT_EQ(gallery->findChild<QFrame *>(u"strategy-template-ema"_s)->height(), 285);
}

TEST_F(TemplateGallery, ASecondApplyWhileOneRunsDoesNothingAndEveryButtonWaits)
{
    QTest::mouseClick(button(u"strategy-template-apply-ema"_s), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(applied, QStringList{u"ema"_s});
    for (const StrategyTemplate &each : StrategyTemplate::all()) {
        EXPECT_FALSE(button(u"strategy-template-apply-"_s + each.id)->isEnabled());
        EXPECT_FALSE(button(u"strategy-template-preview-"_s + each.id)->isEnabled());
    }
    // Straight through the state too: ignored while the first runs.
    test::runTask(gallery->state().apply(StrategyTemplate::all().first()));
    // The second apply ended although the clock has not moved, so it returned early instead of
    // waiting its own second, and no second id was added.
    EXPECT_EQ(applied, QStringList{u"ema"_s});
    // Exactly the length of the delay, which is enough to end it; settle then lets the rest of the
    // apply run and the cards follow.
    clock.advanceBy(1000ms);
    settle();
    EXPECT_FALSE(gallery->state().applying());
    EXPECT_TRUE(button(u"strategy-template-apply-macd"_s)->isEnabled());
}

// The press of "套用模板" starts the apply, whose flag disables every card:
// the cards are made again only once the press is over, never under the
// button that is still handling its click.
TEST_F(TemplateGallery, TheAppliedCardOutlivesThePressThatAppliedIt)
{
    // A QPointer turns null when its object is deleted, so it can tell whether the old button and
    // card are still there without touching freed memory.
    const QPointer<QAbstractButton> pressed = button(u"strategy-template-apply-ema"_s);
    const QPointer<QFrame> card = gallery->findChild<QFrame *>(u"strategy-template-ema"_s);
    ASSERT_TRUE(pressed && card);
    QTest::mouseClick(pressed.data(), Qt::LeftButton);
    // Checked before any further turn of the event loop: the apply starts inside the click itself.
    EXPECT_EQ(applied, QStringList{u"ema"_s});
    EXPECT_TRUE(pressed) << "the press's own button was deleted inside its click";
    EXPECT_TRUE(card);
    // This turn replaces the cards. The old card is gone afterwards, and a new button answers to
    // the same name, disabled until the apply ends.
    QCoreApplication::processEvents();
    EXPECT_FALSE(card);
    ASSERT_NE(button(u"strategy-template-apply-ema"_s), nullptr);
    EXPECT_FALSE(button(u"strategy-template-apply-ema"_s)->isEnabled());
    clock.advanceBy(1000ms);
    settle();
    EXPECT_TRUE(button(u"strategy-template-apply-ema"_s)->isEnabled());
}

TEST(TemplateGalleryState, AFailedApplyClearsTheFlagAndPassesTheFailureOn)
{
    QuantStrategyTemplatesState state([](StrategyTemplate) -> QCoro::Task<void> {
        // The co_return below is not reached, but it makes the lambda a coroutine, so the
        // exception is held in the task and comes out when the task is awaited, not when the
        // action is called.
        throw StateError(u"refused"_s);
        co_return;
    });
    EXPECT_THROW(test::runTask(state.apply(StrategyTemplate::all().first())), StateError);
    EXPECT_FALSE(state.applying());
}

TEST_F(TemplateGallery, ThePreviewAppliesOnConfirmOnlyWhileTheGalleryIsShown)
{
    QTest::mouseClick(button(u"strategy-template-preview-rsi"_s), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return FullDesktopDialogRoute::topOf(window.get()) != nullptr; }));
    FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(window.get());
    EXPECT_NE(route->findChild<QWidget *>(u"strategy-template-rules"_s), nullptr);
    route->frame()->pressConfirm();
    ASSERT_TRUE(test::waitUntil([&] { return applied == QStringList{u"rsi"_s}; }));
    // Ends the rsi apply before the next click, because preview buttons are disabled while one
    // runs.
    clock.advanceBy(1000ms);
    settle();

    QTest::mouseClick(button(u"strategy-template-preview-kdj"_s), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return FullDesktopDialogRoute::topOf(window.get()) != nullptr; }));
    route = FullDesktopDialogRoute::topOf(window.get());
    // The dialog belongs to the window's route and stays up without the gallery. Deleting the
    // gallery also takes it out of the window's children, so TearDown does not delete it twice.
    delete gallery;
    route->frame()->pressConfirm();
    ASSERT_TRUE(test::waitUntil([&] { return FullDesktopDialogRoute::topOf(window.get()) == nullptr; }));
    // Gives a late apply the chance to run before the list is checked; without it a wrong kdj
    // entry could arrive after the check.
    settle();
    EXPECT_EQ(applied, QStringList{u"rsi"_s});
}

} // namespace
} // namespace tavrin

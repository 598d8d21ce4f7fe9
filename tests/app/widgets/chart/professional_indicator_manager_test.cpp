/*
 * Clicks the family switches of the indicator manager while a gate holds back the catalogue's
 * answer, so that the busy state can be seen before the test lets the request succeed or fail. New
 * parameters come back through onChanged and are gathered in a list, which must stay empty after a
 * failure. Call settle after each click or answer, before reading the widgets.
 */
#include "app/widgets/chart/professional_indicator_manager.h"

#include "app/utils/errors/exceptions.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"
#include "view_models/indicator_catalogue_gate.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace tavrin {
namespace {

// Delivers queued events and deletes the views that a rebuild replaced.
void settle()
{
    // Queued events go first, since they may replace views and schedule the old ones for deletion.
    // Outside an event loop processEvents leaves such deletions pending, and an old view could
    // still be found under its object name.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ProfessionalIndicatorManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ThemeScope::setTheme(&window, buildAppTheme(Brightness::dark));
        window.resize(1280, 800);
        // A widget counts as visible only when its ancestors are shown too, so the visibility
        // checks need the window on screen.
        window.show();
        manager = new ProfessionalIndicatorManager(
            {.parameters = FinancialIndicatorParameters::create(),
             .onChanged = [this](FinancialIndicatorParameters::Ptr next) { changes.append(next); },
             .services = {.describe = gate.loader()}},
            &window);
        // A child made after its parent was shown stays hidden until it is shown itself.
        manager->show();
    }
    template <typename T>
    T *find(const QString &key) const
    {
        // Gives null for an unknown name. Look a widget up again after settle instead of keeping
        // the pointer, since a rebuild may have deleted it.
        return manager->findChild<T *>(key);
    }

    QWidget window;
    test::IndicatorCatalogueGate gate;
    // Owned by the window as its Qt parent, so the fixture must not delete it.
    ProfessionalIndicatorManager *manager = nullptr;
    QList<FinancialIndicatorParameters::Ptr> changes;
};

TEST_F(ProfessionalIndicatorManagerTest, ABusyFamilyDisablesEverySwitchAndShowsItsSpinner)
{
    QTest::mouseClick(find<QCheckBox>(QStringLiteral("professional-toggle-MA")), Qt::LeftButton);
    settle();
    EXPECT_EQ(manager->busyFamily(), QStringLiteral("MA"));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("professional-busy-MA"))->isVisible());
    EXPECT_FALSE(find<QToolButton>(QStringLiteral("professional-add-MA"))->isVisible());
    // One waiting family locks the others too: BOLL and VWAP were not clicked, yet their switches
    // are off until the answer comes.
    for (const char *family : {"MA", "BOLL", "VWAP"})
        EXPECT_FALSE(find<QCheckBox>(QStringLiteral("professional-toggle-") + QLatin1String(family))->isEnabled());
    EXPECT_FALSE(find<QToolButton>(QStringLiteral("professional-add-BOLL"))->isEnabled());

    gate.answer(0);
    settle();
    EXPECT_EQ(manager->busyFamily(), std::nullopt);
    ASSERT_EQ(changes.size(), 1);
    const ProfessionalConfiguration &ma = changes.first()->professionalInstances().first();
    EXPECT_EQ(ma.id(), QStringLiteral("MA"));
    // A family just switched on carries the family name as its id and an empty list of timeframes.
    EXPECT_TRUE(ma.timeframes().isEmpty());
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("professional-toggle-MA"))->isChecked());
    EXPECT_FALSE(find<QLabel>(QStringLiteral("professional-busy-MA"))->isVisible());
    EXPECT_TRUE(find<QToolButton>(QStringLiteral("professional-add-MA"))->isEnabled());
}

TEST_F(ProfessionalIndicatorManagerTest, AFailureShowsUnderTheSectionAndChangesNothing)
{
    QTest::mouseClick(find<QCheckBox>(QStringLiteral("professional-toggle-BOLL")), Qt::LeftButton);
    settle();
    gate.fail(0, std::make_exception_ptr(StateError(QStringLiteral("ZIV 指标引擎未就绪"))));
    settle();
    EXPECT_EQ(manager->error(), QStringLiteral("Bad state: ZIV 指标引擎未就绪"));
    EXPECT_TRUE(changes.isEmpty());
    // The switch falls back to off and can be clicked again, so the user may retry.
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("professional-toggle-BOLL"))->isChecked());
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("professional-toggle-BOLL"))->isEnabled());
}

} // namespace
} // namespace tavrin

/*
 * Tests the UTC time field with its picking dialog, and the disabled state of that field and of
 * the model picker. The clock is overridden by a virtual one for the life of the fixture, so the
 * span of allowed times does not depend on the day of the run. A pick travels from the dialog's
 * hour and minute fields through the check to the callback, and the field's own text changes with
 * it.
 */
#include "app/quant/presentation/setup/quant_utc_field.h"

#include "app/localization/translation_locale.h"
#include "app/quant/presentation/workbench/quant_workbench_input.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

class UtcFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(u"zh"_s, u"CN"_s));
        window.resize(700, 700);
        // The layout installs itself on `window`, which then owns it; it is reached later through
        // `window.layout()`.
        new QVBoxLayout(&window);
    }
    void TearDown() override { TranslationLocale::apply(previous); }

    AppLocale previous = TranslationLocale::fallback();
    // 2026-03-10T15:42:00Z
    VirtualClock clock{1773157320000};
    // Declared after `clock`, which it refers to: it is made later and destroyed first, so the
    // override never outlives the clock.
    Clock::Override useClock{clock};
    QWidget window;
};

TEST_F(UtcFieldTest, APickRefusesABadHourAndWritesTheUtcText)
{
    QStringList heard;
    // 21:30 at +08:00 is 13:30 UTC on the same day, which is what the dialog's fields and calendar
    // must show.
    auto *field = new QuantUtcField(u"开始时间"_s, u"2024-05-01T21:30:00+08:00"_s,
                                    [&heard](const QString &text) { heard << text; }, true, u"replay-range-start"_s,
                                    &window);
    window.layout()->addWidget(field);
    window.show();
    QTest::mouseClick(field->findChild<QToolButton *>(u"replay-range-start-pick"_s), Qt::LeftButton);
    QApplication::processEvents();
    FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(&window);
    ASSERT_NE(route, nullptr);
    auto *hour = route->findChild<QLineEdit *>(u"quant-utc-hour"_s);
    auto *minute = route->findChild<QLineEdit *>(u"quant-utc-minute"_s);
    ASSERT_NE(hour, nullptr);
    EXPECT_EQ(hour->text(), u"13"_s);
    EXPECT_EQ(minute->text(), u"30"_s);
    EXPECT_EQ(route->findChild<QCalendarWidget *>()->selectedDate(), QDate(2024, 5, 1));
    hour->setText(u"24"_s);
    QTest::mouseClick(route->findChild<QPushButton *>(u"quant-utc-apply"_s), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(FullDesktopDialogRoute::topOf(&window), route);
    EXPECT_EQ(route->findChild<QLabel *>(u"quant-utc-error"_s)->text(), u"请输入有效的 UTC 小时和分钟"_s);
    EXPECT_TRUE(heard.isEmpty());
    hour->setText(u"0"_s);
    minute->setText(u"59"_s);
    QTest::mouseClick(route->findChild<QPushButton *>(u"quant-utc-apply"_s), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !heard.isEmpty(); }));
    // Comparing the whole list also proves that the callback has run just once by now. The hour
    // typed as "0" comes out padded, with seconds and milliseconds at zero.
    EXPECT_EQ(heard, QStringList{u"2024-05-01T00:59:00.000Z"_s});
    EXPECT_EQ(field->input()->edit()->text(), u"2024-05-01T00:59:00.000Z"_s);
}

TEST_F(UtcFieldTest, DisabledControlsStayDisabled)
{
    // A field on the stack may still have `window` as its parent: it is destroyed first and takes
    // itself off the parent's child list.
    QuantUtcField field(u"开始时间"_s, QString(), {}, false, u"replay-range-end"_s, &window);
    EXPECT_FALSE(field.findChild<QToolButton *>(u"replay-range-end-pick"_s)->isEnabled());
    EXPECT_FALSE(field.input()->edit()->isEnabled());
    EXPECT_EQ(field.input()->width(), 270);
    QuantReplayModelPicker picker(u"python:"_s, {{u"python:"_s, u"Python 策略（选择或导入）"_s}}, {}, {}, &window);
    EXPECT_FALSE(picker.findChild<QPushButton *>(u"replay-model-import"_s)->isEnabled());
    EXPECT_FALSE(picker.findChild<QuantSelectButton *>(u"replay-model-selection"_s)->isEnabled());
}

} // namespace
} // namespace tavrin

/*
 * Drives the two chart pickers as a user would: a click opens the menu, an entry is found by its
 * key and clicked, and the callback's value is read back. The fixture sets Chinese before each
 * test, which the expected labels rely on. Further tests switch the language under living pickers
 * and count the layout requests that setFields() causes in a row holding both.
 */
#include "app/widgets/chart/chart_menu_entry.h"
#include "app/widgets/chart/financial_chart_timeframe_picker.h"
#include "app/widgets/chart/financial_realtime_window_picker.h"

#include "app/localization/translation_locale.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>

#include "support/layout_requests.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavrin {
namespace {

// Returns null when the click opened no menu. The search covers all descendants of the picker, so
// a menu left from an earlier opening would be found as well.
QMenu *openedMenu(QAbstractButton &picker)
{
    picker.click();
    return picker.findChild<QMenu *>();
}

// The assertion ends only this helper, not the calling test. Events are processed after the click
// so that work it queued has run before the caller looks at the choice.
void pick(QMenu &menu, const QString &key)
{
    auto *entry = menu.findChild<ChartMenuEntry *>(key);
    ASSERT_NE(entry, nullptr) << key.toStdString();
    entry->click();
    QCoreApplication::processEvents();
}

class ChartPickersTest : public ::testing::Test {
protected:
    // The locale outlives a single test, so TearDown puts English back for whatever runs next.
    void SetUp() override { TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN"))); }
    void TearDown() override { TranslationLocale::apply(AppLocale(QStringLiteral("en"), QStringLiteral("US"))); }
};

TEST_F(ChartPickersTest, WindowChoicesAreLabelledInSecondsOrAsOneMinute)
{
    std::optional<int> chosen;
    FinancialRealtimeWindowPicker picker({.windowSeconds = 60,
                                          .onChanged = [&chosen](int seconds) { chosen = seconds; },
                                          .pickerKey = QStringLiteral("financial-realtime-window")});
    picker.show();
    EXPECT_EQ(picker.objectName(), QStringLiteral("financial-realtime-window"));
    EXPECT_EQ(picker.value(), QStringLiteral("1分钟"));
    picker.setFields({.windowSeconds = 8, .pickerKey = QStringLiteral("financial-realtime-window")});
    EXPECT_EQ(picker.value(), QStringLiteral("8秒"));

    // A new pickerKey must also rename the entries: each key is the picker's key, a dash and the
    // seconds, as in "quant-live-chart-window-15".
    picker.setFields({.windowSeconds = 15,
                      .onChanged = [&chosen](int seconds) { chosen = seconds; },
                      .pickerKey = QStringLiteral("quant-live-chart-window")});
    QMenu *menu = openedMenu(picker);
    ASSERT_NE(menu, nullptr);
    QStringList keys;
    QStringList checked;
    // Children are listed in the order they were added, so the joined string checks the order of
    // the choices too.
    for (auto *entry : menu->findChildren<ChartMenuEntry *>()) {
        keys << entry->objectName() + QLatin1Char('=') + entry->text();
        if (entry->isChecked())
            checked << entry->objectName();
    }
    EXPECT_EQ(keys.join(u' '), QStringLiteral("quant-live-chart-window-8=8秒 quant-live-chart-window-15=15秒 "
                                              "quant-live-chart-window-30=30秒 quant-live-chart-window-60=1分钟"));
    EXPECT_EQ(checked, QStringList{QStringLiteral("quant-live-chart-window-15")});
    // The current window is chosen again, not ignored.
    pick(*menu, QStringLiteral("quant-live-chart-window-15"));
    EXPECT_EQ(chosen, 15);
}

TEST_F(ChartPickersTest, TimeframeLabelsKeysAndUnchangedPicks)
{
    std::optional<QString> chosen;
    // "3h" is not among the options, so the picker has no label to show for it.
    FinancialChartTimeframePickerFields fields{
        .pickerKey = QStringLiteral("quant-live-chart-timeframe"),
        .value = QStringLiteral("3h"),
        .options = {{QStringLiteral("1m"), QStringLiteral("1分钟")}, {QStringLiteral("1h"), QStringLiteral("1小时")}},
        .onChanged = [&chosen](const QString &code) { chosen = code; },
    };
    FinancialChartTimeframePicker picker(fields);
    picker.show();
    EXPECT_EQ(picker.objectName(), QStringLiteral("quant-live-chart-timeframe"));
    EXPECT_EQ(picker.title(), QStringLiteral("时间周期"));
    EXPECT_EQ(picker.value(), QStringLiteral("3h")); // no label: the code itself

    fields.value = QStringLiteral("1h");
    picker.setFields(fields);
    EXPECT_EQ(picker.value(), QStringLiteral("1小时"));
    QMenu *menu = openedMenu(picker);
    ASSERT_NE(menu, nullptr);
    // Entry keys here carry the option's code after "quant-live-chart-period-" and do not derive
    // from pickerKey.
    EXPECT_TRUE(menu->findChild<ChartMenuEntry *>(QStringLiteral("quant-live-chart-period-1h"))->isChecked());
    pick(*menu, QStringLiteral("quant-live-chart-period-1h"));
    // Picking the current timeframe reports nothing, unlike the window picker, which reports 15
    // again.
    EXPECT_FALSE(chosen);
    pick(*openedMenu(picker), QStringLiteral("quant-live-chart-period-1m"));
    EXPECT_EQ(chosen, QStringLiteral("1m"));

    fields.enabled = false;
    picker.setFields(fields);
    // click() does nothing on a disabled button. Null also requires the menus of both earlier
    // picks to be gone.
    EXPECT_EQ(openedMenu(picker), nullptr);
}

TEST_F(ChartPickersTest, TextsFollowTheLanguage)
{
    FinancialRealtimeWindowPicker window({.windowSeconds = 30, .pickerKey = QStringLiteral("w")});
    FinancialChartTimeframePicker timeframe({.pickerKey = QStringLiteral("t"), .value = QStringLiteral("1m")});
    TranslationLocale::apply(AppLocale(QStringLiteral("en"), QStringLiteral("US")));
    // Several rounds let work posted while one round runs be handled in the next. No setFields()
    // call helps: the pickers must pick up the new language themselves.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(window.value(), QStringLiteral("30s"));
    EXPECT_EQ(window.toolTip(), QStringLiteral("Visible range"));
    EXPECT_EQ(timeframe.title(), QStringLiteral("Timeframe"));
}

TEST_F(ChartPickersTest, TheSameFieldsAgainAskNoNewLayout)
{
    QWidget bar;
    auto *row = new QHBoxLayout(&bar);
    const FinancialChartTimeframePickerFields fields{.pickerKey = QStringLiteral("t"), .value = QStringLiteral("1m")};
    auto *timeframe = new FinancialChartTimeframePicker(fields);
    auto *window = new FinancialRealtimeWindowPicker({.windowSeconds = 30, .pickerKey = QStringLiteral("w")});
    row->addWidget(timeframe);
    row->addWidget(window);
    bar.show();
    // The first layout is settled before the filter goes on, so that only requests caused by
    // setFields() are counted.
    QCoreApplication::processEvents();
    test::LayoutRequests requests;
    bar.installEventFilter(&requests);

    for (int i = 0; i < 3; ++i) {
        timeframe->setFields(fields);
        window->setFields({.windowSeconds = 30, .pickerKey = QStringLiteral("w")});
        // Layout requests are posted, not sent; without delivery in each round the count could
        // stay 0 while one was still waiting.
        QCoreApplication::sendPostedEvents();
    }
    EXPECT_EQ(requests.count, 0);

    // The value goes from "30秒" to "1分钟", and that single change must reach the row as exactly one
    // request.
    window->setFields({.windowSeconds = 60, .pickerKey = QStringLiteral("w")});
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(requests.count, 1) << "a new value may need another width";
    EXPECT_EQ(window->value(), QStringLiteral("1分钟"));
}

} // namespace
} // namespace tavrin

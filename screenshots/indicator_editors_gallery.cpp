/*
 * Builds the screenshot pages for the indicator dialogs, the picker and the tool strips, all over
 * fixed demo values. The dialog screens return a DialogPage that holds a callback; the dialog's
 * coroutine starts only when the page is first shown, so building a screen opens nothing. The
 * picker and tool strip screens lay their widgets out directly instead. Parameters, candles and
 * settings are made anew at each call of the demo functions, so the screens share no state.
 */
#include "screenshots/indicator_editors_gallery.h"

#include "app/widgets/chart/financial_chart_indicator_tools.h"
#include "app/widgets/chart/financial_chart_settings_button.h"
#include "app/widgets/chart/financial_indicator_parameters_dialog.h"
#include "app/widgets/chart/financial_price_chart.h"
#include "app/widgets/chart/financial_indicator_picker.h"
#include "app/widgets/chart/professional_indicator_manager.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/chart/view_models/indicator_catalogue_gate.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "screenshots/gallery_parts.h"

#include <QShowEvent>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace tavrin {

namespace {

// A page that opens its dialog at its first showing, when it has its size.
class DialogPage : public GalleryPage {
public:
    explicit DialogPage(std::function<void(QWidget *)> open) : open_(std::move(open)) {}

protected:
    void showEvent(QShowEvent *event) override
    {
        GalleryPage::showEvent(event);
        // The exchange empties open_ before the callback runs, so a second show event, even one
        // raised while the dialog is opening, finds nothing to call and no second dialog appears.
        if (open_)
            std::exchange(open_, {})(this);
    }

private:
    std::function<void(QWidget *)> open_;
};

// Sets three RSI periods, two MACD instances and two overlays. The first MACD and BOLL are built
// without options, while "macd-2" and MA carry values of their own, so a list shows both default
// and edited entries. The ids "macd" and "BOLL" are also what the editor screens below ask to
// edit.
FinancialIndicatorParameters::Ptr demoParameters()
{
    MacdConfiguration::Options slow;
    slow.parameters = {{QStringLiteral("fast"), QStringLiteral("8")}, {QStringLiteral("slow"), QStringLiteral("21")}};
    slow.timeframes = {QStringLiteral("1h"), QStringLiteral("4h")};
    ProfessionalConfiguration::Options ma;
    ma.parameters = {{QStringLiteral("length"), QStringLiteral("50")}};
    FinancialIndicatorParameters::Options options;
    options.rsiPeriods = {6, 14, 30};
    options.macdInstances = QList<MacdConfiguration>{MacdConfiguration(QStringLiteral("macd")),
                                                     MacdConfiguration(QStringLiteral("macd-2"), slow)};
    options.professionalInstances = {ProfessionalConfiguration(QStringLiteral("MA"), QStringLiteral("MA"), ma),
                                     ProfessionalConfiguration(QStringLiteral("BOLL"), QStringLiteral("BOLL"))};
    return FinancialIndicatorParameters::create(std::move(options));
}

KLineListPtr demoCandles()
{
    auto candles = std::make_shared<KLineList>();
    for (int i = 0; i < 60; ++i) {
        // A rising sawtooth: the remainder climbs for seven bars and falls back while i * 0.4
        // keeps growing. Bar 0 closes at 100, bar 6 at 100 + 9 + 2.4 = 111.4, and bar 7 drops to
        // 100 + 0 + 2.8 = 102.8.
        const double close = 100 + (i % 7) * 1.5 + i * 0.4;
        // Times rise by 60000 a bar, one minute in milliseconds, in step with the "1m" timeframe
        // that toolStrip names. The other prices are offsets from the close, so it always lies
        // inside the bar's range of two either way.
        candles->push_back(std::make_shared<KLineEntity>(
            KLineEntity::fromCustom(1704067200000 + i * 60000, close - 1, close + 2, close - 2, close, 1000)));
    }
    return candles;
}

// The kind is captured by value because the callback runs at the first showing, long after this
// function has returned.
std::unique_ptr<QWidget> editorPage(QString kind)
{
    return std::make_unique<DialogPage>([kind](QWidget *page) {
        // The coroutine takes the page and the kind as parameters, which are kept in its frame.
        // Captures would live in the temporary lambda object, which is gone once the dialog
        // suspends the coroutine.
        startDetached([](QWidget *context, QString edited) -> QCoro::Task<void> {
            QCoro::Task<FinancialIndicatorParameters::Ptr> editing = showFinancialIndicatorParameters(
                context, demoParameters(), edited, demoCandles(), {.describe = test::answeringLoader()});
            // Keeps the coroutine pending until the dialog's task finishes; the edited parameters
            // it yields are dropped, as a picture needs only the open dialog.
            co_await std::move(editing);
        }(page, kind), QStringLiteral("a screenshot dialog"));
    });
}

// A chart showing MA lines 7 and 99, the demo overlays and pane studies, and
// the volume and MACD panes.
FinancialChartSettings demoSettings()
{
    ProfessionalConfiguration::Options atr;
    atr.parameters = {{QStringLiteral("length"), QStringLiteral("14")}};
    FinancialIndicatorParameters::Options parameters;
    parameters.rsiPeriods = {6, 14, 30};
    MacdConfiguration::Options slow;
    slow.parameters = {{QStringLiteral("fast"), QStringLiteral("8")}, {QStringLiteral("slow"), QStringLiteral("21")}};
    parameters.macdInstances = QList<MacdConfiguration>{MacdConfiguration(QStringLiteral("macd")),
                                                        MacdConfiguration(QStringLiteral("macd-2"), slow)};
    // The overlays come from demoParameters so that both sets stay alike, and ATR is appended as
    // the one extra study. The RSI and MACD values are written out again above, so a change to
    // them there has to be repeated here.
    parameters.professionalInstances = demoParameters()->professionalInstances();
    parameters.professionalInstances.append(ProfessionalConfiguration(QStringLiteral("ATR"), QStringLiteral("ATR"), atr));
    FinancialChartSettings::Options options;
    options.indicators = QList<FinancialSubIndicator>{FinancialSubIndicator::volume, FinancialSubIndicator::macd};
    options.maPeriods = {7, 25, 99};
    // Matches maPeriods by position: 7 is shown, 25 is hidden and 99 is shown. Both lists must
    // keep the same length and order.
    options.maVisibleList = QList<bool>{true, false, true};
    options.parameters = FinancialIndicatorParameters::create(std::move(parameters));
    return FinancialChartSettings(MainState::MA, std::move(options));
}

// The bare counterpart of demoSettings: no main indicator, an explicitly empty pane list and no
// grid.
FinancialChartSettings plainSettings()
{
    FinancialChartSettings::Options options;
    options.indicators = QList<FinancialSubIndicator>{};
    options.gridEnabled = false;
    options.parameters = FinancialIndicatorParameters::create();
    return FinancialChartSettings(MainState::NONE, std::move(options));
}

QWidget *toolStrip(FinancialChartSettings settings, std::optional<QString> failure)
{
    // The button copies the settings here, and the tools below take them by move. Made in the
    // other order, the button would be handed settings that had already been moved from.
    auto *button = new FinancialChartSettingsButton(
        {.settings = settings, .failure = std::move(failure), .services = {.editors = {.describe = test::answeringLoader()}}});
    return new FinancialChartIndicatorTools(
        {.chart = {.settings = std::move(settings), .timeframe = QStringLiteral("1m"), .describe = test::answeringLoader()},
         .trailing = button});
}

} // namespace

// Follows the same deferred pattern as editorPage, but opens the dialog for the whole chart, so it
// passes complete settings rather than the kind of one indicator.
std::unique_ptr<QWidget> chartSettingsScreen(const ScreenContext &)
{
    return std::make_unique<DialogPage>([](QWidget *page) {
        startDetached([](QWidget *context) -> QCoro::Task<void> {
            QCoro::Task<std::optional<FinancialChartSettings>> dialog = showFinancialChartSettings(
                context, demoSettings(), demoCandles(), {.editors = {.describe = test::answeringLoader()}});
            co_await std::move(dialog);
        }(page), QStringLiteral("a screenshot dialog"));
    });
}

std::unique_ptr<QWidget> chartIndicatorToolsScreen(const ScreenContext &)
{
    auto page = std::make_unique<GalleryPage>();
    auto *layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(16);
    auto *card = new GalleryCard;
    card->add(toolStrip(demoSettings(), std::nullopt));
    FinancialPriceChartFields fields;
    // The same demo settings as the strip above, so the chips and the chart below them describe
    // the same indicators.
    fields.settings = demoSettings();
    fields.candles = demoCandles();
    const bool dark = FullDesktopPalette::isDark(page.get());
    fields.chartColors = financialDesktopColors(dark, dark);
    fields.chartStyle = financialDesktopStyle();
    auto *chart = new FinancialPriceChart(fields);
    chart->setMinimumHeight(260);
    card->add(chart);
    // The stretch of 1 gives spare height to the chart's card; the plain strip below keeps its
    // natural height.
    layout->addWidget(card, 1);
    auto *plain = new GalleryCard;
    // The second strip combines empty settings with a failure text, where the first has indicators
    // and no failure, so one picture covers both ends.
    plain->add(toolStrip(plainSettings(), QStringLiteral("Bad state: ZIV 指标引擎未就绪")));
    layout->addWidget(plain);
    return page;
}

std::unique_ptr<QWidget> macdEditorScreen(const ScreenContext &)
{
    return editorPage(QStringLiteral("macd"));
}

// demoParameters sets nothing for "kdj", so this dialog opens on whatever
// FinancialIndicatorParameters::create leaves for it.
std::unique_ptr<QWidget> oscillatorEditorScreen(const ScreenContext &)
{
    return editorPage(QStringLiteral("kdj"));
}

std::unique_ptr<QWidget> overlayEditorScreen(const ScreenContext &)
{
    return editorPage(QStringLiteral("BOLL"));
}

// Opens on the three periods from demoParameters: 6, 14 and 30.
std::unique_ptr<QWidget> rsiParametersScreen(const ScreenContext &)
{
    return editorPage(QStringLiteral("rsi"));
}

std::unique_ptr<QWidget> indicatorPickerScreen(const ScreenContext &)
{
    auto page = std::make_unique<GalleryPage>();
    auto *layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(40, 40, 40, 40);
    auto *column = new QWidget;
    column->setFixedWidth(360);
    auto *inner = new QVBoxLayout(column);
    inner->setSpacing(24);
    // The picker and the manager each get a parameters object of their own with equal values, so
    // they agree in the picture without sharing one instance.
    inner->addWidget(new FinancialIndicatorPicker(
        {.selected = SecondaryState::MACD, .parameters = demoParameters(), .services = {.describe = test::answeringLoader()}}));
    inner->addWidget(new ProfessionalIndicatorManager(
        {.parameters = demoParameters(), .services = {.describe = test::answeringLoader()}}));
    layout->addWidget(column, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch(1);
    return page;
}

} // namespace tavrin

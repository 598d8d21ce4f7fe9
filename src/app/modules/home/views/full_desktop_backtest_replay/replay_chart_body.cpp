#include "app/modules/home/views/full_desktop_backtest_replay/replay_chart_body.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/replay_view_parts.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/quant/presentation/replay/replay_chart_periods.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/clock/clock.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/chart/financial_chart_indicator_tools.h"
#include "app/widgets/chart/financial_chart_settings_button.h"
#include "app/widgets/chart/financial_chart_toolbar.h"
#include "app/widgets/chart/financial_price_chart.h"
#include "app/widgets/chart/view_models/motion_preference.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_chart_translations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

constexpr int kChartBodyMinimum = 180;

ChartTranslationsByLocale chartTranslations()
{
    ChartTranslationsByLocale made;
    const QHash<QString, ChartLabels> labels = financialChartTranslations();
    for (auto it = labels.constBegin(); it != labels.constEnd(); ++it) {
        const ChartLabels &l = it.value();
        made.emplace(it.key(), ChartTranslations(l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7]));
    }
    return made;
}

// A signed decimal, or "<" and one, with an optional currency code after
// a blank: "+2.79 USDT", "-0.004", "<0.00000001 USDT".
bool isAmount(QStringView text)
{
    const qsizetype gap = text.indexOf(u' ');
    const QStringView number = gap < 0 ? text : text.left(gap);
    const QStringView code = gap < 0 ? QStringView() : text.mid(gap + 1);
    qsizetype at = 0;
    if (at < number.size() && (number[at] == u'+' || number[at] == u'-'))
        ++at;
    if (at < number.size() && number[at] == u'<')
        ++at;
    bool digits = false;
    bool point = false;
    for (; at < number.size(); ++at) {
        if (number[at].isDigit() && number[at].unicode() < 128)
            digits = true;
        else if (number[at] == u'.' && !point)
            point = true;
        else
            return false;
    }
    if (!digits || (gap >= 0 && code.isEmpty()))
        return false;
    return std::all_of(code.begin(), code.end(), [](QChar c) { return c.unicode() < 128 && c.isUpper(); });
}

} // namespace

void replayWordMarker(ChartTradeMarker &marker, const QString &language, QHash<QString, QString> &words)
{
    const auto word = [&](const QString &text) {
        auto found = words.constFind(text);
        if (found == words.constEnd())
            found = words.insert(text, desktopTextForLanguage(text, language));
        return *found;
    };
    // A profit note is its label and an amount ("净盈亏 +2.79 USDT"), new
    // for almost every fill: the label is looked up once, and the amount,
    // figures and a currency code, reads the same in every language.
    // A text that reads the same in the language is kept as it is, with no
    // new string made.
    const auto noteWord = [&](const QString &note) {
        const qsizetype gap = note.indexOf(u' ');
        if (gap <= 0 || !isAmount(QStringView(note).mid(gap + 1)))
            return word(note);
        const QString label = note.left(gap);
        const QString shown = word(label);
        return shown == label ? note : shown + note.mid(gap);
    };
    const QString side = marker.isBuy ? QStringLiteral("买入") : QStringLiteral("卖出");
    const qsizetype at = marker.title.indexOf(side);
    if (at >= 0) {
        const QString shown = word(side);
        if (shown != side)
            marker.title.replace(at, side.size(), shown);
    }
    if (marker.note)
        marker.note = noteWord(*marker.note);
}

std::vector<ChartTradeMarker> replayShownMarkers(std::vector<ChartTradeMarker> markers,
                                                 const QuantReplayFillRevealState &reveal, const QString &language,
                                                 QHash<QString, QString> *words)
{
    QHash<QString, QString> own;
    for (ChartTradeMarker &marker : markers) {
        replayWordMarker(marker, language, words ? *words : own);
        marker.reveal = reveal.progressOf(marker.id);
    }
    return markers;
}

ReplayChartBody::ReplayChartBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent)
    : ReplayPanelBody(inputs, parent), candleReveal_(std::chrono::milliseconds(380), QEasingCurve::OutCubic),
      fillTicker_([this] { fillFrame(); })
{
    BacktestReplayController &replay = controller();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(6);
    liveChip_ = replayChip(QStringLiteral("随回测更新"), header);
    liveChip_->setObjectName(QStringLiteral("replay-chart-live"));
    positionChip_ = replayChip(QString(), header);
    positionChip_->setObjectName(QStringLiteral("replay-chart-position"));
    headerRow->addWidget(liveChip_);
    headerRow->addWidget(positionChip_);
    headerRow->addStretch(1);
    BacktestReplayController *controllerPointer = &replay;
    settingsButton_ = new FinancialChartSettingsButton(
        {.settings = replay.chartSettings(),
         .onChanged = [controllerPointer](FinancialChartSettings settings) { controllerPointer->setChartSettings(std::move(settings)); },
         .failure = replay.chartIndicatorFailure()});
    settingsButton_->setObjectName(QStringLiteral("replay-chart-settings"));

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget;
    body->setMinimumHeight(kChartBodyMinimum);
    body->setObjectName(QStringLiteral("replay-chart-body"));
    bodyColumn_ = new QVBoxLayout(body);
    bodyColumn_->setContentsMargins(6, 4, 6, 4);
    bodyColumn_->setSpacing(4);
    tools_ = new FinancialChartIndicatorTools(
        {.chart = {.settings = replay.chartSettings(),
                   .onChanged = [controllerPointer](FinancialChartSettings settings) {
                       controllerPointer->setChartSettings(std::move(settings));
                   },
                   .timeframe = replayPeriodLabel(replay.effectiveChartPeriodMs())}});
    toolbar_ = new FinancialChartToolbar(toolbarFields(), body);
    bodyColumn_->addWidget(toolbar_);
    summary_ = new ElidedTextLabel(1, body);
    summary_->setObjectName(QStringLiteral("replay-chart-summary"));
    summary_->setTextFont(quantWorkbenchFont(10));
    summary_->setTextColor(QuantWorkbenchPalette::of(this).muted);
    bodyColumn_->addWidget(summary_);
    scroll->setWidget(body);
    column->addWidget(new FullDesktopPanelContent(
        {.title = title(), .body = scroll, .toolbar = header, .trailing = settingsButton_}, this));
    candleReveal_.onStep([this](double) { pushChart(); });
    reduceMotion_ = MotionPreference::reduceMotion().subscribe([this](bool) { refresh(); });
}

ReplayChartBody::~ReplayChartBody() = default;

FinancialChartToolbarFields ReplayChartBody::toolbarFields()
{
    BacktestReplayController *replay = &controller();
    FinancialChartToolbarFields fields;
    for (const auto &[key, label] : replay->chartPeriods()) {
        fields.labels.emplace_back(key, label);
        fields.periods.append(key);
    }
    fields.selected = QString::number(replay->effectiveChartPeriodMs());
    fields.onPeriodChanged = [replay](const QString &key) { replay->setChartPeriod(key); };
    fields.lineMode = replay->lineMode();
    fields.onLineModeChanged = [replay](bool) { replay->setLineMode(!replay->lineMode()); };
    fields.tools = tools_;
    fields.keyPrefix = QStringLiteral("replay-chart");
    return fields;
}

bool ReplayChartBody::animates() const
{
    return !MotionPreference::reduceMotion().value() && isVisible() && motionAllowed();
}

namespace {

// Equal settings show the same toolbar tools and settings button. The
// controller keeps its parameter set while it stays, so the set compares
// by identity.
bool sameChartSettings(const FinancialChartSettings &a, const FinancialChartSettings &b)
{
    return a.main() == b.main() && a.gridEnabled() == b.gridEnabled() && a.showOrders() == b.showOrders() &&
           a.maPeriods() == b.maPeriods() && a.maVisibleList() == b.maVisibleList() && a.indicators() == b.indicators() &&
           a.parameters() == b.parameters();
}

} // namespace

void ReplayChartBody::refresh()
{
    BacktestReplayController &replay = controller();
    liveChip_->setVisible(replay.executing());
    positionChip_->setText(fullDesktopText(replayPositionText(replay.visibleCount(), replay.candleCount())));
    const FinancialChartSettings settings = replay.chartSettings();
    FinancialChartToolbarFields fields = toolbarFields();
    ToolbarSource source{.periods = {},
                         .selected = fields.selected,
                         .lineMode = fields.lineMode,
                         .indicatorFailure = replay.chartIndicatorFailure(),
                         .periodLabel = replayPeriodLabel(replay.effectiveChartPeriodMs())};
    for (const auto &[key, label] : fields.labels)
        source.periods << key << label;
    source.periods << fields.periods;
    const bool settingsChanged = !shownSettings_ || !sameChartSettings(*shownSettings_, settings);
    if (settingsChanged || !toolbarSource_ || toolbarSource_->indicatorFailure != source.indicatorFailure)
        settingsButton_->setInputs(settings, source.indicatorFailure, {});
    if (settingsChanged || !toolbarSource_ || toolbarSource_->periodLabel != source.periodLabel)
        tools_->setSettings(settings, source.periodLabel);
    if (!toolbarSource_ || toolbarSource_->periods != source.periods || toolbarSource_->selected != source.selected ||
        toolbarSource_->lineMode != source.lineMode)
        toolbar_->setFields(std::move(fields));
    shownSettings_ = settings;
    toolbarSource_ = std::move(source);
    const bool animate = animates();
    const BacktestReplayController::CandleSpan candles = replay.indicatorCandles();
    const auto candleChange =
        candleState_.update(replay.advanceCount(), replay.revision(), int(candles.size()), animate);
    if (candleChange == QuantReplayCandleRevealState::Change::animate) {
        candleReveal_.setDuration(std::chrono::duration_cast<std::chrono::milliseconds>(replay.candleRevealDuration()));
        candleReveal_.start(0, 1);
    } else if (candleChange == QuantReplayCandleRevealState::Change::jump) {
        candleReveal_.standAt(1);
    }
    shownFills_.update(replay);
    if (fillState_.update({.fillIds = shownFills_.ids(), .visibleCount = replay.visibleCount(), .advanceCount = replay.advanceCount(),
                           .revision = replay.revision()},
                          animate)) {
        fillStartMs_ = Clock::current().nowMs();
        fillTicker_.start();
    }
    if (!fillState_.animating())
        fillTicker_.stop();
    pushChart();
}

void ReplayChartBody::fillFrame()
{
    if (!fillState_.tick(std::chrono::milliseconds(Clock::current().nowMs() - fillStartMs_)))
        fillTicker_.stop();
    // Only the markers' reveal moves.
    pushChart(true);
}

namespace {

// The controller words the summary strip in the catalogue's language; its
// labels read in the interface language.
QString shownSummary(QString summary, const std::vector<std::pair<QString, QString>> &labels)
{
    for (const auto &[key, shown] : labels)
        summary.replace(key, shown);
    return summary;
}

} // namespace

const ReplayChartBody::Words &ReplayChartBody::words()
{
    const QString locale = TranslationLocale::current().value_or(TranslationLocale::fallback()).name();
    if (!words_ || words_->locale != locale) {
        Words made{locale, chartTranslations(), {}};
        for (const char16_t *label : {u"时间：", u"收：", u"开：", u"高：", u"低：", u"涨跌：", u"暂无行情"}) {
            const QString key = QString::fromUtf16(label);
            made.summaryLabels.emplace_back(key, fullDesktopText(key));
        }
        words_ = std::move(made);
    }
    return *words_;
}

void ReplayChartBody::pushChart(bool sameCandles)
{
    BacktestReplayController &replay = controller();
    const bool dark = FullDesktopPalette::isDark(this);
    QString summary = replay.priceSummary();
    // The markers are worded once for what they show (the run, its
    // position, period and fills, the scheme and language); a frame only
    // moves their reveal.
    const MarkerSource source{replay.revision(),
                              replay.visibleCount(),
                              replay.candleCount(),
                              qsizetype(replay.fills().size()),
                              replay.effectiveChartPeriodMs(),
                              dark,
                              TranslationLocale::languageCode()};
    if (!(source == markerSource_)) {
        // A seek is a new revision of the same run: its words stay; another
        // language, or a memory grown past a run's worth, starts afresh.
        if (source.language != markerSource_.language || markerWords_.size() > 200000)
            markerWords_.clear();
        markerSource_ = source;
        markerError_.reset();
        try {
            // The controller keeps each fill's worded marker: a seek or an
            // advance words only the fills never shown before.
            const QString &language = source.language;
            const BacktestReplayController::MarkerWording wording{
                .key = language,
                .word = [this, &language](ChartTradeMarker &marker) { replayWordMarker(marker, language, markerWords_); },
                .wordOnWorker = [language] {
                    return [language, words = QHash<QString, QString>()](ChartTradeMarker &marker) mutable {
                        replayWordMarker(marker, language, words);
                    };
                }};
            const BacktestReplayController::MarkerPrefix shown = replay.tradeMarkerPrefix(dark, wording);
            worded_ = shown.list;
            wordedCount_ = shown.count;
        } catch (const std::exception &error) {
            // The markers are left out; the strip says why.
            worded_ = std::make_shared<const std::vector<ChartTradeMarker>>();
            wordedCount_ = 0;
            markerError_ = exceptionText(error);
        }
    }
    const Words &shownWords = words();
    summary_->setText(shownSummary(markerError_.value_or(summary), shownWords.summaryLabels));
    const double t = candleReveal_.value();
    FinancialPriceChartFields fields;
    fields.mode = FinancialChartMode::replay;
    if (!sameCandles || !framed_)
        framed_ = std::make_shared<const KLineList>(quantReplayCandleFrame(replay.indicatorCandles(), t));
    fields.candles = framed_;
    fields.chartStyle = FinancialPriceChart::desktopStyle();
    fields.chartColors = FinancialPriceChart::desktopColors(dark);
    fields.settings = replay.chartSettings();
    fields.isLine = replay.lineMode();
    fields.xFrontPadding = 100 - fields.chartStyle.candleSpacing * (1 - t);
    fields.fixedLength = 2;
    fields.flingRatio = 0.5;
    fields.selectionKeyDirection = [](const QKeyEvent &event) {
        return DesktopShortcutSettings::instance().chartDirection(event);
    };
    fields.canScale = true;
    fields.mouseWheelZoom = true;
    fields.gesturesEnabled = replay.paused();
    fields.showNowPrice = true;
    // The worded list as it is, as far as the fills shown, with the reveal
    // of the few still fading in.
    fields.sharedTradeMarkers = worded_;
    fields.sharedTradeMarkerCount = wordedCount_;
    fields.tradeMarkerReveals = fillState_.progress();
    fields.tradeMarkerTextStyle = quantWorkbenchFont(10);
    fields.translations = shownWords.chart;
    if (!chart_) {
        chartRevision_ = replay.revision();
        chart_ = new FinancialPriceChart(std::move(fields));
        chart_->setObjectName(QStringLiteral("replay-price-chart"));
        chart_->setMinimumHeight(120);
        bodyColumn_->addWidget(chart_, 1);
        return;
    }
    // A discontinuous change starts the same chart afresh: zoom, scroll and
    // selection back at their defaults.
    if (chartRevision_ != replay.revision()) {
        chartRevision_ = replay.revision();
        chart_->resetView();
    }
    chart_->setFields(std::move(fields));
}

ReplayPanelBody *makeReplayChartBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent)
{
    return new ReplayChartBody(inputs, parent);
}

} // namespace tavrin

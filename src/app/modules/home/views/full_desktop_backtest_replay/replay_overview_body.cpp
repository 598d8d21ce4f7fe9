/*
 * Builds three contents for the replay panels: the result figures at the replayed bar, the
 * strategy parameters, and the terrain surface. They draw on the inputs reference held by their
 * base class, chiefly its replay controller, and keep widgets plus a note of what is currently
 * laid out. refresh() carries data from the controller to the widgets. The figures and the
 * parameters compare that note first and remake their inner widgets only when it differs, while
 * the surface is handed a new set of inputs on each refresh. The first two are made without
 * content, so they need a refresh() before they show any.
 */
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/replay_panel_body.h"
#include "app/modules/home/views/full_desktop_backtest_replay/replay_view_parts.h"
#include "app/modules/home/widgets/quant_replay/quant_replay_surface.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/quant/presentation/replay/quant_replay_result_view.h"
#include "app/quant/presentation/setup/quant_replay_strategy_parameters.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/json/json_writer.h"
#include "app/widgets/chart/financial_animated_number.h"
#include "app/widgets/desktop_kit/elided_text_label.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Only the sign counts, not the size: above zero takes the positive colour, below zero the error
// colour, and exactly zero the plain text colour.
QColor signColor(int sign, const QuantWorkbenchPalette &palette)
{
    return sign > 0 ? palette.positive : sign < 0 ? palette.error : palette.text;
}

// The scroll area takes ownership of the content but has no parent itself, so the caller must put
// it into a layout or a panel. The content follows the viewport's width, which is why the
// horizontal bar can be off: long text has to elide or wrap.
QScrollArea *verticalScroll(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

// One labelled row with a bottom rule: the label takes the free width.
QWidget *metricRow(const QString &label, const QString &value, QWidget *parent)
{
    auto *row = new QWidget(parent);
    // The object name doubles as the selector of the style sheet set below, which ties the bottom
    // border to this row instead of to every widget inside it.
    row->setObjectName(QStringLiteral("replay-metric-") + label);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    auto *name = new ElidedTextLabel(1, row);
    name->setTextFont(quantWorkbenchFont(10));
    name->setTextColor(QuantWorkbenchPalette::of(parent).muted);
    name->setText(fullDesktopText(label));
    auto *shown = new ElidedTextLabel(1, row);
    shown->setTextFont(quantWorkbenchFont(11));
    shown->setTextColor(QuantWorkbenchPalette::of(parent).text);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setText(value);
    layout->addWidget(name, 1);
    layout->addWidget(shown, 1);
    row->setStyleSheet(QStringLiteral("QWidget#%1 { border-bottom: 1px solid %2; }")
                           .arg(row->objectName(), QuantWorkbenchPalette::of(parent).line.name()));
    return row;
}

// Strings are shown bare, since compact JSON would put quotes around them. Other values use their
// JSON form, so the number 20 reads 20 and a boolean reads true.
QString parameterText(const JsonValue &value)
{
    return value.isString() ? value.toString() : QString::fromUtf8(Json::compact(value));
}

// The overview: the cash figures of the result at the position, or the
// five headline figures.
class ReplayOverviewBody final : public ReplayPanelBody {
public:
    // Makes only the frame: the status line as toolbar and an empty grid in a scroll area. The
    // cells wait for refresh(), because their number and columns depend on the replay's state and
    // the width.
    ReplayOverviewBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent) : ReplayPanelBody(inputs, parent)
    {
        status_ = new QLabel;
        status_->setObjectName(QStringLiteral("replay-result-status"));
        status_->setTextFormat(Qt::PlainText);
        status_->setFont(quantWorkbenchFont(10));
        status_->setStyleSheet(QStringLiteral("color: %1;").arg(QuantWorkbenchPalette::of(this).muted.name()));
        holder_ = new QWidget;
        grid_ = new QGridLayout(holder_);
        grid_->setContentsMargins(10, 8, 10, 8);
        grid_->setHorizontalSpacing(8);
        grid_->setVerticalSpacing(8);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new FullDesktopPanelContent({.title = title(), .body = verticalScroll(holder_), .toolbar = status_}, this));
    }

    // Chooses what to show, remakes the grid if its shape changed, then writes the values into the
    // number widgets. Keeping those widgets between refreshes is what lets a value animate from
    // its old figure to the new one.
    void refresh() override
    {
        BacktestReplayController &replay = controller();
        status_->setText(fullDesktopText(replayPositionText(replay.visibleCount(), replay.candleCount())));
        status_->setToolTip(fullDesktopText(replay.executing() ? QStringLiteral("回测运行中") : QStringLiteral("回放"))
                            + QStringLiteral(" · ") + fullDesktopText(replay.strategyName()));
        const std::optional<QuantReplayResultView> view = replay.replayResultView();
        Mode mode = Mode::summary;
        std::vector<ReplayFigure> figures;
        // Handed over with each value to tell which run it belongs to: the strategy name, unless
        // the result carries a run_id that is a string.
        QVariant identity = replay.strategyName();
        if (view) {
            mode = Mode::cash;
            figures = replayCashFigures(*view);
            const JsonValue runId = view->data().value(u"run_id");
            if (runId.isString())
                identity = runId.toString();
        } else if (replay.cashResult() || replay.nativeRunId()) {
            // A run is loaded but has no result view at this position. The figures stay empty and
            // rebuild() shows a message, so summary figures do not stand in for the missing
            // sample.
            mode = Mode::noSample;
        } else {
            figures = replaySummaryFigures(replay);
        }
        // The cash layout is measured without the grid's side margins, 10 left and 10 right: a
        // body 420 wide asks for the columns that fit 400. The other modes pass the full width.
        const int columns = mode == Mode::cash ? replayCashColumns(width() - 20) : replaySummaryColumns(width());
        // In noSample both sizes are 0, so the message is not remade on each refresh. Labels and
        // font sizes are set only in rebuild(), so reuse relies on a mode with an unchanged count
        // listing the same figures in the same order.
        if (mode != mode_ || columns != columns_ || figures.size() != numbers_.size())
            rebuild(mode, columns, figures);
        const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
        for (size_t i = 0; i < figures.size() && i < numbers_.size(); ++i) {
            FinancialAnimatedNumber *number = numbers_[i];
            // Numbers move only while the replay plays and this refresh may animate. During
            // refreshStill() motionAllowed() is false, so a panel catching up after being out of
            // sight does not animate.
            number->setAnimate(!replay.paused() && motionAllowed());
            number->setValue(figures[i].value, identity);
            number->setToolTip(figures[i].value);
            // Must pick the same figures as the large ones in rebuild(): the first two for cash,
            // the first alone for the summary.
            const bool coloured = mode == Mode::cash ? i < 2 : i == 0;
            number->setInk(coloured ? signColor(figures[i].sign, palette) : palette.text);
        }
    }

protected:
    // The column count depends on the width, so a resize goes through refresh(). The grid is
    // remade only when the width crosses into another column count; otherwise the widgets stay.
    void resizeEvent(QResizeEvent *event) override
    {
        ReplayPanelBody::resizeEvent(event);
        refresh();
    }

private:
    // none is only the starting value. refresh() never chooses it, so the first refresh always
    // differs from mode_ and builds the grid.
    enum class Mode { none, cash, noSample, summary };

    void rebuild(Mode mode, int columns, const std::vector<ReplayFigure> &figures)
    {
        mode_ = mode;
        columns_ = columns;
        replayEmptyLayout(*grid_);
        // These pointers refer to widgets in the cells just taken out of the grid, so they must be
        // dropped together with them.
        numbers_.clear();
        if (mode == Mode::noSample) {
            grid_->addWidget(replayCentredText(QStringLiteral("此记录未提供当前位置的账户采样"), holder_), 0, 0);
            return;
        }
        for (size_t i = 0; i < figures.size(); ++i) {
            auto *cell = new QWidget(holder_);
            cell->setMinimumWidth(50);
            auto *stack = new QVBoxLayout(cell);
            stack->setContentsMargins(0, 0, 0, 0);
            stack->setSpacing(2);
            stack->addWidget(replayTinyLabel(figures[i].label, cell));
            const bool large = mode == Mode::cash ? i < 2 : i == 0;
            TextStyle style;
            style.fontFamily = quantWorkbenchFont().family();
            style.fontSize = large ? 16 : 12;
            style.fontWeight = large ? QFont::DemiBold : QFont::Normal;
            auto *number = new FinancialAnimatedNumber(figures[i].value, {.style = style, .translate = false}, {}, cell);
            number->setObjectName(QStringLiteral("replay-result-") + figures[i].label);
            stack->addWidget(number);
            numbers_.push_back(number);
            // Cells fill row by row: with 2 columns, index 3 lands in row 1, column 1. The column
            // count is a divisor here and must be at least 1.
            grid_->addWidget(cell, int(i) / columns, int(i) % columns);
        }
        for (int c = 0; c < columns; ++c)
            grid_->setColumnStretch(c, 1);
        // The figure count divided by the columns, rounded up, is the first row after the last
        // cell: 5 figures in 2 columns use rows 0 to 2, and (5 + 2 - 1) / 2 = 3 gets the stretch.
        grid_->setRowStretch(int(figures.size() + columns - 1) / columns, 1);
    }

    QLabel *status_ = nullptr;
    QWidget *holder_ = nullptr;
    QGridLayout *grid_ = nullptr;
    Mode mode_ = Mode::none;
    int columns_ = 0;
    // In the order of the figures, so index i here shows figure i. The widgets belong to their
    // cells, not to this list.
    std::vector<FinancialAnimatedNumber *> numbers_;
};

// The strategy parameters: the workflow's editor, the replayed run's
// values, or the sample set before anything ran.
class ReplayParametersBody final : public ReplayPanelBody {
public:
    // With framed false the panel frame and title are left out, as the records panel needs when it
    // shows this body as one of its tabs.
    ReplayParametersBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent, bool framed)
        : ReplayPanelBody(inputs, parent)
    {
        holder_ = new QWidget;
        column_ = new QVBoxLayout(holder_);
        column_->setContentsMargins(10, 8, 10, 8);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        if (framed)
            column->addWidget(new FullDesktopPanelContent({.title = title(), .body = verticalScroll(holder_)}, this));
        else
            column->addWidget(verticalScroll(holder_));
    }

    // Remakes the whole column, but only when the signature changes. Returning early otherwise
    // matters for the editors: remaking them on every refresh of a playing replay would throw away
    // the widget the user is working in.
    void refresh() override
    {
        BacktestReplayController &replay = controller();
        const bool loaded = replay.cashResult() || replay.nativeRunId();
        // The first match wins: 0 a supplied sizing editor, 1 the workflow's editor, 2 the sample
        // while nothing is loaded or executing, 3 the replay's own parameters, read-only.
        int mode = 3;
        if (inputs().sizingEditor)
            mode = 0;
        else if (workflow())
            mode = 1;
        else if (!loaded && !replay.executing())
            mode = 2;
        // Joins all that decides the content, as in 3:1: followed by the parameters as JSON. The
        // loaded flag counts on its own because mode 0 shows the read-only rows only for a loaded
        // run. The text is never empty, so the first refresh always builds.
        const QString signature = QString::number(mode) + u':' + QString::number(loaded) + u':'
                                  + QString::fromUtf8(Json::compact(JsonValue(replay.parameters())));
        if (signature == signature_)
            return;
        signature_ = signature;
        replayEmptyLayout(*column_);
        switch (mode) {
        case 0:
            if (loaded) {
                column_->addWidget(replayTinyLabel(QStringLiteral("当前回放参数（只读）"), holder_));
                addParameterRows();
            }
            column_->addWidget(inputs().sizingEditor(holder_));
            break;
        case 1:
            column_->addWidget(new QuantReplayStrategyParameters(*workflow(), holder_));
            break;
        case 2:
            addDemo();
            break;
        default:
            if (replay.parameters().isEmpty())
                column_->addWidget(replayTinyLabel(QStringLiteral("此策略没有配置参数"), holder_));
            addParameterRows();
            break;
        }
        // Takes the spare height so the rows stay at the top. It is added again on each remake
        // because the column is emptied first.
        column_->addStretch(1);
    }

private:
    void addParameterRows()
    {
        const JsonObject &parameters = controller().parameters();
        for (const JsonMember &member : parameters)
            column_->addWidget(metricRow(member.key, parameterText(member.value), holder_));
    }

    // Shows fixed sample values and reads nothing from the controller. The last values in the
    // change table agree with the rows above it: 20, 60 and 2.00%.
    void addDemo()
    {
        column_->addWidget(metricRow(QStringLiteral("short_ma（短期均线）"), QStringLiteral("20"), holder_));
        column_->addWidget(metricRow(QStringLiteral("long_ma（长期均线）"), QStringLiteral("60"), holder_));
        column_->addWidget(metricRow(QStringLiteral("stop_loss（止损幅度）"), QStringLiteral("2.00%"), holder_));
        auto *heading = new QLabel(fullDesktopText(QStringLiteral("参数变更事件（共 3 条）")), holder_);
        heading->setFont(quantWorkbenchFont(11, QFont::DemiBold));
        column_->addWidget(heading);
        auto *table = new QWidget(holder_);
        auto *grid = new QGridLayout(table);
        grid->setContentsMargins(0, 0, 0, 0);
        const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
        // Only headers are passed through fullDesktopText(); the sample data is shown as written.
        // The captures are by reference, so the lambda must not outlive this call.
        const auto cell = [&](const QString &text, int row, int column, bool header, bool right) {
            auto *label = new QLabel(header ? fullDesktopText(text) : text, table);
            label->setTextFormat(Qt::PlainText);
            label->setFont(quantWorkbenchFont(10));
            label->setStyleSheet(QStringLiteral("color: %1;").arg((header ? palette.muted : palette.text).name()));
            label->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            grid->addWidget(label, row, column);
        };
        cell(QStringLiteral("时间"), 0, 0, true, false);
        cell(QStringLiteral("变更项"), 0, 1, true, false);
        cell(QStringLiteral("变更前"), 0, 2, true, true);
        // Column 4, not 3: column 3 holds the arrow between the old and new value and has neither
        // a header nor a stretch.
        cell(QStringLiteral("变更后"), 0, 4, true, true);
        // The row count is repeated in the loop below and in the heading's text, so all three
        // change together.
        const std::array<std::array<const char *, 4>, 3> rows = {{{"2026-04-01 00:00", "short_ma", "10", "20"},
                                                                   {"2026-04-01 00:00", "long_ma", "50", "60"},
                                                                   {"2026-07-15 00:00", "stop_loss", "1.50%", "2.00%"}}};
        for (int r = 0; r < 3; ++r) {
            cell(QString::fromLatin1(rows[r][0]), r + 1, 0, false, false);
            cell(QString::fromLatin1(rows[r][1]), r + 1, 1, false, false);
            cell(QString::fromLatin1(rows[r][2]), r + 1, 2, false, true);
            cell(QStringLiteral("→"), r + 1, 3, false, false);
            cell(QString::fromLatin1(rows[r][3]), r + 1, 4, false, true);
        }
        grid->setColumnStretch(0, 3);
        grid->setColumnStretch(1, 2);
        grid->setColumnStretch(2, 1);
        grid->setColumnStretch(4, 1);
        column_->addWidget(table);
    }

    QWidget *holder_ = nullptr;
    QVBoxLayout *column_ = nullptr;
    QString signature_;
};

// The equity terrain over the replayed bars.
class ReplaySurfaceBody final : public ReplayPanelBody {
public:
    // Unlike the other two bodies, this one has its content from the start, since the surface is
    // constructed with a full set of inputs.
    ReplaySurfaceBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent) : ReplayPanelBody(inputs, parent)
    {
        view_ = new QuantReplaySurface(surfaceInputs());
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new FullDesktopPanelContent({.title = title(), .body = view_}, this));
    }

    void refresh() override { view_->setInputs(surfaceInputs()); }

private:
    QuantReplaySurface::Inputs surfaceInputs() const
    {
        BacktestReplayController &replay = controller();
        // Until a run has a snapshot or a result, the current bar is reported as 0, whatever the
        // visible count. The total is still the candle count.
        const bool started = replay.hasExecutionSnapshot() || replay.cashResult() || replay.nativeRunId();
        const std::optional<QuantReplayResultView> view = replay.replayResultView();
        // The callback keeps this controller pointer rather than the body, so the controller must
        // outlive the surface that holds the callback.
        BacktestReplayController *target = &replay;
        return {.samples = replay.replayTerrainSamples(),
                .performance = view ? std::optional<JsonObject>(view->performance()) : std::nullopt,
                .currentBar = started ? replay.visibleCount() : 0,
                .totalBars = replay.candleCount(),
                .playing = !replay.paused(),
                .metric = replay.replaySurfaceMetric(),
                .onMetricChanged = [target](OptimizationMetric metric) { target->selectReplaySurfaceMetric(metric); },
                .animate = motionAllowed(),
                .key = {}};
    }

    QuantReplaySurface *view_ = nullptr;
};

} // namespace

// The classes are local to this source, so callers work through ReplayPanelBody. The body stores a
// reference to the inputs, not a copy: they must outlive it.
ReplayPanelBody *makeReplayOverviewBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent)
{
    return new ReplayOverviewBody(inputs, parent);
}

ReplayPanelBody *makeReplayParametersBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent, bool framed)
{
    return new ReplayParametersBody(inputs, parent, framed);
}

ReplayPanelBody *makeReplaySurfaceBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent)
{
    return new ReplaySurfaceBody(inputs, parent);
}

} // namespace tavrin

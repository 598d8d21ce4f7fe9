#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/quant_replay_fill_row.h"
#include "app/modules/home/views/full_desktop_backtest_replay/replay_chart_body.h"
#include "app/modules/home/views/full_desktop_backtest_replay/replay_panel_body.h"
#include "app/modules/home/views/full_desktop_backtest_replay/replay_shown_fills.h"
#include "app/modules/home/views/full_desktop_backtest_replay/replay_view_parts.h"
#include "app/modules/home/widgets/quant_replay/quant_replay_console.h"
#include "app/modules/home/widgets/quant_replay/quant_replay_scroll_bar.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/clock/clock.h"
#include "app/utils/clock/frame_ticker.h"
#include "app/widgets/chart/view_models/motion_preference.h"
#include "app/widgets/desktop_kit/style_sheet_change.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <map>

namespace tavrin {

namespace {

constexpr int kTableMinimumWidth = 760;

QScrollArea *tableScroll(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBar(new QuantReplayScrollBar(Qt::Vertical));
    scroll->setWidgetResizable(true);
    content->setMinimumWidth(kTableMinimumWidth);
    scroll->setWidget(content);
    return scroll;
}

QColor sideColor(bool buy, const QuantWorkbenchPalette &palette) { return buy ? palette.positive : palette.error; }

// The positions at the replay's position: a header and one row each. The
// table is made once and keeps its header and scroll area while positions
// open and close (every few bars in a replay): only the rows change.
class ReplayPositionsTable final : public QWidget {
public:
    explicit ReplayPositionsTable(BacktestReplayController &controller) : controller_(controller)
    {
        column_ = new QVBoxLayout(this);
        column_->setContentsMargins(0, 0, 0, 0);
        column_->setSpacing(0);
    }

    void refresh()
    {
        const ReplayPositions positions = replayPositions(controller_);
        QStringList signature;
        if (positions.waitingText)
            signature << *positions.waitingText;
        for (const ReplayPositionRow &row : positions.rows)
            signature << QStringList(row.cells.begin(), row.cells.end()).join(u'\x1f');
        if (signature == signature_ && built_)
            return;
        signature_ = signature;
        built_ = true;
        if (positions.waitingText) {
            showWaiting(*positions.waitingText);
            return;
        }
        if (!table_)
            makeTable();
        QStringList keys;
        for (const ReplayPositionRow &row : positions.rows)
            keys << row.key;
        const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
        // The rows made so far stand for the open positions in order and
        // take their cells in place (the profit moves every bar); a row is
        // made only when more positions are open than ever before, and the
        // spare ones hide. A position opening or closing so repaints its
        // row and the empty text, and makes or drops no widget.
        const bool same = keys_ && keys == *keys_;
        keys_ = keys;
        // Showing or hiding a row lays the table out at once: the text goes
        // before rows come, and comes after they went, so that nothing
        // stands for a moment where it does not stay.
        if (!positions.rows.empty())
            empty_->hide();
        for (size_t i = 0; i < positions.rows.size(); ++i) {
            const ReplayPositionRow &position = positions.rows[i];
            if (i == rows_.size()) {
                rows_.push_back(new QuantReplayFillRow(cellsOf(position, palette), weights(), 2, false, table_));
                // After the header and the empty text.
                rowsColumn_->insertWidget(int(2 + i), rows_.back());
            } else {
                rows_[i]->setCells(cellsOf(position, palette));
            }
            if (same)
                continue;
            rows_[i]->setObjectName(QStringLiteral("replay-position-row") + position.key);
            rows_[i]->show();
        }
        for (size_t i = positions.rows.size(); i < rows_.size(); ++i)
            rows_[i]->hide();
        if (positions.rows.empty())
            empty_->show();
    }

private:
    static std::vector<int> weights() { return {-150, -75, 1, 1, 1, 1, 1}; }

    void showWaiting(const QString &text)
    {
        table_ = nullptr;
        empty_ = nullptr;
        rowsColumn_ = nullptr;
        rows_.clear();
        keys_.reset();
        replayEmptyLayout(*column_);
        column_->addWidget(replayCentredText(text, this));
    }

    void makeTable()
    {
        replayEmptyLayout(*column_);
        table_ = new QWidget;
        rowsColumn_ = new QVBoxLayout(table_);
        rowsColumn_->setContentsMargins(0, 0, 0, 0);
        rowsColumn_->setSpacing(0);
        const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
        std::vector<QuantReplayFillRow::Cell> header;
        for (const char *title : kReplayPositionColumns)
            header.push_back({fullDesktopText(QString::fromUtf8(title)), palette.muted});
        rowsColumn_->addWidget(new QuantReplayFillRow(header, weights(), 2, true, table_));
        empty_ = replayCentredText(QStringLiteral("当前回放位置无持仓"), table_, QStringLiteral("replay-position-empty"));
        empty_->hide();
        rowsColumn_->addItem(new ReplayCentredTextPlace(empty_));
        rowsColumn_->setStretch(1, 1);
        rowsColumn_->addStretch(1);
        column_->addWidget(tableScroll(table_));
        // A fresh table has no rows: the first positions make them.
        keys_.reset();
    }

    static std::vector<QuantReplayFillRow::Cell> cellsOf(const ReplayPositionRow &position,
                                                         const QuantWorkbenchPalette &palette)
    {
        std::vector<QuantReplayFillRow::Cell> cells;
        for (size_t i = 0; i < position.cells.size(); ++i) {
            QColor ink = palette.text;
            if (i == 6 && position.pnlSign != 0)
                ink = position.pnlSign < 0 ? palette.error : palette.positive;
            cells.push_back({i == 1 ? fullDesktopText(position.cells[i]) : position.cells[i], ink});
        }
        return cells;
    }

    BacktestReplayController &controller_;
    QVBoxLayout *column_ = nullptr;
    QStringList signature_;
    // While the table shows: its content, its column of rows, the text
    // shown without positions, and the rows by position key.
    QWidget *table_ = nullptr;
    QVBoxLayout *rowsColumn_ = nullptr;
    QLabel *empty_ = nullptr;
    // None until the table's first rows are made.
    std::optional<QStringList> keys_;
    std::vector<QuantReplayFillRow *> rows_;
    bool built_ = false;
};

// The fills so far, each revealed as it appears; a press seeks to it. Only
// the rows in view and a view's height on either side are widgets: a run
// of many thousand fills seeks and scrolls without building them all.
class ReplayTradeTable final : public QWidget {
public:
    static constexpr int kRowHeight = 28;

    explicit ReplayTradeTable(BacktestReplayController &controller)
        : controller_(controller), ticker_([this] { frame(); })
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        content_ = new QWidget;
        auto *rows = new QVBoxLayout(content_);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
        std::vector<QuantReplayFillRow::Cell> header;
        for (const char *title : kReplayTradeColumns)
            header.push_back({fullDesktopText(QString::fromUtf8(title)), palette.muted});
        rows->addWidget(new QuantReplayFillRow(header, weights(), 3, true, content_));
        body_ = new QWidget(content_);
        body_->setFixedHeight(0);
        rows->addWidget(body_);
        empty_ = replayCentredText(QStringLiteral("暂无成交记录"), content_, QStringLiteral("replay-fill-empty"));
        rows->addItem(new ReplayCentredTextPlace(empty_));
        rows->setStretch(2, 1);
        rows->addStretch(1);
        scroll_ = tableScroll(content_);
        scroll_->setObjectName(QStringLiteral("replay-trade-scroll"));
        column->addWidget(scroll_);
        connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeRows(); });
        scroll_->viewport()->installEventFilter(this);
        body_->installEventFilter(this);
    }

    // New fills grow in when motion is allowed.
    void refresh(bool motion)
    {
        const QString currency = replayTradeCurrency(controller_);
        const bool sameCurrency = currency == currency_;
        currency_ = currency;
        if (shown_.update(controller_) || !sameCurrency) {
            // Rows that still stand for the same fills stay; the rest go.
            for (auto it = rows_.begin(); it != rows_.end();) {
                const size_t index = it->first;
                if (sameCurrency && index < shown_.size()
                    && it->second->objectName() == QStringLiteral("replay-fill-") + shown_.ids()[qsizetype(index)]) {
                    ++it;
                    continue;
                }
                drop(it->second);
                it = rows_.erase(it);
            }
            body_->setFixedHeight(int(shown_.size()) * kRowHeight);
            empty_->setVisible(shown_.empty());
        }
        const bool animate = !MotionPreference::reduceMotion().value() && isVisible() && motion;
        if (reveal_.update({.fillIds = shown_.ids(), .visibleCount = controller_.visibleCount(),
                            .advanceCount = controller_.advanceCount(), .revision = controller_.revision()},
                           animate)) {
            startMs_ = Clock::current().nowMs();
            ticker_.start();
        }
        if (!reveal_.animating())
            ticker_.stop();
        placeRows();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && (watched == body_ || watched == scroll_->viewport()))
            placeRows();
        return QWidget::eventFilter(watched, event);
    }

    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        placeRows();
    }

private:
    static std::vector<int> weights() { return {kReplayTradeWeights.begin(), kReplayTradeWeights.end()}; }

    static void drop(QuantReplayFillRow *row)
    {
        row->hide();
        row->deleteLater();
    }

    // Makes the rows around the view, drops the others and places them.
    // Behind another tab the table makes none: the fills of a playing
    // replay come every few bars, and the rows wait until it shows.
    void placeRows()
    {
        // Fills replaced since the last refresh wait for the next.
        if (!isVisible() || shown_.stale(controller_))
            return;
        const int viewTop = scroll_->verticalScrollBar()->value() - body_->y();
        const int viewHeight = std::max(scroll_->viewport()->height(), kRowHeight);
        const int count = int(shown_.size());
        const int first = std::clamp((viewTop - viewHeight) / kRowHeight, 0, count);
        const int last = std::clamp((viewTop + 2 * viewHeight) / kRowHeight + 1, first, count);
        for (auto it = rows_.begin(); it != rows_.end();) {
            if (int(it->first) >= first && int(it->first) < last) {
                ++it;
                continue;
            }
            drop(it->second);
            it = rows_.erase(it);
        }
        const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
        BacktestReplayController *replay = &controller_;
        for (int i = first; i < last; ++i) {
            QuantReplayFillRow *&row = rows_[size_t(i)];
            if (!row) {
                const ReplayOrderFill &fill = shown_.at(controller_, size_t(i));
                const std::array<QString, 8> texts = replayTradeCells(fill, i + 1, currency_);
                std::vector<QuantReplayFillRow::Cell> cells;
                for (size_t c = 0; c < texts.size(); ++c)
                    cells.push_back({c == 2 ? fullDesktopText(texts[c]) : texts[c],
                                     c == 2 ? sideColor(fill.isBuy, palette) : palette.text});
                row = new QuantReplayFillRow(cells, weights(), 3, false, body_);
                row->setObjectName(QStringLiteral("replay-fill-") + fill.id);
                row->onPressed = [replay, fill] { replay->selectFill(fill); };
                row->show();
            }
            row->setGeometry(0, i * kRowHeight, body_->width(), kRowHeight);
        }
        paintReveal();
    }

    void frame()
    {
        if (!reveal_.tick(std::chrono::milliseconds(Clock::current().nowMs() - startMs_)))
            ticker_.stop();
        paintReveal();
    }

    void paintReveal()
    {
        if (shown_.stale(controller_))
            return;
        const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
        for (const auto &[index, row] : rows_) {
            const ReplayOrderFill &fill = shown_.at(controller_, index);
            row->setReveal(reveal_.progressOf(fill.id), sideColor(fill.isBuy, palette));
        }
    }

    BacktestReplayController &controller_;
    QWidget *content_ = nullptr;
    QWidget *body_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QLabel *empty_ = nullptr;
    QString currency_;
    ReplayShownFills shown_;
    // The row widgets made, by place among the shown fills.
    std::map<size_t, QuantReplayFillRow *> rows_;
    QuantReplayFillRevealState reveal_;
    FrameTicker ticker_;
    qint64 startMs_ = 0;
};

// The records panel: positions, trade records and strategy parameters.
class ReplayRecordsBody final : public ReplayPanelBody {
public:
    ReplayRecordsBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent) : ReplayPanelBody(inputs, parent)
    {
        auto *header = new QWidget;
        auto *row = new QHBoxLayout(header);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        BacktestReplayController *replay = &controller();
        int index = 0;
        for (const char *label : {"持仓", "交易记录", "策略参数"}) {
            auto *tab = new QPushButton(fullDesktopText(QString::fromUtf8(label)), header);
            tab->setObjectName(QStringLiteral("replay-records-tab-%1").arg(index));
            tab->setFlat(true);
            tab->setFont(quantWorkbenchFont(11));
            tab->setCursor(Qt::PointingHandCursor);
            connect(tab, &QPushButton::clicked, this, [replay, index] { replay->selectRecordsTab(index); });
            tabs_ << tab;
            row->addWidget(tab);
            ++index;
        }
        hint_ = replayTinyLabel(QStringLiteral("回测模拟持仓"), header);
        row->addWidget(hint_, 0, Qt::AlignVCenter);
        row->addStretch(1);
        stack_ = new QStackedWidget;
        positions_ = new ReplayPositionsTable(controller());
        trades_ = new ReplayTradeTable(controller());
        stack_->addWidget(positions_);
        stack_->addWidget(trades_);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new FullDesktopPanelContent({.title = title(), .body = stack_, .toolbar = header}, this));
    }

    void refresh() override
    {
        const int tab = std::clamp(controller().recordsTab(), 0, 2);
        const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
        for (int i = 0; i < tabs_.size(); ++i) {
            QColor faint = palette.accent;
            faint.setAlpha(31);
            const QString sheet = i == tab ? QStringLiteral("QPushButton { color: %1; background: %2; border: none;"
                                                              " border-radius: 5px; padding: 2px 8px; font-size: 11px; }")
                                                   .arg(palette.accent.name(), faint.name(QColor::HexArgb))
                                             : QStringLiteral("QPushButton { color: %1; background: transparent;"
                                                              " border: none; padding: 2px 8px; font-size: 11px; }")
                                                   .arg(palette.muted.name());
            // A new style sheet polishes the button again: only a change
            // of tab or scheme sets one.
            changeStyleSheet(*tabs_[i], sheet);
        }
        hint_->setVisible(tab == 0);
        if (tab == 2 && !parameters_) {
            parameters_ = makeReplayParametersBody(inputs(), stack_, false);
            stack_->addWidget(parameters_);
        }
        if (tab == 0) {
            positions_->refresh();
            stack_->setCurrentWidget(positions_);
        } else if (tab == 1) {
            stack_->setCurrentWidget(trades_);
        } else {
            parameters_->refresh();
            stack_->setCurrentWidget(parameters_);
        }
        // The trade table keeps its reveal going while another tab shows.
        trades_->refresh(motionAllowed());
    }

private:
    QList<QPushButton *> tabs_;
    QWidget *hint_ = nullptr;
    QStackedWidget *stack_ = nullptr;
    ReplayPositionsTable *positions_ = nullptr;
    ReplayTradeTable *trades_ = nullptr;
    ReplayPanelBody *parameters_ = nullptr;
};

// The events panel: the run log up to the replay's position.
class ReplayEventsBody final : public ReplayPanelBody {
public:
    ReplayEventsBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent) : ReplayPanelBody(inputs, parent)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        console_ = new QuantReplayConsole(consoleInputs(), this);
        column->addWidget(console_);
    }

    void refresh() override { console_->setInputs(consoleInputs()); }

private:
    QuantReplayConsole::Inputs consoleInputs()
    {
        BacktestReplayController *replay = &controller();
        const bool loaded = replay->cashResult() || replay->nativeRunId();
        QuantReplayConsole::Inputs made;
        if (loaded || replay->executing() || replay->executionFailure())
            made.logs = replay->visibleLogs();
        made.categories = replay->logCategories();
        made.onCategoryChanged = [replay](QuantReplayLogCategory category, bool shown) {
            replay->setLogCategory(category, shown);
        };
        made.onSelect = [replay](const QuantReplayLog &entry) { replay->selectLog(entry); };
        return made;
    }

    QuantReplayConsole *console_ = nullptr;
};

} // namespace

ReplayPanelBody *makeReplayRecordsBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent)
{
    return new ReplayRecordsBody(inputs, parent);
}

ReplayPanelBody *makeReplayEventsBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent)
{
    return new ReplayEventsBody(inputs, parent);
}

} // namespace tavrin

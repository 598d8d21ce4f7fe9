#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/quant_replay_fill_row.h"
#include "app/modules/home/views/full_desktop_backtest_replay/replay_chart_body.h"
#include "app/modules/home/views/full_desktop_backtest_replay/replay_panel_body.h"
#include "app/modules/home/views/full_desktop_backtest_replay/replay_view_parts.h"
#include "app/modules/home/widgets/quant_replay/quant_replay_console.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/clock/clock.h"
#include "app/utils/clock/frame_ticker.h"
#include "app/widgets/chart/view_models/motion_preference.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kTableMinimumWidth = 760;

QScrollArea *tableScroll(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    content->setMinimumWidth(kTableMinimumWidth);
    scroll->setWidget(content);
    return scroll;
}

QColor sideColor(bool buy, const QuantWorkbenchPalette &palette) { return buy ? palette.positive : palette.error; }

// The positions at the replay's position: a header and one row each.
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
        built_ = true;
        signature_ = signature;
        replayEmptyLayout(*column_);
        if (positions.waitingText) {
            column_->addWidget(replayCentredText(*positions.waitingText, this));
            return;
        }
        const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
        auto *content = new QWidget;
        auto *rows = new QVBoxLayout(content);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        const std::vector<int> weights{-150, -75, 1, 1, 1, 1, 1};
        std::vector<QuantReplayFillRow::Cell> header;
        for (const char *title : kReplayPositionColumns)
            header.push_back({fullDesktopText(QString::fromUtf8(title)), palette.muted});
        rows->addWidget(new QuantReplayFillRow(header, weights, 2, true, content));
        if (positions.rows.empty()) {
            rows->addWidget(replayCentredText(QStringLiteral("当前回放位置无持仓"), content,
                                              QStringLiteral("replay-position-empty")), 1);
        }
        for (const ReplayPositionRow &position : positions.rows) {
            std::vector<QuantReplayFillRow::Cell> cells;
            for (size_t i = 0; i < position.cells.size(); ++i) {
                QColor ink = palette.text;
                if (i == 6 && position.pnlSign != 0)
                    ink = position.pnlSign < 0 ? palette.error : palette.positive;
                cells.push_back({i == 1 ? fullDesktopText(position.cells[i]) : position.cells[i], ink});
            }
            auto *row = new QuantReplayFillRow(cells, weights, 2, false, content);
            row->setObjectName(QStringLiteral("replay-position-row") + position.key);
            rows->addWidget(row);
        }
        rows->addStretch(1);
        column_->addWidget(tableScroll(content));
    }

private:
    BacktestReplayController &controller_;
    QVBoxLayout *column_ = nullptr;
    QStringList signature_;
    bool built_ = false;
};

// The fills so far, each revealed as it appears; a press seeks to it.
class ReplayTradeTable final : public QWidget {
public:
    explicit ReplayTradeTable(BacktestReplayController &controller)
        : controller_(controller), ticker_([this] { frame(); })
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        content_ = new QWidget;
        rows_ = new QVBoxLayout(content_);
        rows_->setContentsMargins(0, 0, 0, 0);
        rows_->setSpacing(0);
        const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
        std::vector<QuantReplayFillRow::Cell> header;
        for (const char *title : kReplayTradeColumns)
            header.push_back({fullDesktopText(QString::fromUtf8(title)), palette.muted});
        rows_->addWidget(new QuantReplayFillRow(header, weights(), 3, true, content_));
        empty_ = replayCentredText(QStringLiteral("暂无成交记录"), content_, QStringLiteral("replay-fill-empty"));
        rows_->addWidget(empty_, 1);
        rows_->addStretch(1);
        column->addWidget(tableScroll(content_));
    }

    void refresh()
    {
        const std::vector<ReplayOrderFill> fills = controller_.visibleFills();
        const QString currency = replayTradeCurrency(controller_);
        // Rows that still stand for the same fills stay; the rest go.
        size_t keep = 0;
        while (keep < rows.size() && keep < fills.size() && rows[keep]->objectName() == QStringLiteral("replay-fill-") + fills[keep].id
               && currency == currency_)
            ++keep;
        for (size_t i = keep; i < rows.size(); ++i) {
            rows[i]->hide();
            rows[i]->deleteLater();
        }
        rows.resize(keep);
        currency_ = currency;
        const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
        BacktestReplayController *replay = &controller_;
        for (size_t i = keep; i < fills.size(); ++i) {
            const ReplayOrderFill &fill = fills[i];
            const std::array<QString, 8> texts = replayTradeCells(fill, int(i) + 1, currency);
            std::vector<QuantReplayFillRow::Cell> cells;
            for (size_t c = 0; c < texts.size(); ++c)
                cells.push_back({c == 2 ? fullDesktopText(texts[c]) : texts[c], c == 2 ? sideColor(fill.isBuy, palette) : palette.text});
            auto *row = new QuantReplayFillRow(cells, weights(), 3, false, content_);
            row->setObjectName(QStringLiteral("replay-fill-") + fill.id);
            row->onPressed = [replay, fill] { replay->selectFill(fill); };
            rows_->insertWidget(int(i) + 1, row);
            rows.push_back(row);
        }
        empty_->setVisible(fills.empty());
        QStringList ids;
        for (const ReplayOrderFill &fill : fills)
            ids << fill.id;
        const bool animate = !MotionPreference::reduceMotion().value() && isVisible();
        if (reveal_.update({.fillIds = ids, .visibleCount = controller_.visibleCount(),
                            .advanceCount = controller_.advanceCount(), .revision = controller_.revision()},
                           animate)) {
            startMs_ = Clock::current().nowMs();
            ticker_.start();
        }
        if (!reveal_.animating())
            ticker_.stop();
        paintReveal(fills);
    }

    std::vector<QuantReplayFillRow *> rows;

private:
    static std::vector<int> weights() { return {kReplayTradeWeights.begin(), kReplayTradeWeights.end()}; }

    void frame()
    {
        if (!reveal_.tick(std::chrono::milliseconds(Clock::current().nowMs() - startMs_)))
            ticker_.stop();
        paintReveal(controller_.visibleFills());
    }

    void paintReveal(const std::vector<ReplayOrderFill> &fills)
    {
        const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
        for (size_t i = 0; i < rows.size() && i < fills.size(); ++i)
            rows[i]->setReveal(reveal_.progressOf(fills[i].id), sideColor(fills[i].isBuy, palette));
    }

    BacktestReplayController &controller_;
    QWidget *content_ = nullptr;
    QVBoxLayout *rows_ = nullptr;
    QWidget *empty_ = nullptr;
    QString currency_;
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
            tabs_[i]->setStyleSheet(i == tab ? QStringLiteral("QPushButton { color: %1; background: %2; border: none;"
                                                              " border-radius: 5px; padding: 2px 8px; font-size: 11px; }")
                                                   .arg(palette.accent.name(), faint.name(QColor::HexArgb))
                                             : QStringLiteral("QPushButton { color: %1; background: transparent;"
                                                              " border: none; padding: 2px 8px; font-size: 11px; }")
                                                   .arg(palette.muted.name()));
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
        trades_->refresh();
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

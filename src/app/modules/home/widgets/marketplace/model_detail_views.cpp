// The tab views of the model detail page: performance, metrics, the annual
// table, the backtest configuration, the strategy and code views and the
// screenshot gallery. All sample content, scaled by the model's figures.
#include "app/modules/home/widgets/marketplace/quant_model_detail.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/marketplace/model_detail_blocks.h"
#include "app/modules/home/widgets/marketplace/model_detail_equity_chart.h"
#include "app/modules/home/widgets/marketplace/model_detail_sample.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/function_util/show_error_tip_toast.h"
#include "app/widgets/desktop_dialog/box_overlay.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/scheme_brightness.h"
#include "theme/marketplace_role_colors.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Wraps a view's content in a frameless scroll area, which takes ownership of it through
// setWidget. The returned area has no parent, so the caller must hand it on; most callers here
// pass it straight to card(). With sideways false the horizontal bar never shows, so such content
// has to wrap or shrink to the viewport's width.
QScrollArea *viewScroll(QWidget *content, bool sideways)
{
    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    // The content follows the viewport's size but does not go below its own minimum. That is what
    // makes sideways scrolling work: yearTable() sets a 570 px minimum, so a 400 px viewport
    // scrolls while an 800 px one stretches the table.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(sideways ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The child selector reaches through the viewport to the content widget, so all three layers
    // let the card's background show. codeLines() replaces this sheet with its own.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"));
    return scroll;
}

// Maps a sample row's tone to a theme colour. The switch has no default, so a compiler that checks
// enum switches can point at a tone added later; text leaves the switch and takes the final
// return.
QColor toneColour(ModelDetailSample::Row::Tone tone, const ModelDetailColours &colours)
{
    switch (tone) {
    case ModelDetailSample::Row::Tone::gain:
        return colours.green;
    case ModelDetailSample::Row::Tone::loss:
        return colours.red;
    case ModelDetailSample::Row::Tone::text:
        break;
    }
    return colours.text;
}

// The heat map of the third screenshot: 5 x 7 cells from red to green.
class ModelDetailHeatMap : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The colours are looked up on each paint rather than stored, so a repaint uses whatever
        // the lookup gives at that moment.
        const ModelDetailColours colours = ModelDetailColours::of(this);
        QPainter painter(this);
        // Kept as fractions so that the seven columns and five rows fill the widget exactly at
        // whatever size the layout gives it.
        const double cellWidth = width() / 7.0;
        const double cellHeight = height() / 5.0;
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 7; ++c) {
                // Runs through the cells in reading order from 0 to 1, as the last index is 7 * 4
                // + 6 = 34. The first cell is therefore pure red, the last pure green, and row 2,
                // column 3 gives 17 / 34 = 0.5, an even mix of both.
                const double t = (7 * r + c) / 34.0;
                QColor cell = QColor::fromRgbF(float(colours.red.redF() + (colours.green.redF() - colours.red.redF()) * t),
                                               float(colours.red.greenF() + (colours.green.greenF() - colours.red.greenF()) * t),
                                               float(colours.red.blueF() + (colours.green.blueF() - colours.red.blueF()) * t));
                // An alpha of 179 out of 255 is about 70 %, so the background tints the cells.
                cell.setAlpha(179);
                // Each cell is inset by 1 px on every side, which leaves a 2 px gap between
                // neighbours and 1 px at the widget's edge.
                painter.fillRect(QRectF(c * cellWidth + 1, r * cellHeight + 1, cellWidth - 2, cellHeight - 2), cell);
            }
        }
    }
};

} // namespace

// Stacks three rows of paired cards. Each height is given both to the card builders and to pair(),
// so the two numbers must be changed together. The cards are the same ones the methods below
// build, in their compact form where they have one.
QWidget *QuantModelDetail::overview()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(pair(performance(246), metrics(246), 246, 2, 1));
    auto *right = new QWidget;
    auto *rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->setSpacing(10);
    // The right column is sized to match the summary beside it: 98 for the workflow, 10 of spacing
    // and at least 130 for the table make 238. Changing one of these means changing the others.
    QWidget *flow = workflow(98);
    flow->setFixedHeight(98);
    rightColumn->addWidget(flow);
    // The only stretch in this column, so the table rather than the workflow takes up spare
    // height; yearTable() sets just a minimum height to allow it.
    rightColumn->addWidget(yearTable(130), 1);
    column->addWidget(pair(summary(238), right, 238, 3, 7));
    // Passing false asks for the small code view, with a button to the full source in place of the
    // copy button.
    column->addWidget(pair(codePreview(166, false), screenshots(166), 166, 5, 6));
    return box;
}

// Builds the equity curve card: a legend row on top and the chart in the remaining height. Only
// the strategy's figure and the curve depend on the model; the benchmark's figure is a fixed text.
QWidget *QuantModelDetail::performance(int height)
{
    const ModelDetailColours colours = ModelDetailColours::of(this);
    // The legend's total is ten times the model's return rate, so a rate of 24.6 reads as 246 with
    // one decimal.
    const double end = 10 * options_.model.returnRate;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(7);
    QWidget *legend = marketRow(body, 5);
    // The cast is unchecked and relies on marketRow() giving its widget a QHBoxLayout. It is
    // needed because stretches, spacings and stretch factors belong to the box layout and not to
    // QLayout. The leading stretch pushes the legend to the right.
    static_cast<QHBoxLayout *>(legend->layout())->addStretch(1);
    // Both tuples must deduce to the same type, here two strings and a colour, or the braced list
    // has no common element type and the loop does not compile.
    for (const auto &[name, value, colour] :
         {std::tuple{QStringLiteral("策略"), ModelDetailSample::signedPercent(end, 1), colours.blue},
          std::tuple{ModelDetailEquityChart::benchmarkLabel(), QStringLiteral("+92.4%"),
                     QColor::fromRgba(marketplaceRoleColors(schemeBrightness(this)).equityBenchmark)}}) {
        legend->layout()->addWidget(modelDetailLabel(QStringLiteral("●"), {.size = 8, .color = colour, .translate = false}, legend));
        legend->layout()->addWidget(modelDetailLabel(name, {.size = 9, .color = colours.muted, .maxLines = 1}, legend));
        static_cast<QHBoxLayout *>(legend->layout())->addSpacing(3);
        FinancialText *figure = modelDetailLabel(value, {.size = 10, .weight = 600, .color = colour, .maxLines = 1, .translate = false}, legend);
        // The object name is built from the untranslated label, so it stays the same whatever
        // language is displayed.
        figure->setObjectName(QStringLiteral("model-legend-") + name);
        legend->layout()->addWidget(figure);
        static_cast<QHBoxLayout *>(legend->layout())->addSpacing(10);
    }
    column->addWidget(legend);
    column->addWidget(new ModelDetailEquityChart(options_.model.returnRate, false, body), 1);
    QWidget *made = card(QStringLiteral("回测业绩（2018-01 — 2026-10）"), body, false, QStringLiteral("↗"),
                         modelDetailTag(QStringLiteral("示例业绩"), colours.muted));
    made->setFixedHeight(height);
    return made;
}

// Builds the key figures card with a source switch in its header. The chosen source lives in
// metricsSource_ and not in the widgets, so the choice is still there when rebuild() has the page
// built anew.
QWidget *QuantModelDetail::metrics(int height)
{
    const ModelDetailColours colours = ModelDetailColours::of(this);
    QWidget *toggles = marketRow(nullptr, 4);
    // These strings serve both as the button texts and as the values stored in metricsSource_. The
    // comparison further down must use the same spelling, or the figures are never shown.
    for (const QString &source : {QStringLiteral("回测"), QStringLiteral("模拟"), QStringLiteral("实盘")}) {
        // The callback captures source by value because the loop variable is only a reference into
        // a temporary list, which is gone by the time of a click.
        toggles->layout()->addWidget(modelDetailToggle(source, source == metricsSource_,
                                                       [this, source] {
                                                           metricsSource_ = source;
                                                           rebuild();
                                                       },
                                                       toggles));
    }
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("model-detail-metrics"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Figures exist only for the backtest source. The other two choices show a centred notice that
    // fills the card.
    if (metricsSource_ != u"回测") {
        FinancialText *none = modelDetailLabel(QStringLiteral("暂无该模型的真实运行数据"), {.size = 11, .color = colours.muted}, body);
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none, 1);
    } else {
        QColor rule = colours.line;
        // Makes the divider fainter than the theme's line colour. The alpha survives only because
        // the style sheet below uses the HexArgb name; the plain name() would drop it.
        rule.setAlphaF(0.65f);
        for (const ModelDetailSample::Row &metric :
             ModelDetailSample::keyMetrics(options_.model.returnRate, options_.model.maxDrawdown, options_.model.sharpe)) {
            QWidget *row = marketRow(body, 5);
            // The name is there for the #metricRow selector, which keeps the border on the row
            // itself. A rule without a selector would also apply to the labels inside.
            row->setObjectName(QStringLiteral("metricRow"));
            row->setAttribute(Qt::WA_StyledBackground);
            row->setStyleSheet(QStringLiteral("QWidget#metricRow { border-bottom: 1px solid %1; }").arg(rule.name(QColor::HexArgb)));
            row->layout()->setContentsMargins(0, 4, 0, 4);
            static_cast<QHBoxLayout *>(row->layout())->addWidget(modelDetailLabel(metric.label, {.size = 10, .maxLines = 1}, row), 1);
            FinancialText *value = modelDetailLabel(
                metric.value, {.size = 11, .weight = 600, .color = toneColour(metric.tone, colours), .maxLines = 1, .translate = false}, row);
            value->setObjectName(QStringLiteral("model-metric-") + metric.label);
            row->layout()->addWidget(value);
            // Equal stretch for each row spreads the figures evenly over the card's fixed height.
            column->addWidget(row, 1);
        }
    }
    QWidget *made = card(QStringLiteral("关键指标"), body, false, {}, toggles);
    made->setFixedHeight(height);
    return made;
}

// Builds the annual table as a grid of labels, with the header in row 0 and the data from row 1.
// The table may scroll sideways, and the card has a minimum height rather than a fixed one so that
// it can grow with its surroundings.
QWidget *QuantModelDetail::yearTable(int height)
{
    const ModelDetailColours colours = ModelDetailColours::of(this);
    auto *table = new QWidget;
    table->setObjectName(QStringLiteral("model-detail-years"));
    table->setMinimumWidth(570);
    auto *grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    // Without spacing the bottom borders of neighbouring cells meet and read as one unbroken rule
    // across the row.
    grid->setSpacing(0);
    QColor rule = colours.line;
    rule.setAlphaF(0.5f);
    // Adds one label to the grid. The lambda captures by reference, which holds because it is used
    // only while this method runs.
    const auto cell = [&](const QString &text, int row, int column, ModelDetailLabel look, bool header) {
        FinancialText *label = modelDetailLabel(text, look, table);
        label->setContentsMargins(6, 2, 6, 2);
        label->setAttribute(Qt::WA_StyledBackground);
        label->setStyleSheet(QStringLiteral("background: %1; border-bottom: 1px solid %2;")
                                 .arg(header ? colours.raised.name() : QStringLiteral("transparent"), rule.name(QColor::HexArgb)));
        grid->addWidget(label, row, column);
    };
    const QStringList heads = ModelDetailSample::annualHeader();
    for (int c = 0; c < heads.size(); ++c)
        cell(heads[c], 0, c, {.size = 8, .color = colours.muted, .maxLines = 1}, true);
    const QList<QStringList> rows = ModelDetailSample::annualRows(options_.model.returnRate);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            // Column 1 is green and column 2 red by position, whatever the sign of the value. A
            // change to the column order in the sample data has to be repeated here and in the
            // translate test, which lets only column 0 be translated.
            const bool coloured = c == 1 || c == 2;
            cell(rows[r][c], r + 1, c,
                 {.size = 9, .weight = coloured ? 600 : 400, .color = c == 1 ? colours.green : c == 2 ? colours.red : colours.text,
                  .maxLines = 1, .translate = c == 0},
                 false);
        }
        // Only data rows stretch. The header in row 0 keeps its natural height and the years share
        // the rest.
        grid->setRowStretch(r + 1, 1);
    }
    for (int c = 0; c < heads.size(); ++c)
        grid->setColumnStretch(c, 1);
    QWidget *made = card(QStringLiteral("年度业绩"), viewScroll(table, true), true);
    made->setMinimumHeight(height);
    return made;
}

// Lists the fixed settings of the sample backtest. The asset class is the one value taken from the
// model, and it goes through fullDesktopText() here before it enters the table.
QWidget *QuantModelDetail::backtestConfiguration()
{
    return card(QStringLiteral("回测配置"),
                modelDetailSettingsTable({{QStringLiteral("回测区间"), QStringLiteral("2018-01-01 → 2026-10-31")},
                                          {QStringLiteral("资产类别"), fullDesktopText(options_.model.asset)},
                                          {QStringLiteral("数据频率"), QStringLiteral("1D")},
                                          {QStringLiteral("初始资金"), QStringLiteral("$100,000")},
                                          {QStringLiteral("滑点"), QStringLiteral("0.05%")},
                                          {QStringLiteral("手续费"), QStringLiteral("0.10%")}}));
}

// Shows the model's own summary followed by a fixed description and four fixed points. The card's
// height is fixed, so the body sits in a scroll area and a long summary scrolls instead of being
// cut off.
QWidget *QuantModelDetail::summary(int height)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The model's text is shown as it stands, while the fixed paragraph below leaves translation
    // at its default.
    column->addWidget(modelDetailLabel(options_.model.summary, {.size = 12, .translate = false}, body));
    column->addSpacing(8);
    column->addWidget(modelDetailLabel(QStringLiteral("结合趋势强度、价格动量与成交量确认，通过动态仓位与内置风控管理策略风险。"), {.size = 11}, body));
    column->addSpacing(12);
    for (const char *point : {"多因子动量选股", "动态仓位管理（基于波动率）", "止损与回撤控制", "支持多资产（股票 / ETF）"})
        column->addWidget(modelDetailCheck(QString::fromUtf8(point), false, body));
    column->addStretch(1);
    QWidget *made = card(QStringLiteral("策略摘要"), viewScroll(body, false), false, QStringLiteral("▤"));
    made->setFixedHeight(height);
    return made;
}

// Builds the four-step diagram from two local classes: Steps draws the boxes and can set their
// width, and Frame scrolls it and calls fitTo() when it is resized.
QWidget *QuantModelDetail::workflow(int height)
{
    const ModelDetailColours colours = ModelDetailColours::of(this);
    // The steps take their width from the card's: a row that fills it from
    // 600 px, else fixed steps that scroll.
    class Steps : public QWidget {
    public:
        explicit Steps(const ModelDetailColours &colours) : colours_(colours)
        {
            auto *row = new QHBoxLayout(this);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(8);
            const struct {
                const char *name, *detail, *icon;
            } steps[] = {{"市场数据", "价格 / 成交量", "▥"}, {"因子计算", "动量 / 趋势", "◫"}, {"信号生成", "买入 / 卖出", "∿"}, {"仓位与风控", "仓位 / 止损", "⛨"}};
            for (int i = 0; i < 4; ++i) {
                // An arrow goes before each step but the first, which gives three arrows for four
                // boxes. Arrows are not put in boxes_, so fitTo() leaves their width alone.
                if (i > 0)
                    row->addWidget(modelDetailLabel(QStringLiteral("→"), {.size = 16, .color = colours.blue, .translate = false}, this));
                auto *box = new QWidget(this);
                box->setObjectName(QStringLiteral("workflowStep"));
                box->setAttribute(Qt::WA_StyledBackground);
                box->setStyleSheet(QStringLiteral("QWidget#workflowStep { background: %1; border: 1px solid %2; border-radius: 6px; }")
                                       .arg(colours.raised.name(), colours.line.name()));
                box->setFixedHeight(48);
                auto *inside = new QHBoxLayout(box);
                inside->setContentsMargins(7, 0, 7, 0);
                inside->setSpacing(7);
                inside->addWidget(modelDetailLabel(QString::fromUtf8(steps[i].icon), {.size = 20, .color = colours.blue, .translate = false}, box));
                auto *texts = new QWidget(box);
                auto *pile = new QVBoxLayout(texts);
                pile->setContentsMargins(0, 0, 0, 0);
                pile->setSpacing(1);
                pile->addWidget(modelDetailLabel(QString::fromUtf8(steps[i].name), {.size = 9, .weight = 600, .maxLines = 1}, texts));
                pile->addWidget(modelDetailLabel(QString::fromUtf8(steps[i].detail), {.size = 8, .color = colours.muted, .maxLines = 1}, texts));
                inside->addWidget(texts, 1);
                row->addWidget(box);
                boxes_ << box;
            }
        }

        // Gives all boxes the same width, computed from the visible width. It does not resize the
        // Steps widget itself; the caller has to do that afterwards.
        void fitTo(int width)
        {
            const int step = ModelDetailSample::workflowStepWidth(width);
            for (QWidget *box : boxes_)
                box->setFixedWidth(step);
        }

    private:
        ModelDetailColours colours_;
        QList<QWidget *> boxes_;
    };
    // Leaves widgetResizable at its default of false, unlike viewScroll(), so the steps keep the
    // size they are given and can be wider than the viewport.
    class Frame : public QScrollArea {
    public:
        explicit Frame(Steps *steps) : steps_(steps)
        {
            setWidget(steps);
            setFrameShape(QFrame::NoFrame);
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
            // Must come after setWidget(), which turns autoFillBackground on for the widget it
            // takes. In the other order the steps would paint an opaque patch over the card.
            widget()->setAutoFillBackground(false);
            viewport()->setAutoFillBackground(false);
        }

    protected:
        void resizeEvent(QResizeEvent *event) override
        {
            QScrollArea::resizeEvent(event);
            // Measures the viewport and not the frame, since the viewport is the width that can be
            // seen.
            steps_->fitTo(viewport()->width());
            // Since the scroll area does not resize its widget, the new box widths take effect in
            // the scroll range only once the steps adopt their new size hint.
            steps_->adjustSize();
        }

    private:
        // Owned by the scroll area since setWidget(); this is just a typed pointer for calling
        // fitTo().
        Steps *steps_;
    };
    auto *steps = new Steps(colours);
    // The third argument turns on below a height of 120, which is the case for the 98 px that
    // overview() asks for.
    QWidget *made = card(QStringLiteral("运作原理"), new Frame(steps), height < 120, QStringLiteral("⌥"));
    made->setMinimumHeight(height);
    return made;
}

// Shows the sample parameters as label and value pairs, dropping each row's tone, with a button in
// the header that copies them.
QWidget *QuantModelDetail::parameters()
{
    const ModelDetailColours colours = ModelDetailColours::of(this);
    QList<std::pair<QString, QString>> rows;
    for (const ModelDetailSample::Row &row : ModelDetailSample::parameters())
        rows << std::pair{row.label, row.value};
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(modelDetailSettingsTable(rows, body));
    column->addWidget(modelDetailLabel(QStringLiteral("参数为演示预设，不会修改或运行你的策略。"), {.size = 11, .color = colours.muted}, body));
    // The copied text comes from parametersCopied() and not from the rows on screen, so the two
    // have to be kept in step in the sample data.
    QPushButton *copyButton = modelDetailButton(QStringLiteral("复制参数"), [this] { copy(ModelDetailSample::parametersCopied()); }, true, true);
    copyButton->setObjectName(QStringLiteral("model-detail-copy-parameters"));
    return card(QStringLiteral("模型参数"), body, false, {}, copyButton);
}

// Lists the releases in the order they are written here, each as a block with a rule beneath it,
// and closes with a note that the content is sample data.
QWidget *QuantModelDetail::versions()
{
    const ModelDetailColours colours = ModelDetailColours::of(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Class template deduction turns the literals into const char pointers, so both tuples have
    // the same type although their texts differ in length. The notes are not ASCII and need
    // fromUtf8(), while version and date can use fromLatin1().
    for (const auto &[version, date, note] : {std::tuple{"v2.3.1", "2026-11-05", "优化动态仓位与波动率过滤参数。"},
                                              std::tuple{"v2.3.0", "2026-10-18", "更新多资产配置与回撤控制预设。"}}) {
        auto *block = new QWidget(body);
        block->setObjectName(QStringLiteral("versionBlock"));
        block->setAttribute(Qt::WA_StyledBackground);
        block->setStyleSheet(QStringLiteral("QWidget#versionBlock { border-bottom: 1px solid %1; }").arg(colours.line.name()));
        auto *pile = new QVBoxLayout(block);
        pile->setContentsMargins(0, 16, 0, 16);
        pile->setSpacing(8);
        pile->addWidget(modelDetailLabel(QString::fromLatin1(version) + QStringLiteral("  ·  ") + QString::fromLatin1(date),
                                         {.weight = 600, .color = colours.blue, .translate = false}, block));
        pile->addWidget(modelDetailLabel(QString::fromUtf8(note), {}, block));
        column->addWidget(block);
    }
    column->addSpacing(12);
    column->addWidget(modelDetailLabel(QStringLiteral("以下内容为模型市场演示数据。"), {.size = 11, .color = colours.muted}, body));
    return card(QStringLiteral("版本记录"), body);
}

// Builds the code card in two forms. With full set it has a copy button and larger text; otherwise
// it has a shortcut to the source tab. What fills the body is decided in order: the model's type
// first, then the chosen view.
QWidget *QuantModelDetail::codePreview(int height, bool full)
{
    const ModelDetailColours colours = ModelDetailColours::of(this);
    QWidget *trailing = marketRow(nullptr, 4);
    // Both toggles read and write visualView_, so the small card and the full one agree on the
    // view, and it is kept across rebuild().
    trailing->layout()->addWidget(modelDetailToggle(QStringLiteral("Python 代码"), !visualView_,
                                                    [this] {
                                                        visualView_ = false;
                                                        rebuild();
                                                    },
                                                    trailing));
    trailing->layout()->addWidget(modelDetailToggle(QStringLiteral("无代码可视化"), visualView_,
                                                    [this] {
                                                        visualView_ = true;
                                                        rebuild();
                                                    },
                                                    trailing));
    if (full) {
        auto *copyButton = new QPushButton(trailing);
        copyButton->setIcon(sharpBoxIcon(Icon::marketplaceCopy, colours.muted, 14));
        copyButton->setIconSize(QSize(14, 14));
        copyButton->setObjectName(QStringLiteral("model-detail-copy-code"));
        copyButton->setFixedSize(28, 24);
        copyButton->setFlat(true);
        copyButton->setCursor(Qt::PointingHandCursor);
        copyButton->setToolTip(fullDesktopText(QStringLiteral("复制示例代码")));
        copyButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 0;"
                                                 " min-height: 24px; max-height: 24px; }"));
        // Produces the text at the time of the click, from the same call that codeLines() splits
        // into lines, so what is copied matches what is shown.
        connect(copyButton, &QPushButton::clicked, this, [this] { copy(ModelDetailSample::exampleCode(options_.model.title)); });
        trailing->layout()->addWidget(copyButton);
    }
    QWidget *body = nullptr;
    // The type is tested before visualView_, so a model of this type shows the notice whichever
    // toggle is chosen.
    if (options_.model.type == u"信号模型") {
        FinancialText *note = modelDetailLabel(QStringLiteral("此模型仅提供交易信号，不包含源代码。"), {.color = colours.muted});
        note->setObjectName(QStringLiteral("model-detail-signal-only"));
        note->setAlignment(Qt::AlignCenter);
        body = note;
    } else if (visualView_) {
        body = visualRules();
    } else {
        body = codeLines(full);
        if (!full) {
            // "查看完整代码" lies over the code's top end corner.
            QPushButton *more = modelDetailButton(QStringLiteral("查看完整代码"), [this] { selectTab(QStringLiteral("模型源码")); }, true, true, body);
            more->setObjectName(QStringLiteral("model-detail-full-code"));
            // No layout manages the button, so it has to take its own size here. The corner
            // computation below depends on its width.
            more->adjustSize();
            class Corner : public QObject {
            public:
                // The filter is a child of the widget it watches, so it lives exactly as long as
                // that widget and needs no other owner.
                Corner(QWidget *host, QWidget *button) : QObject(host), button_(button) { host->installEventFilter(this); }
                bool eventFilter(QObject *watched, QEvent *event) override
                {
                    if (event->type() == QEvent::Resize) {
                        auto *host = static_cast<QWidget *>(watched);
                        // Sets the button 6 px from the top and right edges: in a host 500 px
                        // wide, a 90 px button goes to x = 500 - 90 - 6 = 404.
                        button_->move(host->width() - button_->width() - 6, 6);
                        button_->raise();
                    }
                    // Returning false lets the event continue to the scroll area, which needs it
                    // to lay out its own viewport.
                    return false;
                }

            private:
                QWidget *button_;
            };
            new Corner(body, more);
        }
    }
    QWidget *made = card(QStringLiteral("代码预览"), body, false, QStringLiteral("▤"), trailing);
    made->setFixedHeight(height);
    return made;
}

// Turns the sample code into a two-column grid, with one number label and one text label per line.
// Colour is chosen per line and not per word, so a line is a comment, a keyword line or plain as a
// whole.
QWidget *QuantModelDetail::codeLines(bool full)
{
    const ModelDetailColours colours = ModelDetailColours::of(this);
    auto *lines = new QWidget;
    lines->setObjectName(QStringLiteral("model-detail-code-lines"));
    auto *grid = new QGridLayout(lines);
    grid->setContentsMargins(0, 4, 0, 4);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    QFont mono(QStringLiteral("Menlo"));
    // The first installed family is used, which covers macOS with Menlo and Windows with Consolas.
    mono.setFamilies({QStringLiteral("Menlo"), QStringLiteral("Consolas"), QStringLiteral("monospace"), QStringLiteral("Roboto")});
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(full ? 11 : 8);
    // Splitting keeps empty lines, so blank lines in the code still get a number and the numbering
    // matches the copied text.
    const QStringList text = ModelDetailSample::exampleCode(options_.model.title).split(QLatin1Char('\n'));
    for (int n = 0; n < text.size(); ++n) {
        auto *number = new QLabel(QString::number(n + 1), lines);
        number->setFont(mono);
        number->setFixedWidth(30);
        number->setContentsMargins(7, 0, 7, 0);
        number->setStyleSheet(QStringLiteral("color: %1;").arg(colours.muted.name()));
        QColor tone = QColor::fromRgba(marketplaceRoleColors(schemeBrightness(this)).codePlain);
        switch (ModelDetailSample::codeTone(text[n])) {
        case ModelDetailSample::CodeTone::comment:
            tone = colours.muted;
            break;
        case ModelDetailSample::CodeTone::keyword:
            tone = QColor::fromRgba(marketplaceRoleColors(schemeBrightness(this)).codeKeyword);
            break;
        case ModelDetailSample::CodeTone::plain:
            break;
        }
        auto *line = new QLabel(text[n], lines);
        // Without this QLabel guesses the format, and code that happens to look like markup would
        // be rendered instead of shown.
        line->setTextFormat(Qt::PlainText);
        line->setFont(mono);
        // Needed because the scroll area below has its horizontal bar turned off.
        line->setWordWrap(true);
        line->setStyleSheet(QStringLiteral("color: %1;").arg(tone.name()));
        // Keeps the number beside the first visual line when a long code line wraps over several.
        grid->addWidget(number, n, 0, Qt::AlignTop);
        grid->addWidget(line, n, 1);
    }
    // An empty row after the last line takes the spare height, so short code stays packed at the
    // top instead of spreading out.
    grid->setRowStretch(int(text.size()), 1);
    grid->setColumnStretch(1, 1);
    QScrollArea *scroll = viewScroll(lines, false);
    // Replaces the transparent sheet from viewScroll(). The single argument fills both places,
    // giving the area and its content the same canvas colour.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: %1; border-radius: 5px; } QScrollArea > QWidget > QWidget { background: %1; }")
                              .arg(colours.canvas.name()));
    return scroll;
}

// The alternative to codeLines() in the code card: four fixed rules, each with an icon, in the
// order in which the strategy would apply them. They do not depend on the model.
QWidget *QuantModelDetail::visualRules()
{
    const ModelDetailColours colours = ModelDetailColours::of(this);
    auto *rules = new QWidget;
    rules->setObjectName(QStringLiteral("model-detail-visual-rules"));
    auto *column = new QVBoxLayout(rules);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    QColor fill = colours.blue;
    // The tints are the theme's blue at about 8 % for the fill (20 / 255) and 25 % for the border
    // (64 / 255). Both go into the sheet as HexArgb so that the alpha is kept.
    fill.setAlpha(20);
    QColor border = colours.blue;
    border.setAlpha(64);
    for (const auto &[text, icon] : {std::pair{"读取价格与成交量", "▥"}, std::pair{"计算动量与波动率因子", "ƒ"},
                                     std::pair{"满足信号条件后生成目标仓位", "∿"}, std::pair{"应用止损与仓位上限", "⛨"}}) {
        QWidget *row = marketRow(rules, 12);
        row->setObjectName(QStringLiteral("visualRule"));
        row->setAttribute(Qt::WA_StyledBackground);
        row->setStyleSheet(QStringLiteral("QWidget#visualRule { background: %1; border: 1px solid %2; border-radius: 5px; }")
                               .arg(fill.name(QColor::HexArgb), border.name(QColor::HexArgb)));
        row->layout()->setContentsMargins(12, 9, 12, 9);
        row->layout()->addWidget(modelDetailLabel(QString::fromUtf8(icon), {.size = 14, .color = colours.blue, .translate = false}, row));
        static_cast<QHBoxLayout *>(row->layout())->addWidget(modelDetailLabel(QString::fromUtf8(text), {.size = 10}, row), 1);
        column->addWidget(row);
    }
    column->addStretch(1);
    return viewScroll(rules, false);
}

// Builds the gallery: a strip of three tiles between two arrows, with three dots below.
// screenshot_ holds the selected index. Handlers change it and call rebuild(), and the highlight
// is then worked out afresh from that value rather than updated on existing widgets.
QWidget *QuantModelDetail::screenshots(int height)
{
    const ModelDetailColours colours = ModelDetailColours::of(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QWidget *strip = marketRow(body, 8);
    // The lambda takes colours by reference because it runs only within this method. The click
    // handler inside it outlives the method and so captures just this and next, by value.
    const auto arrow = [this, strip, &colours](bool next) {
        auto *button = new QPushButton(next ? QStringLiteral("›") : QStringLiteral("‹"), strip);
        button->setObjectName(next ? QStringLiteral("model-screenshot-next") : QStringLiteral("model-screenshot-previous"));
        button->setFixedSize(19, 26);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolTip(fullDesktopText(next ? QStringLiteral("下一张") : QStringLiteral("上一张")));
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; font-size: 19px; }").arg(colours.text.name()));
        connect(button, &QPushButton::clicked, this, [this, next] {
            screenshot_ = next ? ModelDetailSample::nextScreenshot(screenshot_) : ModelDetailSample::previousScreenshot(screenshot_);
            rebuild();
        });
        return button;
    };
    strip->layout()->addWidget(arrow(false));
    // The count of three is repeated for the dots below and in the titles of thumbnail(); a
    // further screenshot means changing all of them.
    for (int i = 0; i < 3; ++i) {
        auto *tile = new QPushButton(strip);
        tile->setObjectName(QStringLiteral("model-screenshot-") + QString::number(i));
        tile->setCursor(Qt::PointingHandCursor);
        tile->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: 1px solid %1; border-radius: 5px; }")
                                .arg(i == screenshot_ ? colours.blue.name() : colours.line.name()));
        auto *inside = new QVBoxLayout(tile);
        inside->setContentsMargins(5, 5, 5, 5);
        inside->addWidget(thumbnail(i, tile));
        // Lets clicks and hovering pass through the preview to the button. The search is
        // recursive, so it reaches labels and charts at any depth, but it must run after the
        // thumbnail has been added.
        for (QWidget *child : tile->findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A tile both selects its screenshot and opens the large view, whereas the arrows and dots
        // only select.
        connect(tile, &QPushButton::clicked, this, [this, i] {
            screenshot_ = i;
            rebuild();
            openScreenshot(i);
        });
        static_cast<QHBoxLayout *>(strip->layout())->addWidget(tile, 1);
    }
    strip->layout()->addWidget(arrow(true));
    column->addWidget(strip, 1);
    QWidget *dots = marketRow(body, 8);
    static_cast<QHBoxLayout *>(dots->layout())->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        auto *dot = new QPushButton(dots);
        dot->setObjectName(QStringLiteral("model-screenshot-dot-") + QString::number(i));
        dot->setFixedSize(6, 6);
        QColor idle = colours.muted;
        idle.setAlpha(128);
        // The size is repeated in the sheet so that a theme's button padding or minimum size
        // cannot enlarge the dot. A radius of 3 on a 6 px square makes it a circle.
        dot->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 3px; padding: 0;"
                                          " min-width: 6px; max-width: 6px; min-height: 6px; max-height: 6px; }")
                               .arg((i == screenshot_ ? colours.blue : idle).name(QColor::HexArgb)));
        connect(dot, &QPushButton::clicked, this, [this, i] {
            screenshot_ = i;
            rebuild();
        });
        dots->layout()->addWidget(dot);
    }
    static_cast<QHBoxLayout *>(dots->layout())->addStretch(1);
    column->addWidget(dots);
    QWidget *made = card(QStringLiteral("模型截图"), body, false, QStringLiteral("▣"));
    made->setFixedHeight(height);
    return made;
}

// Draws one preview from live widgets instead of an image. It serves both the gallery tiles and
// the large view. The index must be 0, 1 or 2, as it reads the titles array without a check.
QWidget *QuantModelDetail::thumbnail(int index, QWidget *parent)
{
    static const char *const titles[] = {"业绩表现", "模型参数", "参数优化"};
    const ModelDetailColours colours = ModelDetailColours::of(this);
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(modelDetailLabel(QString::fromUtf8(titles[index]), {.size = 7, .weight = 600, .maxLines = 1}, box));
    if (index == 0) {
        // The stretch gives the chart all the height below the title, so the same code fills a
        // small tile and the large view alike.
        column->addWidget(new ModelDetailEquityChart(options_.model.returnRate, true, box), 1);
    } else if (index == 1) {
        const QList<ModelDetailSample::Row> rows = ModelDetailSample::parameters();
        // Shows only the first four parameters, and relies on the sample list holding at least
        // that many.
        for (int i = 0; i < 4; ++i) {
            QWidget *row = marketRow(box, 4);
            static_cast<QHBoxLayout *>(row->layout())->addWidget(
                modelDetailLabel(rows[i].label, {.size = 6, .color = colours.muted, .maxLines = 1, .translate = false}, row), 1);
            FinancialText *value = modelDetailLabel(rows[i].value, {.size = 6, .color = colours.blue, .maxLines = 1, .translate = false}, row);
            value->setFixedWidth(40);
            value->setContentsMargins(3, 0, 3, 0);
            value->setStyleSheet(QStringLiteral("background: %1;").arg(colours.raised.name()));
            row->layout()->addWidget(value);
            column->addWidget(row, 1);
        }
    } else {
        column->addWidget(new ModelDetailHeatMap(box), 1);
    }
    return box;
}

// Shows the given screenshot in an overlay above the page. It builds a new thumbnail and leaves
// screenshot_ alone, so the caller has to set the selection beforehand.
void QuantModelDetail::openScreenshot(int index)
{
    const ModelDetailColours colours = ModelDetailColours::of(this);
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("model-screenshot-view"));
    view->setAttribute(Qt::WA_StyledBackground);
    view->setStyleSheet(QStringLiteral("QWidget#model-screenshot-view { background: %1; border-radius: 8px; }").arg(colours.panel.name()));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(12);
    QWidget *head = marketRow(view, 8);
    static_cast<QHBoxLayout *>(head->layout())->addWidget(modelDetailLabel(QStringLiteral("模型截图"), {.size = 16, .weight = 600}, head), 1);
    auto *close = new QPushButton(QStringLiteral("✕"), head);
    close->setObjectName(QStringLiteral("model-screenshot-close"));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(fullDesktopText(QStringLiteral("关闭")));
    close->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; font-size: 16px; }").arg(colours.text.name()));
    head->layout()->addWidget(close);
    column->addWidget(head);
    column->addWidget(thumbnail(index, view), 1);
    // The size callback ignores the space it is offered and asks for 740 x 400 each time. The
    // overlay is created before the connection because the close button needs it as its receiver.
    auto *overlay = new BoxOverlay(this, view, [](const QSize &) { return QSize(740, 400); }, {});
    connect(close, &QPushButton::clicked, overlay, &BoxOverlay::end);
    overlay->present();
}

// Shows a notice with a single button. The method returns without waiting for the dialog, so code
// after a call runs while the notice may still be open.
void QuantModelDetail::info(const QString &title, const QString &message)
{
    FinancialText *body = modelDetailLabel(message, {.size = 12});
    FullDesktopDialogOptions options;
    options.cancelLabel = std::nullopt;
    // There is nothing to check before closing, so confirming is accepted unconditionally.
    std::function<bool()> confirm = [] { return true; };
    QCoro::Task<std::optional<bool>> dialog = showFullDesktopDialog<bool>(this, title, body, QStringLiteral("关闭"), std::move(confirm), options);
    // Wraps the dialog in a task without a result, as nobody uses the answer. The dialog is passed
    // as a parameter and not captured: parameters are moved into the coroutine's frame, whereas
    // captures live in the lambda object, which is destroyed at the end of this statement while
    // the coroutine may still be waiting.
    startDetached([](QCoro::Task<std::optional<bool>> shown) -> QCoro::Task<void> { co_await std::move(shown); }(std::move(dialog)),
                  QStringLiteral("a model detail notice"));
}

// Shared by the copy buttons for the parameters and the code. It replaces the clipboard's content
// and confirms this for four seconds, using the error toast's function for a message that reports
// success.
void QuantModelDetail::copy(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    showErrorTipToast(fullDesktopText(QStringLiteral("已复制")), std::chrono::seconds(4));
}

} // namespace tavrin

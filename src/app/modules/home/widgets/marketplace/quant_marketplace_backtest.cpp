/*
 * Lays one backtest record out as label and value rows, an equity curve and two buttons styled as
 * text: one opens the fills in a dialog, the other unfolds the identifier rows. The constructor
 * builds the whole column once from the stored record. MarketBacktestRows turns the record into
 * words and numbers, while the code here settles order, sizes and object names. Fills become
 * labels when showFills runs, and marketBacktestDialogContent then bounds them by the window's
 * height before the dialog takes them.
 */
#include "app/modules/home/widgets/marketplace/quant_marketplace_backtest.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/marketplace/market_backtest_curve.h"
#include "app/modules/home/widgets/marketplace/market_backtest_rows.h"
#include "app/modules/home/widgets/marketplace/model_detail_blocks.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/wrapped_text_label.h"
#include "app/widgets/financial_text/financial_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QWidget *backtestRow(const MarketBacktestRows::Row &row, QWidget *parent)
{
    QWidget *line = marketRow(parent, 10);
    FinancialText *label = modelDetailLabel(row.label, {.size = 12, .color = ModelDetailColours::of(parent).muted}, line);
    // The fixed width makes the values of rows stacked above each other start at the same x.
    label->setFixedWidth(125);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The cast relies on marketRow laying its widget out with a QHBoxLayout; QLayout itself has no
    // addWidget with stretch and alignment.
    static_cast<QHBoxLayout *>(line->layout())->addWidget(label, 0, Qt::AlignTop);
    // A selectable label measures through a whole text document at each
    // question; the kept answers spare the layout pass those.
    auto *value = new WrappedTextLabel(row.value, line);
    // QLabel guesses the format by default, so a value that looks like markup would be rendered
    // instead of shown as written.
    value->setTextFormat(Qt::PlainText);
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setFont(quantWorkbenchFont(12));
    static_cast<QHBoxLayout *>(line->layout())->addWidget(value, 1);
    return line;
}

} // namespace

// The scroll area comes back without a parent, for the dialog to take, and owns the child from
// setWidget on.
QWidget *marketBacktestDialogContent(QWidget *context, QWidget *child)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("market-backtest-dialog-content"));
    scroll->setWidget(child);
    // The child follows the viewport's width, so long lines wrap; with the horizontal bar off,
    // anything wider would be out of reach.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // By the clamp given in the header, the fallback of 800 allows 580 px, a window of 1000 stops
    // at 620 and one of 300 still gets 100.
    const int window = context && context->window() ? context->window()->height() : 800;
    scroll->setMaximumHeight(MarketBacktestRows::dialogBodyHeight(window));
    // Needs the maximum set first. With a maximum of 580, a child of 90 px gives a minimum of 90,
    // and one of 3000 px gives 580, which fixes the height.
    scroll->setMinimumHeight(std::min(child->sizeHint().height(), scroll->maximumHeight()));
    return scroll;
}

// The record is moved into the member, so the body must read backtest_; the parameter is left
// moved from.
QuantMarketplaceBacktest::QuantMarketplaceBacktest(JsonObject backtest, QWidget *parent) : QWidget(parent), backtest_(std::move(backtest))
{
    setObjectName(QStringLiteral("market-backtest"));
    const ModelDetailColours colours = ModelDetailColours::of(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(modelDetailLabel(QStringLiteral("作者提交的历史回测；平台未独立复算，历史表现不代表未来收益。"), {.size = 11}, this));
    for (const MarketBacktestRows::Row &row : MarketBacktestRows::rows(backtest_))
        column->addWidget(backtestRow(row, this));
    column->addSpacing(8);
    column->addWidget(modelDetailLabel(QStringLiteral("权益曲线"), {.size = 11}, this));
    auto *curve = new MarketBacktestCurveView(this);
    curve->setObjectName(QStringLiteral("market-backtest-equity"));
    curve->setCurve(MarketBacktestCurve(MarketBacktestRows::equity(backtest_), colours.blue));
    curve->setFixedHeight(160);
    column->addWidget(curve);
    if (MarketBacktestRows::sampled(backtest_))
        column->addWidget(modelDetailLabel(QStringLiteral("权益曲线为等距采样，保留首尾；收益与回撤来自完整原始结果。"), {.size = 11}, this));
    column->addWidget(backtestRow({fullDesktopText(QStringLiteral("成交笔数")), MarketBacktestRows::fillTotal(backtest_)}, this));
    auto *fills = new QPushButton(fullDesktopText(QStringLiteral("查看成交记录")), this);
    fills->setObjectName(QStringLiteral("market-backtest-fills"));
    fills->setFlat(true);
    fills->setCursor(Qt::PointingHandCursor);
    // The colour goes into the sheet as text, read once from the palette at construction.
    fills->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; text-align: left; padding: 0;"
                                        " font-size: 12px; }")
                             .arg(colours.blue.name()));
    connect(fills, &QPushButton::clicked, this, [this] { showFills(); });
    column->addWidget(fills, 0, Qt::AlignLeft);

    // The identifiers, collapsed at first.
    auto *toggle = new QPushButton(QStringLiteral("▸ ") + fullDesktopText(QStringLiteral("回测记录标识")), this);
    toggle->setObjectName(QStringLiteral("market-backtest-identifiers"));
    toggle->setFlat(true);
    toggle->setCursor(Qt::PointingHandCursor);
    toggle->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; text-align: left; padding: 0;"
                                         " font-size: 12px; font-weight: 600; }")
                              .arg(colours.text.name()));
    // The rows are built even while folded, so the toggle has nothing to do but flip visibility.
    auto *identifiers = new QWidget(this);
    identifiers->setObjectName(QStringLiteral("market-backtest-identifier-rows"));
    auto *rows = new QVBoxLayout(identifiers);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    for (const MarketBacktestRows::Row &row : MarketBacktestRows::identifiers(backtest_))
        rows->addWidget(backtestRow(row, identifiers));
    // An explicit hide survives the parent's later show; without it the rows would appear together
    // with the page.
    identifiers->hide();
    connect(toggle, &QPushButton::clicked, this, [toggle, identifiers] {
        // isHidden tells the widget's own state, whereas isVisible is also false while a parent is
        // hidden. The first press finds it true, shows the rows, and the arrow read afterwards
        // becomes ▾.
        identifiers->setVisible(identifiers->isHidden());
        toggle->setText((!identifiers->isHidden() ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) + fullDesktopText(QStringLiteral("回测记录标识")));
    });
    column->addWidget(toggle, 0, Qt::AlignLeft);
    column->addWidget(identifiers);
}

// Builds a fresh body from the record at each call, so nothing is kept between two openings.
void QuantMarketplaceBacktest::showFills()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("market-backtest-fill-lines"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    const QStringList lines = MarketBacktestRows::fillLines(backtest_);
    if (lines.isEmpty())
        column->addWidget(modelDetailLabel(QStringLiteral("无成交记录"), {.size = 11}, body));
    for (const QString &line : lines)
        column->addWidget(modelDetailLabel(line, {.size = 11}, body));
    if (MarketBacktestRows::fillsCut(backtest_))
        column->addWidget(modelDetailLabel(QStringLiteral("仅展示前 200 笔成交，成交总数与成绩仍使用完整回测。"), {.size = 11}, body));
    FullDesktopDialogOptions options;
    options.cancelLabel = std::nullopt;
    options.maxWidth = 780;
    // The dialog needs a typed answer; this one carries no meaning and is dropped below.
    std::function<bool()> confirm = [] { return true; };
    QCoro::Task<std::optional<bool>> dialog = showFullDesktopDialog<bool>(this, QStringLiteral("回测成交记录"), marketBacktestDialogContent(this, body),
                                                                          QStringLiteral("关闭"), std::move(confirm), options);
    // The task is passed as a parameter, not captured: parameters move into the coroutine's frame,
    // while captures would die with the temporary lambda at the first suspension.
    startDetached([](QCoro::Task<std::optional<bool>> shown) -> QCoro::Task<void> { co_await std::move(shown); }(std::move(dialog)),
                  QStringLiteral("a backtest's fills"));
}

} // namespace tavrin

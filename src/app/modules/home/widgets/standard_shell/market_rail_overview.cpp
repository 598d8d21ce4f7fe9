/*
 * Shows the market status and the side rails in a modal dialog that a coroutine can wait for.
 * present() creates the dialog, opens it without blocking and resumes when it finishes; the dialog
 * then deletes itself. The rails come from a builder function, so this class lays them out without
 * knowing their types. The background follows the design colours and is set again when the style
 * changes.
 */
#include "app/modules/home/widgets/standard_shell/market_rail_overview.h"

#include "app/modules/home/widgets/standard_shell/shell_scroll.h"
#include "app/widgets/desktop_kit/desktop_design.h"

#include <QCoroSignal>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

MarketRailOverview::MarketRailOverview(const MarketStatusValues &status,
                                       const std::function<QList<QWidget *>(QWidget *)> &rails, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("marketRailOverview"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    const QScreen *screen = parent && parent->screen() ? parent->screen() : nullptr;
    const int screenHeight = screen ? screen->availableGeometry().height() : 800;
    // The height is rounded to whole pixels: 1000 available gives 780, and the 800 used when no
    // screen is known gives 624.
    setFixedSize(360, qRound(screenHeight * 0.78));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = shellVerticalScroll(this);
    auto *content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(10, 12, 10, 12);
    column->setSpacing(4);
    status_ = new MarketStatusCard(status, content);
    column->addWidget(status_);
    // The builder receives the scrolled content as parent, so rails created under it are destroyed
    // with the dialog.
    for (QWidget *rail : rails(content))
        column->addWidget(rail);
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    restyle();
}

QCoro::Task<void> MarketRailOverview::present(const MarketStatusValues &status,
                                           std::function<QList<QWidget *>(QWidget *)> rails, QWidget *context)
{
    // The dialog deletes itself on closing, so a guarded pointer is used, which turns null instead
    // of dangling. The status and the builder are used up in the constructor, before the first
    // suspension, so the status reference is not needed while waiting.
    QPointer<MarketRailOverview> dialog = new MarketRailOverview(status, rails, context ? context->window() : nullptr);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
}

void MarketRailOverview::restyle()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, DesktopDesign::panel(this));
    setPalette(colours);
    setAutoFillBackground(true);
}

void MarketRailOverview::changeEvent(QEvent *event)
{
    // Setting the palette in restyle() raises a palette change, not a style change, so this does
    // not call itself again.
    if (event->type() == QEvent::StyleChange)
        restyle();
    QDialog::changeEvent(event);
}

} // namespace tavrin

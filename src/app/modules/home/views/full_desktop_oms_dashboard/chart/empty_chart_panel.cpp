/*
 * Builds the placeholder of the chart area: a small symbol and a hint line stacked in one column
 * and wrapped in a titled panel. The constructor does all the work, and no state is kept
 * afterwards. The symbol reads its colour from the palette on each paint, and the label is handed
 * a palette function instead of a colour, so neither is tied to the theme in force at
 * construction.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/chart/empty_chart_panel.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chart/full_desktop_instrument_icon.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

class ChartSymbol : public QWidget {
public:
    explicit ChartSymbol(QWidget *parent) : QWidget(parent) { setFixedSize(34, 34); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintBoxIcon(painter, QRectF(rect()), Icon::chartSymbol, TradeDeskPalette::muted(this));
    }
};

} // namespace

EmptyChartPanel::EmptyChartPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("emptyChartPanel"));
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    // This stretch and the equal one after the hint share the spare height, which keeps the symbol
    // and hint vertically centred.
    column->addStretch(1);
    column->addWidget(new ChartSymbol(body), 0, Qt::AlignHCenter);
    auto *hint = new ChromeLabel(QStringLiteral("请从市场列表选择证券"), 12, &TradeDeskPalette::muted, body);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    column->addStretch(1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new TerminalPanel(body, QStringLiteral("K线")));
}

} // namespace tavrin

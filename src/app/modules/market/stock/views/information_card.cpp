/*
 * Draws two calendar summary panels, or one shimmering block while the data loads, from a single
 * Input given at construction. The constructor builds the whole widget tree once; there is no
 * setter, so new counts or flags need a new card. Later only the placement changes: each resize
 * goes through arrange(), which moves the two finished panels between one row and two without
 * rebuilding them. Both panels come from the same helper and differ in their texts, count, flags,
 * accent and tap action.
 */
#include "app/modules/market/stock/views/information_card.h"

#include "app/modules/market/stock/view_models/stock_workspace_rules.h"
#include "app/modules/market/stock/views/stock_panel.h"
#include "app/modules/market/stock/views/stock_title_widget.h"
#include "app/utils/clock/clock.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/network_image/round_network_image.h"
#include "app/widgets/shimmer/shimmer_box.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "theme/market_role_colors.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QUrl>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr QRgb economicAccent = kMarketRoleColors.economicAccent;
constexpr QRgb financialAccent = kMarketRoleColors.financialAccent;

// One flag: a network image for an http(s) address, else its own text.
QWidget *flagChip(const QString &flag, const QColor &accent, QWidget *parent)
{
    auto *chip = new QLabel(parent);
    chip->setObjectName(QStringLiteral("calendarFlag"));
    chip->setFixedSize(34, 26);
    chip->setAlignment(Qt::AlignCenter);
    QFont small = chip->font();
    small.setPixelSize(9);
    small.setWeight(QFont::Bold);
    chip->setFont(small);
    // The radius is half the chip's height of 26, which rounds both ends fully. QColor::name()
    // yields #rrggbb, so any alpha in the accent does not reach the border.
    chip->setStyleSheet(QStringLiteral("QLabel{border:1px solid %1;border-radius:13px;}").arg(accent.name()));
    if (flag.startsWith(QLatin1String("http"))) {
        // Until (and unless) the image comes, the flag's file name (a
        // country code) stands in.
        chip->setTextFormat(Qt::PlainText);
        // The file name, without path or query, is cut at its first dot and then to three letters:
        // us.png gives US, europe.png gives EUR.
        chip->setText(QUrl(flag).fileName().section(u'.', 0, 0).left(3).toUpper());
        auto *image = new RoundNetworkImage(10, NetworkImageLoader::shared(), chip);
        image->setGeometry(7, 3, 20, 20);
        RoundNetworkImage::Look look;
        look.fill = Qt::transparent;
        image->setLook(look);
        image->setAddress(flag);
    } else {
        chip->setTextFormat(Qt::PlainText);
        chip->setText(flag);
    }
    return chip;
}

// One calendar's panel: its title a translation key, its subtitle a desktop
// source text.
QWidget *summaryPanel(const QString &titleKey, const QString &subtitle, int count, const QStringList &flags,
                      const QColor &accent, bool compact, std::function<void()> onTap, QWidget *parent)
{
    auto *panel = new StockPanel(parent);
    panel->setObjectName(QStringLiteral("calendarSummaryPanel"));
    panel->setTint(accent, 0.08);
    panel->setOnTap(std::move(onTap));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);
    auto *header = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    QLabel *heading = StockPanel::keyText(titleKey, 14, 700, panel);
    texts->addWidget(heading);
    QLabel *caption = StockPanel::desktopText(subtitle, 11, 400, panel);
    caption->setWordWrap(!compact);
    StockPanel::tone(caption, ColorSchemeExtension::onSurfaceVariantColor(panel));
    texts->addWidget(caption);
    header->addLayout(texts, 1);
    QLabel *arrow = StockPanel::text(QStringLiteral("↗"), 16, 700, panel);
    StockPanel::tone(arrow, accent);
    header->addWidget(arrow, 0, Qt::AlignTop);
    column->addLayout(header);
    auto *countLine = new QHBoxLayout;
    QLabel *number = StockPanel::text(QString::number(count), 26, 800, panel);
    number->setObjectName(QStringLiteral("calendarCount"));
    countLine->addWidget(number);
    // Read once while the panel is built, so the date stays as it is until a new card is made. In
    // an English locale 5 March reads Mar 5.
    const QDateTime now = Clock::current().now().toLocalTime();
    QLabel *date = StockPanel::text(QLocale().toString(now.date(), QStringLiteral("MMM d")), 11, 600, panel);
    StockPanel::tone(date, accent);
    countLine->addWidget(date);
    countLine->addStretch();
    column->addLayout(countLine);
    auto *covered = new FinancialText(QStringLiteral("覆盖市场"), {}, panel);
    column->addWidget(covered);
    auto *flagsLine = new QHBoxLayout;
    flagsLine->setSpacing(6);
    if (flags.isEmpty()) {
        flagsLine->addWidget(new FinancialText(QStringLiteral("暂无地区动态"), {}, panel));
    } else {
        const CalendarFlags shown = CalendarFlags::of(flags, compact);
        for (const QString &flag : shown.shown)
            flagsLine->addWidget(flagChip(flag, accent, panel));
        if (shown.more > 0) {
            QLabel *more = StockPanel::text(QStringLiteral("+%1").arg(shown.more), 11, 700, panel);
            more->setObjectName(QStringLiteral("calendarMoreFlags"));
            StockPanel::tone(more, accent);
            flagsLine->addWidget(more);
        }
    }
    flagsLine->addStretch();
    column->addLayout(flagsLine);
    return panel;
}

} // namespace

InformationCard::InformationCard(Input input, QWidget *parent) : QWidget(parent), input_(std::move(input))
{
    setObjectName(QStringLiteral("informationCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Has no parent yet: the title widget or the outer layout adopts it at the end of the
    // constructor.
    auto *body = new QWidget;
    // While loading, grid_ and both panel pointers stay null, and arrange() relies on grid_ to
    // tell this state.
    if (input_.isLoading) {
        auto *placeholder = new ShimmerBox({.radius = 16}, body);
        placeholder->setObjectName(QStringLiteral("informationCardLoading"));
        placeholder->setFixedHeight(150);
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(placeholder);
    } else {
        grid_ = new QGridLayout(body);
        grid_->setContentsMargins(0, 0, 0, 0);
        grid_->setSpacing(12);
        economic_ = summaryPanel(QStringLiteral("economicCalendars"), QStringLiteral("宏观数据与政策动态"),
                                 input_.economicCount, input_.economicIcons, QColor::fromRgba(economicAccent),
                                 input_.compact, input_.onEconomicTap, body);
        financial_ = summaryPanel(QStringLiteral("financialCalendars"), QStringLiteral("公司盈利、营收与业绩表现"), input_.financialCount,
                                  input_.financialIcons, QColor::fromRgba(financialAccent), input_.compact,
                                  input_.onFinancialTap, body);
        arrange();
    }
    if (input_.showTitle)
        outer->addWidget(new StockTitleWidget(QStringLiteral("calendars"), body, this));
    else
        outer->addWidget(body);
}

void InformationCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void InformationCard::arrange()
{
    if (!grid_)
        return;
    // 720 itself counts as wide: 720 gives one row, 719 gives two. The width is the card's own,
    // not the window's.
    const bool side = !input_.compact && width() >= 720;
    // Resizes arrive often, so an unchanged placement ends here. The count matters on the first
    // call: sideBySide_ starts false, and a narrow card would otherwise match it and leave the
    // grid empty.
    if (side == sideBySide_ && grid_->count() == 2)
        return;
    sideBySide_ = side;
    // Taking a widget out of the layout neither deletes nor reparents it, so the same panels go
    // back in at their new cells.
    grid_->removeWidget(economic_);
    grid_->removeWidget(financial_);
    grid_->addWidget(economic_, 0, 0);
    grid_->addWidget(financial_, side ? 0 : 1, side ? 1 : 0);
    grid_->setColumnStretch(0, 1);
    // Stacked, the second column is empty and must lose its stretch, or it would go on taking half
    // the width.
    grid_->setColumnStretch(1, side ? 1 : 0);
}

} // namespace tavrin

#include "app/modules/market/stock/industry_detail/views/industry_detail_page.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/market/list/views/market_list_without_page_widget.h"
#include "app/modules/market/stock/industry_detail/controllers/industry_detail_logic.h"
#include "app/modules/market/stock/views/stock_panel.h"
#include "app/modules/market/view_models/real_time_price_texts.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/format/amount_format.h"
#include "app/utils/format/key_text.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/network_image/round_network_image.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QColor rowColour(const Decimal &tcp)
{
    return QColor::fromRgba(tcp < Decimal() ? RealTimePriceTexts::fallColor : RealTimePriceTexts::riseColor);
}

QWidget *avatar(const StockItemByIndustry &row, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setFixedSize(36, 36);
    auto *initial = StockPanel::text(row.ticker.isEmpty() ? QStringLiteral("--") : row.ticker.left(1), 14, 800, box);
    initial->setGeometry(0, 0, 36, 36);
    initial->setAlignment(Qt::AlignCenter);
    if (!row.logo.isEmpty()) {
        auto *image = new RoundNetworkImage(18, NetworkImageLoader::shared(), box);
        image->setGeometry(0, 0, 36, 36);
        RoundNetworkImage::Look look;
        look.fill = Qt::transparent;
        image->setLook(look);
        image->setAddress(row.logo);
    }
    return box;
}

QWidget *badge(const QString &label, const QString &value, QWidget *parent)
{
    auto *panel = new StockPanel(parent);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(0);
    QLabel *title = StockPanel::text(label, 11, 600, panel);
    StockPanel::tone(title, ColorSchemeExtension::onSurfaceVariantColor(parent));
    column->addWidget(title);
    QLabel *number = StockPanel::text(value, 16, 800, panel);
    number->setObjectName(QStringLiteral("industryFigure-") + label.trimmed());
    column->addWidget(number);
    return panel;
}

} // namespace

IndustryItemLoadWidget::IndustryItemLoadWidget(int itemCount, bool desktop, QWidget *parent)
    : QWidget(parent), itemCount_(itemCount), desktop_(desktop)
{
    setObjectName(QStringLiteral("industryItemLoad"));
    setMinimumHeight(itemCount_ * (desktop_ ? 64 : 58));
}

void IndustryItemLoadWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor grey = ColorSchemeExtension::surfaceVariantColor(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(grey);
    const int step = desktop_ ? 64 : 58;
    for (int i = 0; i < itemCount_; ++i) {
        const int top = i * step + 8;
        painter.drawEllipse(QRectF(12, top, 36, 36));
        painter.drawRoundedRect(QRectF(58, top + 4, 120, 10), 5, 5);
        painter.drawRoundedRect(QRectF(58, top + 22, 80, 8), 4, 4);
        painter.drawRoundedRect(QRectF(width() - 92, top + 10, 80, 14), 7, 7);
    }
}

IndustryDetailPage::IndustryDetailPage(std::shared_ptr<IndustryDetailLogic> logic, QString industryName,
                                       QWidget *parent)
    : QWidget(parent), logic_(std::move(logic)), industryName_(std::move(industryName))
{
    setObjectName(QStringLiteral("industryDetailPage"));
    outer_ = new QVBoxLayout(this);
    outer_->setContentsMargins(16, 12, 16, 12);
    outer_->setSpacing(12);
    header_ = new QWidget(this);
    outer_->addWidget(header_);
    watches_.push_back(logic_->stocksChanged().subscribe([this](quint64) { rebuild(); }));
    watches_.push_back(logic_->loading().subscribe([this](bool) { rebuild(); }));
    watches_.push_back(logic_->noMore().subscribe([this](bool) { rebuild(); }));
    rebuild();
}

IndustryDetailPage::~IndustryDetailPage() = default;

void IndustryDetailPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QWidget *frame = window();
    const bool desktop = DesktopLayoutContext::isDesktopFrame(frame ? frame->width() : width());
    if (desktop != desktop_) {
        desktop_ = desktop;
        rebuild();
    }
}

QWidget *IndustryDetailPage::stockTile(int index, bool desktop, QWidget *parent) const
{
    const StockItemByIndustry row = logic_->stocks().at(index);
    const QColor colour = rowColour(row.tcp);
    auto *tile = new StockPanel(parent);
    tile->setObjectName(QStringLiteral("industryStockRow"));
    tile->setRadius(14);
    tile->setOnTap([row] {
        MarketListWithoutPageWidget::openDetail(IndustryDetailLogic::detailItemOf(row), MarketType::stock);
    });
    auto *line = new QHBoxLayout(tile);
    line->setContentsMargins(12, desktop ? 10 : 8, 12, desktop ? 10 : 8);
    line->setSpacing(10);
    line->addWidget(avatar(row, tile));
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(StockPanel::text(row.ticker, 14, 700, tile));
    QLabel *name = StockPanel::text(row.name, 11, 400, tile);
    StockPanel::tone(name, ColorSchemeExtension::onSurfaceVariantColor(parent));
    names->addWidget(name);
    line->addLayout(names, 1);
    auto *figures = new QVBoxLayout;
    figures->setSpacing(2);
    QLabel *price = StockPanel::text(noneValue(row.price), 14, 700, tile);
    price->setAlignment(Qt::AlignRight);
    figures->addWidget(price);
    QLabel *percent = StockPanel::text(IndustryDetailLogic::percentText(row.tcp), 11, 700, tile);
    percent->setAlignment(Qt::AlignCenter);
    percent->setStyleSheet(QStringLiteral("QLabel{color:white;background:%1;border-radius:8px;padding:1px 8px;}")
                               .arg(colour.name()));
    figures->addWidget(percent, 0, Qt::AlignRight);
    line->addLayout(figures);
    QLabel *change = StockPanel::text(IndustryDetailLogic::changeText(row.tc), 12, 600, tile);
    change->setMinimumWidth(64);
    change->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StockPanel::tone(change, colour);
    line->addWidget(change);
    if (desktop) {
        QLabel *arrow = StockPanel::text(QStringLiteral("↗"), 13, 700, tile);
        StockPanel::tone(arrow, colour);
        line->addWidget(arrow);
    }
    return tile;
}

QWidget *IndustryDetailPage::overview(QWidget *parent) const
{
    auto *panel = new StockPanel(parent);
    panel->setObjectName(QStringLiteral("industryOverview"));
    panel->setFixedWidth(320);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    if (logic_->stocks().isEmpty()) {
        for (const int height : {18, 84, 84, 40}) {
            auto *box = new StockPanel(panel);
            box->setFixedHeight(height);
            column->addWidget(box);
        }
        column->addStretch();
        return panel;
    }
    column->addWidget(new FinancialText(QStringLiteral("板块概览"), {}, panel));
    column->addWidget(new FinancialText(QStringLiteral("查看板块领涨股与领跌股"), {}, panel));
    const auto performer = [&](const QString &label, const std::optional<StockItemByIndustry> &row, QRgb colour) {
        if (!row)
            return;
        auto *card = new StockPanel(panel);
        card->setTint(QColor::fromRgba(colour), 0.08);
        auto *lines = new QVBoxLayout(card);
        lines->setContentsMargins(12, 10, 12, 10);
        lines->addWidget(StockPanel::text(fullDesktopText(label), 11, 600, card));
        lines->addWidget(StockPanel::text(row->ticker, 14, 800, card));
        lines->addWidget(StockPanel::text(row->name, 11, 400, card));
        QLabel *percent = StockPanel::text(IndustryDetailLogic::percentText(row->tcp), 20, 900, card);
        StockPanel::tone(percent, QColor::fromRgba(colour));
        lines->addWidget(percent);
        column->addWidget(card);
    };
    performer(QStringLiteral("领涨股"), logic_->bestPerformer(), RealTimePriceTexts::riseColor);
    performer(QStringLiteral("领跌股"), logic_->worstPerformer(), RealTimePriceTexts::fallColor);
    const int advancers = logic_->positiveCount();
    const int decliners = int(logic_->stocks().size()) - advancers;
    auto *chips = new QHBoxLayout;
    QLabel *gainers = StockPanel::text(QStringLiteral("Gainers %1").arg(advancers), 12, 700, panel);
    StockPanel::tone(gainers, QColor::fromRgba(RealTimePriceTexts::riseColor));
    QLabel *losers = StockPanel::text(QStringLiteral("Decliners %1").arg(decliners), 12, 700, panel);
    StockPanel::tone(losers, QColor::fromRgba(RealTimePriceTexts::fallColor));
    chips->addWidget(gainers);
    chips->addWidget(losers);
    chips->addStretch();
    column->addLayout(chips);
    column->addStretch();
    return panel;
}

void IndustryDetailPage::rebuild()
{
    const int keep = scroll_ ? scroll_->verticalScrollBar()->value() : 0;
    // The header: the name and the counts (with a back button in a desktop window).
    // The old views may be the ones whose signal led here: they go later.
    header_->hide();
    header_->deleteLater();
    header_ = new QWidget(this);
    auto *head = new QHBoxLayout(header_);
    head->setContentsMargins(0, 0, 0, 0);
    if (desktop_) {
        auto *back = new QPushButton(QStringLiteral("←"), header_);
        back->setObjectName(QStringLiteral("industryBack"));
        back->setFlat(true);
        connect(back, &QPushButton::clicked, this, [] {
            if (const auto navigation = DependencyContainer::instance().tryFind<AppNavigation>())
                navigation->back();
        });
        head->addWidget(back);
    }
    auto *titles = new QVBoxLayout;
    QLabel *title = StockPanel::text(industryName_, desktop_ ? 22 : 18, 800, header_);
    title->setObjectName(QStringLiteral("industryTitle"));
    if (!desktop_)
        title->setAlignment(Qt::AlignCenter);
    titles->addWidget(title);
    titles->addWidget(new FinancialText(desktop_ ? QStringLiteral("跟踪板块涨跌并查看个股详情")
                                                 : QStringLiteral("跟踪板块强势股并查看个股详情"),
                                        {}, header_));
    head->addLayout(titles, 1);
    const int count = int(logic_->stocks().size());
    const int advancers = logic_->positiveCount();
    head->addWidget(badge(QStringLiteral("Constituents"), QString::number(count), header_));
    head->addWidget(badge(QStringLiteral("Advancers"),
                          desktop_ ? QStringLiteral("%1/%2").arg(advancers).arg(count) : QString::number(advancers),
                          header_));
    outer_->insertWidget(0, header_);

    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    scroll_ = nullptr;
    body_ = new QWidget(this);
    auto *row = new QHBoxLayout(body_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    outer_->addWidget(body_, 1);
    if (logic_->stocks().isEmpty() && !logic_->loading()()) {
        QLabel *none = StockPanel::text(keyText(QStringLiteral("notData")), 14, 500, body_);
        none->setObjectName(QStringLiteral("industryNoData"));
        none->setAlignment(Qt::AlignCenter);
        row->addWidget(none, 1);
        return;
    }
    if (desktop_)
        row->addWidget(overview(body_));
    if (logic_->stocks().isEmpty()) {
        row->addWidget(new IndustryItemLoadWidget(desktop_ ? 8 : 12, desktop_, body_), 1, Qt::AlignTop);
        return;
    }
    scroll_ = new QScrollArea(body_);
    scroll_->setObjectName(QStringLiteral("industryStockList"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 6, 0);
    column->setSpacing(6);
    if (desktop_) {
        column->addWidget(new FinancialText(QStringLiteral("板块成分股"), {}, content));
        column->addWidget(new FinancialText(QStringLiteral("选择产品查看完整行情"), {}, content));
    }
    for (int i = 0; i < count; ++i)
        column->addWidget(stockTile(i, desktop_, content));
    if (logic_->noMore()()) {
        QLabel *end = StockPanel::text(keyText(QStringLiteral("BottomEnd")), 12, 500, content);
        end->setObjectName(QStringLiteral("industryBottomEnd"));
        end->setAlignment(Qt::AlignCenter);
        column->addWidget(end);
    } else if (logic_->loading()()) {
        column->addWidget(new ProgressRing(ProgressRing::Look{.diameter = 20, .stroke = 2.5}, content), 0,
                          Qt::AlignHCenter);
    }
    column->addStretch();
    scroll_->setWidget(content);
    row->addWidget(scroll_, 1);
    QScrollBar *bar = scroll_->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (value >= bar->maximum() - 100)
            startDetached(logic_->loadMore(), QStringLiteral("the industry's next stocks"));
    });
    bar->setValue(keep);
}

} // namespace tavrin

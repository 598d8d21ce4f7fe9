#include "app/modules/home/widgets/marketplace/market_model_card.h"

#include "app/modules/home/widgets/marketplace/model_detail_blocks.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_empty_strategies.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/quant/ziv/result_projection.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "theme/desktop_role_colors.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace tavrin {

namespace {

constexpr int padding = 14;
constexpr int footerHeight = 41;

bool sameModel(const QuantMarketplaceModel &a, const QuantMarketplaceModel &b)
{
    return a.id == b.id && a.title == b.title && a.author == b.author && a.type == b.type && a.asset == b.asset
           && a.summary == b.summary && a.status == b.status && a.statusColor == b.statusColor && a.color == b.color
           && a.backtest == b.backtest && a.sample == b.sample && a.installs == b.installs;
}

QColor teal(bool dark) { return dark ? QColor(0x2D, 0xD4, 0xBF) : QColor(0x0F, 0x94, 0x88); }
QColor amber(bool dark) { return dark ? QColor(0xF5, 0xB5, 0x3D) : QColor(0xB4, 0x73, 0x09); }

// A small tinted tag; answers its width.
int paintTag(QPainter &painter, QPoint at, const QString &text, const QColor &tint)
{
    const QFont font = quantWorkbenchFont(10, 600);
    const int width = QFontMetrics(font).horizontalAdvance(text) + 14;
    const QRect box(at, QSize(width, 20));
    QColor fill = tint;
    fill.setAlpha(30);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(tint);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, text);
    return width;
}

void paintLine(QPainter &painter, const QRect &box, const QString &text, const QFont &font, const QColor &color,
               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, int(alignment), QFontMetrics(font).elidedText(text, Qt::ElideRight, box.width()));
}

// At most `lines` lines, the last one ending in an ellipsis when cut.
void paintWrapped(QPainter &painter, const QRect &box, const QString &text, const QFont &font, const QColor &color, int lines)
{
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetrics metrics(font);
    QString rest = text.simplified();
    int y = box.top();
    for (int line = 0; line < lines && !rest.isEmpty(); ++line) {
        int cut = int(rest.size());
        while (cut > 1 && metrics.horizontalAdvance(rest.left(cut)) > box.width())
            --cut;
        QString shown = rest.left(cut);
        rest = rest.mid(cut).trimmed();
        if (line == lines - 1 && !rest.isEmpty())
            shown = metrics.elidedText(shown + rest, Qt::ElideRight, box.width());
        painter.drawText(QRect(box.left(), y, box.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
        y += int(metrics.height() * 1.3);
    }
}

} // namespace

MarketCardFigures MarketCardFigures::of(const QuantMarketplaceModel &model)
{
    MarketCardFigures figures;
    figures.hasBacktest = model.backtest.has_value();
    const JsonObject backtest = model.backtest.value_or(JsonObject());
    const JsonObject metrics = resultMap(backtest.value(u"metrics"));
    figures.totalReturn = resultPercent(metrics.value(u"total_return"));
    figures.maxDrawdown = resultPercent(metrics.value(u"max_drawdown_ratio"));
    figures.equity = resultRows(backtest.value(u"equity"));
    return figures;
}

MarketModelCard::MarketModelCard(Actions actions, QWidget *parent) : QWidget(parent), actions_(std::move(actions))
{
    favoriteButton_ = new QPushButton(this);
    favoriteButton_->setFlat(true);
    favoriteButton_->setFixedSize(26, 26);
    // The grid's style sheet draws it bare.
    favoriteButton_->setProperty("cardFavorite", true);
    favoriteButton_->setCursor(Qt::PointingHandCursor);
    details_ = quantWorkbenchButton(QStringLiteral("详情"), QStringLiteral("outlined"), this);
    acquire_ = quantWorkbenchButton(QStringLiteral("加入我的策略"), QStringLiteral("filled"), this);
    for (QPushButton *button : {details_, acquire_})
        button->setFixedHeight(28);
    curve_ = new MarketBacktestCurveView(this);
    setMouseTracking(true);
    connect(favoriteButton_, &QPushButton::clicked, this, [this] {
        if (actions_.toggleFavorite)
            actions_.toggleFavorite(model_.id);
    });
    connect(details_, &QPushButton::clicked, this, [this] {
        if (actions_.showDetails)
            actions_.showDetails(model_.id);
    });
    connect(acquire_, &QPushButton::clicked, this, [this] {
        if (actions_.acquire)
            actions_.acquire(model_.id);
    });
}

void MarketModelCard::show(const QuantMarketplaceModel &model, bool favorite)
{
    if (shown_ && sameModel(model, model_) && favorite == favorite_)
        return;
    shown_ = true;
    const bool renamed = model.id != model_.id;
    model_ = model;
    favorite_ = favorite;
    figures_ = MarketCardFigures::of(model_);
    if (renamed) {
        setObjectName(QStringLiteral("marketplace-model-") + model_.id);
        favoriteButton_->setObjectName(QStringLiteral("favorite-") + model_.id);
        details_->setObjectName(QStringLiteral("marketplace-details-") + model_.id);
        acquire_->setObjectName(QStringLiteral("marketplace-acquire-") + model_.id);
    }
    curve_->setVisible(figures_.hasBacktest);
    restyle();
    update();
}

void MarketModelCard::restyle()
{
    const QColor heart = favorite_ ? QColor::fromRgba(FullDesktopPalette::roles(this).loss) : FullDesktopPalette::text(this);
    favoriteButton_->setIcon(marketHeartIcon(heart, favorite_));
    favoriteButton_->setIconSize(QSize(18, 18));
    favoriteButton_->setToolTip(fullDesktopText(favorite_ ? QStringLiteral("取消收藏市场条目") : QStringLiteral("收藏模型")));
    details_->setText(fullDesktopText(QStringLiteral("详情")));
    acquire_->setText(fullDesktopText(QStringLiteral("加入我的策略")));
    curve_->setCurve(MarketBacktestCurve(figures_.equity, FullDesktopPalette::blue(this)));
}

void MarketModelCard::placeControls()
{
    favoriteButton_->move(width() - padding - favoriteButton_->width() + 4, padding - 4);
    const int footerTop = height() - footerHeight;
    const int buttonTop = footerTop + (footerHeight - 28) / 2;
    acquire_->adjustSize();
    details_->adjustSize();
    acquire_->move(width() - padding - acquire_->width(), buttonTop);
    details_->move(acquire_->x() - 8 - details_->width(), buttonTop);
    const int inner = width() - 2 * padding;
    const int curveWidth = inner * 4 / 10;
    curve_->setGeometry(width() - padding - curveWidth, 104, curveWidth, 48);
}

bool MarketModelCard::opensModel(QPoint position) const
{
    if (!model_.sample || !actions_.openModel)
        return false;
    const int textLeft = padding + 54 + 12;
    const int titleWidth = QFontMetrics(quantWorkbenchFont(13, 700)).horizontalAdvance(model_.title);
    return QRect(padding, 44, 54, 50).contains(position)
        || QRect(textLeft, 42, std::min(titleWidth, width() - padding - textLeft), 18).contains(position);
}

void MarketModelCard::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(opensModel(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void MarketModelCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && opensModel(event->position().toPoint()))
        actions_.openModel(model_.id);
}

void MarketModelCard::resizeEvent(QResizeEvent *)
{
    placeControls();
}

void MarketModelCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        restyle();
        placeControls();
    }
}

void MarketModelCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = FullDesktopPalette::isDark(this);
    const QColor text = FullDesktopPalette::text(this);
    const QColor muted = FullDesktopPalette::muted(this);
    const QColor line = FullDesktopPalette::line(this);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(line, 1));
    painter.setBrush(FullDesktopPalette::panel(this));
    painter.drawRoundedRect(frame, 8, 8);
    const int inner = width() - 2 * padding;

    // Status tag.
    paintTag(painter, QPoint(padding, padding), fullDesktopText(model_.status), QColor::fromRgba(model_.statusColor));

    // Identity: the tinted icon box, title, author and the two tags.
    const QColor tint = QColor::fromRgba(model_.color);
    QLinearGradient gradient(padding, 44, padding + 54, 94);
    QColor from = FullDesktopPalette::blue(this);
    from.setAlpha(40);
    QColor to = tint;
    to.setAlpha(40);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRect(padding, 44, 54, 50), 8, 8);
    const QuantDashboardGlyph glyph = model_.type == u"无代码模型" ? QuantDashboardGlyph::tree : QuantDashboardGlyph::code;
    painter.drawPixmap(padding + 11, 53, quantDashboardIcon(glyph, tint, 32).pixmap(32, 32));
    const int textLeft = padding + 54 + 12;
    const int textWidth = width() - padding - textLeft;
    paintLine(painter, QRect(textLeft, 42, textWidth, 18), model_.title, quantWorkbenchFont(13, 700), text);
    paintLine(painter, QRect(textLeft, 60, textWidth, 14), model_.author, quantWorkbenchFont(10), muted);
    const bool visual = model_.type == u"无代码模型";
    const int typeWidth = paintTag(painter, QPoint(textLeft, 76), fullDesktopText(visual ? QStringLiteral("无代码") : QStringLiteral("模型代码")),
                                   visual ? amber(dark) : muted);
    // A built-in sample's market is one of the catalogue's own words; a
    // user's is shown as typed.
    if (!model_.asset.isEmpty())
        paintTag(painter, QPoint(textLeft + typeWidth + 6, 76), model_.sample ? fullDesktopText(model_.asset) : model_.asset,
                 model_.asset == u"股票" ? teal(dark) : muted);

    // Body: summary over six parts, the curve over four.
    const int summaryWidth = inner * 6 / 10 - 10;
    paintWrapped(painter, QRect(padding, 104, summaryWidth, 48), model_.summary, quantWorkbenchFont(10), muted, 3);
    if (!figures_.hasBacktest) {
        const int curveWidth = inner * 4 / 10;
        paintLine(painter, QRect(width() - padding - curveWidth, 104, curveWidth, 48), fullDesktopText(QStringLiteral("未提供回测")),
                  quantWorkbenchFont(10), muted, Qt::AlignCenter);
    }

    // Metrics: three equal columns.
    const struct {
        const char *label;
        QString value;
        QColor color;
    } metrics[] = {{"回测收益", figures_.totalReturn, QColor::fromRgba(FullDesktopPalette::roles(this).gain)},
                   {"最大回撤", figures_.maxDrawdown, QColor::fromRgba(FullDesktopPalette::roles(this).loss)},
                   {"夏普比率", QStringLiteral("—"), text}};
    const int column = inner / 3;
    for (int i = 0; i < 3; ++i) {
        const QRect cell(padding + i * column, 152, column, 14);
        paintLine(painter, cell, fullDesktopText(QString::fromUtf8(metrics[i].label)), quantWorkbenchFont(9), muted);
        paintLine(painter, QRect(cell.left(), 163, column, 17), metrics[i].value, quantWorkbenchFont(13, 700), metrics[i].color);
    }

    // Footer.
    const int footerTop = height() - footerHeight;
    painter.setPen(QPen(line, 1));
    painter.drawLine(QPointF(0, footerTop + 0.5), QPointF(width(), footerTop + 0.5));
    paintLine(painter, QRect(padding, footerTop, inner / 3, footerHeight), fullDesktopText(QStringLiteral("免费")),
              quantWorkbenchFont(15, 700), text);
}

} // namespace tavrin

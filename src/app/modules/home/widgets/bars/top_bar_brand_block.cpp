/*
 * Shows a broker's logo, name and quote-freshness line, with the name and freshness in labels and
 * the logo painted by hand in the layout's left margin. A new brand updates the name at once and,
 * if the logo address changed, starts a detached load whose result is accepted only while its
 * generation number is still current. Freshness text passes through a repaint gate before it
 * reaches the label. Scale, palette and language changes all end in restyle(), which also rewrites
 * the freshness text and the tool tip.
 */
#include "app/modules/home/widgets/bars/top_bar_brand_block.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/bars/desktop_bar_glyph.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/theme/text_scale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Keeps the alpha channel as #AARRGGBB, which style sheets accept; the default name() would drop
// it.
QString sheetColour(const QColor &color) { return color.name(QColor::HexArgb); }

} // namespace

TopBarBrandBlock::TopBarBrandBlock(ImageLoad loadImage, QWidget *parent)
    : QWidget(parent), loadImage_(std::move(loadImage))
{
    setObjectName(QStringLiteral("topBarBrand"));
    setFixedWidth(blockWidth);
    auto *row = new QHBoxLayout(this);
    // The left margin of 36 + 10 = 46 px keeps the labels clear of the logo, which paintEvent
    // draws there without a widget of its own.
    row->setContentsMargins(logoSide + 10, 0, 0, 0);
    row->setSpacing(0);
    auto *column = new QVBoxLayout;
    column->setSpacing(1);
    column->addStretch(1);
    // The broker's own name is data; only the fallback is a desktop text.
    name_ = new FinancialText(QString(), {.maxLines = 1, .overflow = TextOverflow::ellipsis, .translate = false}, this);
    name_->setObjectName(QStringLiteral("topBarBrandName"));
    column->addWidget(name_);
    // The fallback brand has to be in place before showName() reads it. restyle() comes last in
    // the constructor because it touches both labels.
    brand_ = TopBarBrand::from(nullptr);
    showName();
    freshness_ = new ElidedTextLabel(1, this);
    freshness_->setObjectName(QStringLiteral("topBarQuoteFreshness"));
    column->addWidget(freshness_);
    column->addStretch(1);
    row->addLayout(column, 1);
    restyle();
}

// Makes a load still running stale. The coroutine shares ownership of the counter, so it can
// compare numbers even after this widget is gone.
TopBarBrandBlock::~TopBarBrandBlock() { ++*generation_; }

void TopBarBrandBlock::setBrand(const TopBarBrand &brand)
{
    const bool newLogo = brand.logoUrl != brand_.logoUrl;
    brand_ = brand;
    showName();
    if (!newLogo)
        return;
    // The old logo goes at once, so the bank glyph stands in until the new image arrives.
    logo_ = QImage();
    update();
    // Counted up even when the new address is empty, so that a load for the previous address can't
    // bring its logo back. With addresses A then B, A's load holds 1 while the counter is at 2,
    // and its image is dropped.
    const quint64 generation = ++*generation_;
    if (brand_.logoUrl.isEmpty() || !loadImage_)
        return;
    // The lambda captures nothing and takes all it needs as parameters: those are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension.
    startDetached(
        [](QPointer<TopBarBrandBlock> self, std::shared_ptr<quint64> current, quint64 mine, QCoro::Task<QImage> load)
            -> QCoro::Task<void> {
            QImage image = co_await std::move(load);
            // Only the newest address's image shows; a failed one leaves the glyph.
            if (!self || *current != mine)
                co_return;
            self->logo_ = std::move(image);
            self->update();
        }(this, generation_, generation, loadImage_(QUrl(brand_.logoUrl))),
        QStringLiteral("broker logo"));
}

void TopBarBrandBlock::showName()
{
    const TopBarBrand fallback = TopBarBrand::from(nullptr);
    // Only a name equal to the fallback's goes through the desktop texts; other names show as they
    // came.
    name_->setSourceText(brand_.name == fallback.name ? fullDesktopText(fallback.name) : brand_.name);
}

void TopBarBrandBlock::setCompact(bool compact)
{
    if (compact == compact_)
        return;
    compact_ = compact;
    setFixedWidth(compact_ ? logoSide : blockWidth);
    name_->setVisible(!compact_);
    freshness_->setVisible(!compact_);
    // Needed for the tool tip too, which restyle() fills or clears through showFreshness()
    // according to the new mode.
    restyle();
}

void TopBarBrandBlock::setFreshness(const QString &label)
{
    // The time of the last quote changes every second: only its text.
    if (label == freshnessLabel_)
        return;
    // Stored before the request, because the gate may call showFreshness() at once and that reads
    // this field.
    freshnessLabel_ = label;
    freshnessGate_.request();
}

void TopBarBrandBlock::showFreshness()
{
    freshness_->setText(freshnessText());
    // While the labels are hidden the tool tip carries their text on two lines; in the full block
    // an empty string removes it.
    setToolTip(compact_ ? name_->shownText() + QLatin1Char('\n') + freshnessText() : QString());
}

QString TopBarBrandBlock::freshnessText() const
{
    return fullDesktopText(QStringLiteral("行情仅供参考")) + QStringLiteral(" · ") + freshnessLabel_;
}

void TopBarBrandBlock::restyle()
{
    const double scale = textScaleOf(this);
    // A style sheet set again re-polishes the name and lays the bar out.
    const QString nameStyle = QStringLiteral("color: %1; font-size: %2px; font-weight: 700;")
                                  .arg(sheetColour(FullDesktopPalette::text(this)))
                                  .arg(qRound(14 * scale));
    if (name_->styleSheet() != nameStyle)
        name_->setStyleSheet(nameStyle);
    QFont small = font();
    // Pixel sizes must be above zero, hence the floor of 1. At scale 1 the 8.5 rounds up to 9 px.
    small.setPixelSize(std::max(1, qRound(8.5 * scale)));
    freshness_->setTextFont(small);
    freshness_->setFixedHeight(QFontMetrics(small).height() + 2);
    freshness_->setTextColor(FullDesktopPalette::muted(this));
    freshness_->setToolTip(fullDesktopText(QStringLiteral(
        "行情数据由经纪商或数据供应方提供，可能存在延迟或差异，仅供参考，不构成投资建议。显示时间为最后收到的报价时间。")));
    showFreshness();
}

void TopBarBrandBlock::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::LanguageChange) {
        // The fallback name depends on the language, so it is looked up again before the styling.
        showName();
        restyle();
    }
}

void TopBarBrandBlock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, (height() - logoSide) / 2.0, logoSide, logoSide);
    QPainterPath clip;
    clip.addRoundedRect(box, 8, 8);
    if (!logo_.isNull()) {
        painter.setClipPath(clip);
        // Fitted inside the box.
        const QSizeF fitted = QSizeF(logo_.size()).scaled(box.size(), Qt::KeepAspectRatio);
        // Centres the fitted logo: a 200 x 100 image becomes 36 x 18 and starts 9 px below the top
        // of the box. The clip rounds whatever reaches the corners.
        const QRectF target(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        painter.drawImage(target, logo_);
        return;
    }
    QColor tint = FullDesktopPalette::blue(this);
    tint.setAlphaF(0.14);
    painter.fillPath(clip, tint);
    // An inset of 8 px on each side leaves the glyph 20 of the 36 px.
    paintDesktopBarGlyph(painter, box.adjusted(8, 8, -8, -8), Icon::barBank, FullDesktopPalette::blue(this));
}

} // namespace tavrin

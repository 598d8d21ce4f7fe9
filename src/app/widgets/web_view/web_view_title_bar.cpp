#include "app/widgets/web_view/web_view_title_bar.h"

#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/media/glyph_button.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "app/widgets/web_view/progress_line.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kSide = 16;
constexpr int kStripHeight = 10;

} // namespace

WebViewTitleBar::WebViewTitleBar(std::function<void()> close, QWidget *parent)
    : QWidget(parent), close_(new GlyphButton(Icon::lineClose, GlyphButton::titleBarLook(this, 20), this)),
      title_(new ElidedTextLabel(2, this)), strip_(new QWidget(this)), progress_(new ProgressLine(strip_))
{
    connect(close_, &QAbstractButton::clicked, this, [close = std::move(close)] { close(); });
    auto *row = new QHBoxLayout;
    row->setContentsMargins(kSide, 0, kSide, 0);
    row->setSpacing(8);
    row->addWidget(close_, 0, Qt::AlignVCenter);
    row->addWidget(title_, 1, Qt::AlignVCenter);
    auto *stripLayout = new QVBoxLayout(strip_);
    stripLayout->setContentsMargins(0, (kStripHeight - progress_->height()) / 2, 0, 0);
    stripLayout->addWidget(progress_);
    stripLayout->addStretch(1);
    strip_->setFixedHeight(kStripHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(row, 1);
    column->addWidget(strip_);
    applyStyle();
}

void WebViewTitleBar::setTitle(const QString &title) { title_->setText(title); }

QString WebViewTitleBar::title() const { return title_->text(); }

void WebViewTitleBar::setProgress(double progress)
{
    progress_->setProgress(progress);
    strip_->setVisible(progress < 1.0);
}

bool WebViewTitleBar::showsProgress() const { return !strip_->isHidden(); }

void WebViewTitleBar::applyStyle()
{
    TextStyle style = TextSchemeExtension::titleSmallTextStyle(this);
    style.fontWeight = 700;
    title_->setTextFont(style.toFont(), style.height);
    title_->setTextColor(ColorSchemeExtension::onSurfaceColor(this));
    close_->setLook(GlyphButton::titleBarLook(this, 20));
    update();
}

void WebViewTitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorSchemeExtension::surfaceColor(this));
    painter.fillRect(QRect(0, height() - 1, width(), 1), ColorSchemeExtension::outlineVariantColor(this));
}

void WebViewTitleBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyStyle();
    QWidget::changeEvent(event);
}

} // namespace tavrin

/*
 * Shows one message per window as a child widget kept near the window's bottom edge. A call finds
 * or makes the bar, sets its text, places it from that text, raises it and starts the timer that
 * hides it and clears the label. The bar filters its window's events to place itself again on a
 * resize while it is shown. The label holds the text alone; the rounded ground and the icon are
 * painted by the bar.
 */
#include "app/widgets/toast/snack_bar.h"

#include "app/utils/clock/clock.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

constexpr int kRadius = 8;
constexpr QMargins kPadding(16, 12, 16, 12);
constexpr int kIconGap = 12;

} // namespace

SnackBar *SnackBar::show(QWidget *window, const QString &text, std::chrono::milliseconds duration)
{
    SnackBar *bar = of(window);
    if (!bar)
        bar = new SnackBar(window);
    bar->display(text, duration);
    return bar;
}

SnackBar *SnackBar::of(const QWidget *window)
{
    // The window's direct children are the only record of the bar, so there is no pointer
    // elsewhere to keep in step; a null window gives null.
    return window ? window->findChild<SnackBar *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

SnackBar::SnackBar(QWidget *window) : QWidget(window), label_(new QLabel(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    auto *row = new QHBoxLayout(this);
    // The icon is painted and not laid out, so the left margin keeps its room free: 16 + 20 + 12
    // puts the text at x = 48.
    row->setContentsMargins(kPadding.left() + iconSize + kIconGap, kPadding.top(), kPadding.right(), kPadding.bottom());
    row->addWidget(label_, 1);
    applyTheme();
    hide();
    window->installEventFilter(this);
}

void SnackBar::display(const QString &text, std::chrono::milliseconds duration)
{
    label_->setText(text);
    // The height depends on how the new text wraps, so placing comes after setText.
    place();
    QWidget::show();
    raise();
    expiry_ = Clock::current().singleShot(duration, [this] {
        hide();
        label_->clear();
    });
}

QString SnackBar::currentText() const { return isHidden() ? QString() : label_->text(); }

void SnackBar::place()
{
    const QWidget *window = parentWidget();
    // A window 1000 wide gives min(968, 600) = 600 at x = 200; one 500 wide gives 468 at x = 16.
    const int width = qMin(window->width() - 2 * bottomMargin, maximumWidth);
    // The size hint is the floor, which also covers a layout that reports -1 for having no height
    // for a width.
    const int height = qMax(layout()->heightForWidth(width), layout()->sizeHint().height());
    setGeometry((window->width() - width) / 2, window->height() - bottomMargin - height, width, height);
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden())
        place();
    return QWidget::eventFilter(watched, event);
}

void SnackBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void SnackBar::applyTheme()
{
    // The inverse of the page, as a snack bar stands out in either scheme.
    TextStyle style = TextSchemeExtension::bodyMediumTextStyle(this);
    style.color = ColorSchemeExtension::surfaceColor(this).rgba();
    applyTextStyle(*label_, style);
    update();
}

void SnackBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(shape, ColorSchemeExtension::onSurfaceColor(this));
    const QRectF icon(kPadding.left(), (height() - iconSize) / 2.0, iconSize, iconSize);
    const QColor mark = ColorSchemeExtension::surfaceColor(this);
    paintBoxIcon(painter, icon, Icon::snackBarCheck, mark, mark);
}

} // namespace tavrin

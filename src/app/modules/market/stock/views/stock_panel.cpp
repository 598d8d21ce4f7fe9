/*
 * Paints the rounded panel that the stock sections sit in, turns a left click on it into a tap
 * action, and makes the labels placed inside it. The label helpers all end in styled(), so size,
 * weight and plain text are set in one place; tone() then colours a finished label. The setters
 * store their value and ask for a repaint or a cursor, and paintEvent() reads the stored look.
 */
#include "app/modules/market/stock/views/stock_panel.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace tavrin {

StockPanel::StockPanel(QWidget *parent) : QFrame(parent) {}

void StockPanel::setTint(const QColor &accent, double strength)
{
    accent_ = accent;
    strength_ = strength;
    update();
}

void StockPanel::setRadius(int radius)
{
    radius_ = radius;
    update();
}

void StockPanel::setOnTap(std::function<void()> onTap)
{
    // An empty function turns the tap off again and brings back the arrow cursor.
    onTap_ = std::move(onTap);
    setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

namespace {

QLabel *styled(QLabel *label, int pixels, int weight)
{
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    // A narrow window squeezes the text instead of widening the page.
    label->setMinimumWidth(1);
    return label;
}

} // namespace

StockKeyText::StockKeyText(QString key, QWidget *parent) : QLabel(parent), key_(std::move(key))
{
    setTextFormat(Qt::PlainText);
    setText(tavrin::keyText(key_));
}

void StockKeyText::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setText(tavrin::keyText(key_));
}

QLabel *StockPanel::text(const QString &value, int pixels, int weight, QWidget *parent)
{
    return styled(new QLabel(value, parent), pixels, weight);
}

QLabel *StockPanel::keyText(const QString &key, int pixels, int weight, QWidget *parent)
{
    return styled(new StockKeyText(key, parent), pixels, weight);
}

QLabel *StockPanel::desktopText(const QString &source, int pixels, int weight, QWidget *parent)
{
    return styled(new FinancialText(source, {.softWrap = false}, parent), pixels, weight);
}

void StockPanel::tone(QLabel *label, const QColor &colour)
{
    // QLabel draws plain text in the WindowText role, so the palette is enough and the font set by
    // styled() stays.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void StockPanel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = ColorSchemeExtension::surfaceVariantColor(this);
    fill.setAlphaF(0.45f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // The 1 wide border is centred on its path, so the half-unit inset keeps it inside: a 200 wide
    // panel is stroked from 0 to 1 and from 199 to 200.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, radius_, radius_);
    if (accent_) {
        QColor tint = *accent_;
        tint.setAlphaF(float(strength_));
        painter.setBrush(tint);
        painter.drawRoundedRect(box, radius_, radius_);
    }
    // The border comes last so that neither fill covers it.
    QColor border = ColorSchemeExtension::outlineVariantColor(this);
    border.setAlphaF(0.2f);
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, radius_, radius_);
}

void StockPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the panel cancels the tap.
    if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        // The action may take this panel away (a rebuild after the tap).
        const std::function<void()> tap = onTap_;
        tap();
        // The panel may be gone by now, so nothing after the tap touches a member or the base
        // handler.
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

} // namespace tavrin

#include "app/modules/market/widgets/trade_form/trade_form_number_field.h"

#include "app/widgets/theme/color_scheme_extension.h"

#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSpinBox>

#include <algorithm>

namespace tavrin {

namespace {

void drawChevron(QPainter &painter, const QRectF &area, bool up)
{
    const QPointF centre = area.center();
    const double half = std::min(area.width(), area.height()) * 0.22;
    QPainterPath path;
    const double dy = up ? half / 2 : -half / 2;
    path.moveTo(centre.x() - half, centre.y() + dy);
    path.lineTo(centre.x(), centre.y() - dy);
    path.lineTo(centre.x() + half, centre.y() + dy);
    painter.drawPath(path);
}

} // namespace

TradeFormNumberField::TradeFormNumberField(QWidget *parent) : QDoubleSpinBox(parent)
{
    QLocale numbers = QLocale::c();
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    setLocale(numbers);
    setKeyboardTracking(false);
    setFixedHeight(fieldHeight);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // The arrows are painted below, in the scheme's colours, on buttons
    // that draw nothing of their own; the text keeps the field's height.
    setStyleSheet(QStringLiteral("QAbstractSpinBox { padding-top: 0px; padding-bottom: 0px; }"
                                 "QAbstractSpinBox::up-button, QAbstractSpinBox::down-button"
                                 " { border: none; background: transparent; }"
                                 "QAbstractSpinBox::up-arrow, QAbstractSpinBox::down-arrow { image: none; width: 0; height: 0; }"));
    connect(this, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!configuring_)
            emit submitted(value);
    });
}

void TradeFormNumberField::configure(const TradeFormFieldBounds &bounds, double step, int decimals, double value)
{
    const double maximum = bounds.maximum.value_or(unboundedMaximum);
    if (this->decimals() == decimals && minimum() == bounds.minimum && this->maximum() == std::max(maximum, bounds.minimum)
        && singleStep() == step && this->value() == value)
        return;
    configuring_ = true;
    setDecimals(decimals);
    setRange(bounds.minimum, std::max(maximum, bounds.minimum));
    setSingleStep(step);
    // A field being typed in keeps its text until it is submitted.
    if (!hasFocus() || !lineEdit()->isModified())
        setValue(value);
    configuring_ = false;
}

void TradeFormNumberField::mousePressEvent(QMouseEvent *event)
{
    emit pressed();
    QDoubleSpinBox::mousePressEvent(event);
}

void TradeFormNumberField::paintEvent(QPaintEvent *event)
{
    QDoubleSpinBox::paintEvent(event);
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor arrow = ColorSchemeExtension::onSurfaceVariantColor(this);
    if (!isEnabled())
        arrow.setAlphaF(0.38);
    painter.setPen(QPen(arrow, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QRect up = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
    const QRect down = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, this);
    drawChevron(painter, up, true);
    drawChevron(painter, down, false);
}

} // namespace tavrin

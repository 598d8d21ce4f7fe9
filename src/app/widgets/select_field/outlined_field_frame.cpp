/*
 * Paints a rounded outline with a gap for its label and keeps the row of content clear of both.
 * The label's font height drives the layout: half of it is added to the top margin and to the
 * minimum height, and the outline is painted that much lower. A new label or a style or font
 * change therefore recomputes the layout, while an error only repaints. Two free functions lay out
 * and colour the notes under a field.
 */
#include "app/widgets/select_field/outlined_field_frame.h"

#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

OutlinedFieldFrame::OutlinedFieldFrame(QWidget *parent) : QWidget(parent), row_(new QHBoxLayout(this))
{
    row_->setSpacing(4);
    applyTheme();
}

void OutlinedFieldFrame::setLabel(const QString &label)
{
    label_ = label;
    applyTheme();
}

void OutlinedFieldFrame::addEditor(QLineEdit *editor)
{
    editor->setFrame(false);
    // The application style sheet draws a border round every line edit.
    editor->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; padding: 0; }"));
    row_->addWidget(editor, 1);
}

void OutlinedFieldFrame::setError(bool error)
{
    if (error_ == error)
        return;
    error_ = error;
    update();
}

QFont OutlinedFieldFrame::labelFont() const { return TextSchemeExtension::bodySmallTextStyle(this).toFont(); }

// Zero without a label, so an unlabelled frame reserves no room above its border.
int OutlinedFieldFrame::labelHeight() const { return label_.isEmpty() ? 0 : QFontMetrics(labelFont()).height(); }

void OutlinedFieldFrame::applyTheme()
{
    // The label sits on the top border, half above it.
    const int top = labelHeight() / 2;
    // With a label 15 pixels high, top is 7: the content starts 11 pixels down and the minimum
    // height is 63, leaving the outline its full 56.
    row_->setContentsMargins(paddingX, top + 4, paddingX, 4);
    setMinimumHeight(minHeight + top);
    updateGeometry();
    update();
}

void OutlinedFieldFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void OutlinedFieldFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor line = error_ ? ColorSchemeExtension::errorColor(this) : ColorSchemeExtension::onSurfaceColor(this);
    const int top = labelHeight() / 2;
    // The half-pixel inset centres the 1-pixel pen on whole pixels, which keeps the straight edges
    // sharp and inside the widget.
    const QRectF border = QRectF(rect()).adjusted(0.5, top + 0.5, -0.5, -0.5);
    QFontMetrics metrics(labelFont());
    const int labelWidth = label_.isEmpty() ? 0 : metrics.horizontalAdvance(label_) + 2 * labelGap;
    const double gapStart = border.left() + paddingX - labelGap;

    painter.save();
    // The gap is cut out of the clip region, not painted over, so whatever lies behind the frame
    // shows through. A label 40 pixels wide gives a gap of 48, from x = 8 to 56, reaching just
    // past the border line.
    if (labelWidth > 0)
        painter.setClipRegion(QRegion(rect()).subtracted(QRect(int(gapStart), 0, labelWidth, top + 2)));
    painter.setPen(QPen(line, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(border, radius, radius);
    // This also lifts the clip, which would otherwise cut away the label drawn next in that very
    // gap.
    painter.restore();

    if (labelWidth > 0) {
        painter.setFont(labelFont());
        painter.setPen(error_ ? line : ColorSchemeExtension::onSurfaceVariantColor(this));
        painter.drawText(QRectF(gapStart + labelGap, 0, labelWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         label_);
    }
}

void addFieldNotes(QBoxLayout &column, QLabel &error, QLabel &counter)
{
    auto *below = new QHBoxLayout;
    below->setContentsMargins(OutlinedFieldFrame::paddingX, 0, OutlinedFieldFrame::paddingX, 0);
    for (QLabel *label : {&error, &counter})
        label->setTextFormat(Qt::PlainText);
    error.setWordWrap(true);
    below->addWidget(&error, 1);
    below->addWidget(&counter, 0, Qt::AlignRight | Qt::AlignTop);
    column.addLayout(below);
}

void styleFieldNotes(QLabel &error, QLabel &counter, const QWidget *context)
{
    // One copy of the style serves both labels, with only its colour changed in between. The
    // colours are read at the time of the call, so a theme change needs another call.
    TextStyle small = TextSchemeExtension::bodySmallTextStyle(context);
    small.color = ColorSchemeExtension::errorColor(context).rgba();
    applyTextStyle(error, small);
    small.color = ColorSchemeExtension::onSurfaceVariantColor(context).rgba();
    applyTextStyle(counter, small);
}

} // namespace tavrin

/*
 * Stacks an optional translated label above a control, as wide as the layout offers and no taller
 * than its content. The label never widens the field, since its size policy ignores its width hint
 * and its minimum width is zero. Its text is therefore cut at paint time, against the width it was
 * given.
 */
#include "app/quant/presentation/workbench/quant_workbench_field.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/presentation/workbench/quant_shared_look.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// A one-line label that cuts its text with an ellipsis instead of growing.
class ElidedLabel final : public QLabel {
public:
    using QLabel::QLabel;

    // Zero width lets a layout squeeze the line below the length of its text; the height stays
    // QLabel's own.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QColor color = palette().color(QPalette::WindowText);
        // The key carries what the lambda reads from the label: colour, font and text. Size and
        // pixel ratio travel as separate arguments.
        const QString key = QStringLiteral("quant-field-label|") + QString::number(color.rgba(), 16) + u'|' + font().key()
                            + u'|' + text();
        QPainter painter(this);
        paintSharedLook(painter, contentsRect(), key, Qt::transparent, devicePixelRatioF(), [this, color](QPainter &into, const QRect &box) {
            into.setPen(color);
            into.setFont(font());
            into.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideRight, box.width()));
        });
    }
};

} // namespace

QuantWorkbenchField::QuantWorkbenchField(const QString &label, QWidget *control, QWidget *parent)
    : QWidget(parent), control_(control)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!label.isEmpty()) {
        label_ = new ElidedLabel(fullDesktopText(label), this);
        label_->setTextFormat(Qt::PlainText);
        label_->setFont(quantWorkbenchFont());
        QPalette palette = label_->palette();
        palette.setColor(QPalette::WindowText, QuantWorkbenchPalette::of(parent).muted);
        label_->setPalette(palette);
        label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        column->addWidget(label_);
        column->addSpacing(5);
    }
    // Adding the control to the layout reparents it to this field, which then owns it, whatever
    // parent it was built with.
    column->addWidget(control);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
}

} // namespace tavrin

/*
 * Lays out one row holding a glyph, a label and an optional button, and paints a tint behind it.
 * The row is built once in the constructor; afterwards only the label's string changes, through
 * setText(). Both paint handlers ask for the warning colour again at each paint, so no colour is
 * stored here.
 */
#include "app/modules/home/widgets/quant/composition_editor/composition_message_strip.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tavrin {

namespace {

class InfoGlyph final : public QWidget {
public:
    // The fixed size matches the 14 by 14 rectangle in paintEvent(), so the two have to change
    // together.
    explicit InfoGlyph(QWidget *parent) : QWidget(parent) { setFixedSize(14, 14); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintBoxIcon(painter, QRectF(0, 0, 14, 14), Icon::compositionInfo, CompositionColors::of(this).warning);
    }
};

} // namespace

CompositionMessageStrip::CompositionMessageStrip(std::function<void()> onClose, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(9, 9, 9, 9);
    row->setSpacing(7);
    row->addWidget(new InfoGlyph(this), 0, Qt::AlignTop);
    label_ = compositionText(QString(), this, 11, false, true, true);
    label_->setWordWrap(true);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(label_, 1, Qt::AlignTop);
    // An empty std::function tests false, so the default argument gives a strip without a button.
    if (onClose) {
        QAbstractButton *close = compositionIconButton(QStringLiteral("关闭提示"), Icon::compositionClose, std::move(onClose), this);
        close->setObjectName(QStringLiteral("composition-message-close"));
        row->addWidget(close, 0, Qt::AlignTop);
    }
}

void CompositionMessageStrip::setText(const QString &text)
{
    // The label keeps the result of the translation, so text() returns that and not the string
    // passed in.
    label_->setText(fullDesktopText(text));
}

QString CompositionMessageStrip::text() const
{
    return label_->text();
}

void CompositionMessageStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor fill = CompositionColors::of(this).warning;
    fill.setAlphaF(0.07);
    painter.fillRect(rect(), fill);
}

} // namespace tavrin

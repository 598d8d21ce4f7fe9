/*
 * Lays out a column of label rows on a surface it paints itself, and replaces all the rows when
 * the style or language changes. A rebuild empties the column, lets the subclass's buildRows fill
 * it through the row helpers, then asks for new geometry and a repaint. Rebuilds caused by an
 * event are queued, because they delete the very labels the event is still to reach.
 */
#include "app/modules/market/list/detail/details/info_detail_card.h"

#include "app/widgets/desktop_kit/box_decoration.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kPadding = 20;
constexpr int kRadius = 16;
constexpr int kRowGap = 10;

// The colour is copied as a plain value, so a row keeps it until a theme change builds the row
// again.
TextStyle onSurface(TextStyle style, const QWidget *context)
{
    style.color = ColorSchemeExtension::onSurfaceColor(context).rgba();
    return style;
}

void clear(QLayout *layout)
{
    // A layout item does not own its widget, so the label is deleted as well as the item. A nested
    // row is emptied first and then deleted as an item itself.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            delete widget;
        else if (QLayout *inner = item->layout())
            clear(inner);
        delete item;
    }
}

} // namespace

// Adds no rows: buildRows is pure virtual and cannot reach the subclass while this constructor
// runs.
InfoDetailCard::InfoDetailCard(QWidget *parent) : QFrame(parent), column_(new QVBoxLayout(this))
{
    column_->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column_->setSpacing(kRowGap);
    setAttribute(Qt::WA_StyledBackground, false);
}

QSize InfoDetailCard::sizeHint() const
{
    // The labels wrap, so the height follows from the width.
    return {cardWidth, heightForWidth(cardWidth)};
}

void InfoDetailCard::rebuild()
{
    clear(column_);
    buildRows();
    updateGeometry();
    update();
}

QLabel *InfoDetailCard::addTextRow(const QString &text, const TextStyle &style)
{
    auto *label = new QLabel(text, this);
    // Plain text keeps characters such as "<" in a text from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(*label, onSurface(style, this));
    column_->addWidget(label);
    return label;
}

void InfoDetailCard::addValueRow(const QString &text, const QString &value)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(*label, onSurface(TextSchemeExtension::bodySmallTextStyle(this), this));
    auto *figure = new QLabel(value, this);
    figure->setTextFormat(Qt::PlainText);
    figure->setObjectName(QStringLiteral("value"));
    figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    applyTextStyle(*figure, onSurface(TextSchemeExtension::labelMediumTextStyle(this), this));
    // The text takes the spare width and wraps, while the value keeps the width it asks for.
    row->addWidget(label, 1);
    row->addWidget(figure, 0);
    column_->addLayout(row);
}

void InfoDetailCard::changeEvent(QEvent *event)
{
    // The same change still goes on to the rows after this: they are
    // replaced once it has passed.
    if ((event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange) && !rebuildQueued_) {
        // Several changes before the queued call runs lead to one rebuild.
        rebuildQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                rebuildQueued_ = false;
                rebuild();
            },
            Qt::QueuedConnection);
    }
    QFrame::changeEvent(event);
}

void InfoDetailCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BoxDecoration box;
    box.color = ColorSchemeExtension::surfaceColor(this);
    box.radius = kRadius;
    box.borderColor = ColorSchemeExtension::outlineVariantColor(this);
    box.borderWidth = 1;
    // The half-pixel inset puts the 1 px border on whole pixels inside the widget.
    box.paint(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace tavrin

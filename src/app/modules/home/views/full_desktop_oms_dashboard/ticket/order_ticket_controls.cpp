/*
 * Supplies the parts the order ticket is put together from: a row that switches between two
 * layouts, a choice button and a quote card. They hold no order data and only show what they are
 * told. The ticket measures a row with labelTextWidth() and sideBySideWidth(), then calls
 * setSideBySide() or setStacked(). The button and the card make their own texts again when the
 * language changes.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_ticket_controls.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "theme/desktop_role_colors.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

// Taken from the dark roles whatever theme is active, so a chosen side looks the same in each.
const QRgb kChosenSide = desktopRoleColors(Brightness::dark).filledAction;
const QRgb kOnChosenSide = desktopRoleColors(Brightness::dark).onFilledAction;

} // namespace

OrderTicketFormRow::OrderTicketFormRow(const QString &label, QWidget *control, QWidget *parent)
    : QWidget(parent), layout_(new QBoxLayout(QBoxLayout::LeftToRight, this)),
      name_(new ChromeLabel(label, 11, &TradeDeskPalette::muted)), control_(control)
{
    setObjectName(QStringLiteral("orderTicketRow"));
    // Holds the label as passed in, before translation.
    setProperty("label", label);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(name_);
    layout_->addWidget(control_, 1);
    // stacked_ starts as true, so this call is not skipped as a repeat and gives the row its first
    // layout.
    setStacked(false);
}

int OrderTicketFormRow::labelTextWidth() const
{
    // Measured from the text now shown, so the width follows the language. A text 40 px wide gives
    // 40 + 1 + 8 = 49.
    return QFontMetrics(name_->textFont()).horizontalAdvance(name_->text()) + 1 + labelGap;
}

int OrderTicketFormRow::sideBySideWidth(int column) const
{
    // The side-by-side layout has no spacing, so the widths simply add: a column of 108 and a
    // control of at least 120 need 228 px.
    return column + control_->minimumSizeHint().width();
}

void OrderTicketFormRow::setSideBySide(int column)
{
    if (!stacked_ && column == column_)
        return;
    // Stored before setStacked(), which reads it for the label's fixed width.
    column_ = column;
    // Laid out again side by side, at the new column.
    stacked_ = true;
    setStacked(false);
}

void OrderTicketFormRow::setStacked(bool stacked)
{
    if (stacked == stacked_)
        return;
    stacked_ = stacked;
    if (stacked) {
        layout_->setDirection(QBoxLayout::TopToBottom);
        layout_->setSpacing(2);
        // Undoes the setFixedWidth() of the side-by-side layout, which pins both limits. Without
        // these two lines the stacked label would keep its column's width.
        name_->setMinimumWidth(0);
        name_->setMaximumWidth(QWIDGETSIZE_MAX);
        // Ignored lets the label shrink below its text, so a long label does not hold the row
        // wide.
        name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // The control counts for at least 34 px: a 14 px label, the spacing of 2 just set and a 34
        // px control give 50.
        setFixedHeight(name_->sizeHint().height() + layout_->spacing() + std::max(34, control_->sizeHint().height()));
    } else {
        layout_->setDirection(QBoxLayout::LeftToRight);
        layout_->setSpacing(0);
        name_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        // Rows given the same column line up their controls, whatever the length of their labels.
        name_->setFixedWidth(column_);
        setFixedHeight(36);
    }
}

OrderTicketChoiceButton::OrderTicketChoiceButton(Kind kind, QString label, std::function<void()> onTap, QWidget *parent)
    : QPushButton(parent), kind_(kind), source_(std::move(label))
{
    setFixedHeight(34);
    setCursor(Qt::PointingHandCursor);
    // An empty onTap makes a click do nothing, where calling it would throw
    // std::bad_function_call.
    connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    restyle();
}

void OrderTicketChoiceButton::setChosen(bool chosen)
{
    if (chosen == chosen_)
        return;
    chosen_ = chosen;
    restyle();
}

void OrderTicketChoiceButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        restyle();
}

void OrderTicketChoiceButton::restyle()
{
    // source_ keeps the untranslated label, so each language change starts from it and not from an
    // earlier translation.
    setText(fullDesktopText(source_));
    const QString muted = TradeDeskPalette::muted(this).name();
    const QString line = TradeDeskPalette::line(this).name();
    QString sheet;
    if (kind_ == Kind::side && chosen_) {
        sheet = QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 5px; padding: 0px; min-height: 34px;"
                               " font-size: 12px; font-weight: 700; }")
                    .arg(QColor::fromRgba(kChosenSide).name(), QColor::fromRgba(kOnChosenSide).name());
    } else if (kind_ == Kind::orderType && chosen_) {
        QColor tint = TradeDeskPalette::accent(this);
        // The alpha reaches the sheet only through name(QColor::HexArgb); plain name() writes
        // #rrggbb and would make the fill solid.
        tint.setAlphaF(0.14);
        sheet = QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 5px; padding: 0px; min-height: 34px;"
                               " font-size: 12px; font-weight: 700; }")
                    .arg(tint.name(QColor::HexArgb), TradeDeskPalette::text(this).name(),
                         TradeDeskPalette::accent(this).name());
    } else {
        // Both kinds come here when not chosen: a side button keeps a fill, an order-type button
        // is transparent.
        sheet = QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 5px; padding: 0px; min-height: 34px;"
                               " font-size: 12px; }")
                    .arg(kind_ == Kind::side ? TradeDeskPalette::selectedTab(this).name() : QStringLiteral("transparent"),
                         muted, line);
    }
    // A new sheet sends a style change of its own: set it only when it differs.
    if (sheet != styleSheet())
        setStyleSheet(sheet);
}

OrderQuotePriceCard::OrderQuotePriceCard(bool buy, QWidget *parent) : QWidget(parent), buy_(buy)
{
    setFixedHeight(48);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 6, 10, 6);
    column->setSpacing(2);
    caption_ = new ChromeLabel(QString(), 10, &TradeDeskPalette::muted);
    caption_->setTranslated(false);
    retranslate();
    column->addWidget(caption_);
    // A buyer pays the ask, so the buy card carries the Ask caption and the gain colour. The dash
    // stands until the first setValue().
    value_ = new ChromeLabel(QStringLiteral("—"), 13, buy ? &TradeDeskPalette::gain : &TradeDeskPalette::loss);
    value_->setTranslated(false);
    value_->setWeight(QFont::Bold);
    // The price stands inside the card's fill, over the ticket's panel
    // colour: it paints both itself and repaints alone at each quote.
    value_->setGround({&TradeDeskPalette::panel, &TradeDeskPalette::selectedTab});
    column->addWidget(value_);
}

void OrderQuotePriceCard::setValue(const QString &text)
{
    value_->setSource(text);
}

void OrderQuotePriceCard::retranslate()
{
    // "Ask · " or "Bid · " stays as it is; the side word is translated.
    caption_->setSource((buy_ ? QStringLiteral("Ask · ") : QStringLiteral("Bid · "))
                        + fullDesktopText(buy_ ? QStringLiteral("买入") : QStringLiteral("卖出")));
}

void OrderQuotePriceCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void OrderQuotePriceCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(TradeDeskPalette::line(this), 1));
    p.setBrush(TradeDeskPalette::selectedTab(this));
    // The inset of half a pixel puts the middle of the 1 px pen on pixel centres: a card 100 px
    // wide is drawn from 0.5 to 99.5, with a sharp border that is not cut at the edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

} // namespace tavrin

/*
 * Supplies the shared building blocks of the order form: the card frame, plain-text labels, the
 * error label and the two styled buttons. The other labels here are made through tradeFormLabel(),
 * and the buttons' style sheets get their colours through tradeFormCssColor(). An error label is
 * created hidden and is then driven through setTradeFormError(), which keeps its text and its
 * visibility in step.
 */
#include "app/modules/market/widgets/trade_form/trade_form_look.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/desktop_kit/box_decoration.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

QString tradeFormCssColor(const QColor &color)
{
    // Alpha is written as an integer from 0 to 255, like the other channels, so opaque black
    // becomes "rgba(0,0,0,255)".
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

TradeFormCard::TradeFormCard(QWidget *parent, int padding) : QFrame(parent), column_(new QVBoxLayout(this))
{
    column_->setContentsMargins(padding, padding, padding, padding);
    column_->setSpacing(12);
}

void TradeFormCard::addTitle(const QString &title, const QString &subtitle, int subtitleLines)
{
    const QColor text = ColorSchemeExtension::onSurfaceColor(this);
    TextStyle titleStyle = TextSchemeExtension::titleMediumTextStyle(this);
    titleStyle.fontWeight = 700;
    column_->addWidget(tradeFormLabel(title, titleStyle, text, this));
    if (subtitle.isEmpty())
        return;
    QLabel *sub = tradeFormLabel(subtitle, TextSchemeExtension::bodySmallTextStyle(this),
                                 ColorSchemeExtension::onSurfaceVariantColor(this), this);
    sub->setWordWrap(true);
    // Caps the wrapped subtitle at the given number of lines, with 2 pixels to spare: a line
    // spacing of 16 and two lines give 34. Text beyond that is cut off.
    sub->setMaximumHeight(sub->fontMetrics().lineSpacing() * subtitleLines + 2);
    column_->addWidget(sub);
}

void TradeFormCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BoxDecoration box;
    box.color = ColorSchemeExtension::surfaceColor(this);
    box.radius = 16;
    box.borderColor = ColorSchemeExtension::outlineVariantColor(this);
    box.borderWidth = 1;
    // Insets the shape by half the border's width on each side, so a card of 200 by 100 is drawn
    // as 199 by 99.
    box.paint(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

QLabel *tradeFormLabel(const QString &text, TextStyle style, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Keeps Qt from guessing at rich text, so names that contain markup characters appear
    // literally.
    label->setTextFormat(Qt::PlainText);
    // The style was taken by value, so setting its colour leaves the caller's copy alone.
    style.color = color.rgba();
    applyTextStyle(*label, style);
    return label;
}

QLabel *tradeFormErrorLabel(QWidget *parent)
{
    // The scheme's error colour: the colour meant for these texts is near
    // black in both schemes and cannot be read on the dark cards.
    QLabel *label = tradeFormLabel({}, TextSchemeExtension::bodySmallTextStyle(parent),
                                   ColorSchemeExtension::errorColor(parent), parent);
    label->setWordWrap(true);
    label->setObjectName(QStringLiteral("tradeFormError"));
    // A child hidden explicitly stays hidden when its parent is shown, so the empty label takes no
    // room in the layout until there is an error.
    label->hide();
    return label;
}

void setTradeFormError(QLabel &label, const QString &text)
{
    if (label.text() != text)
        label.setText(text);
    // Visibility is set even when the text is unchanged, so it always follows from whether the
    // text is empty.
    label.setVisible(!text.isEmpty());
}

QPushButton *tradeFormOkButton(int height, QWidget *parent)
{
    auto *button = new QPushButton(keyText(QStringLiteral("OK")), parent);
    button->setObjectName(QStringLiteral("tradeFormOk"));
    button->setFixedHeight(height);
    button->setCursor(Qt::PointingHandCursor);
    // The disabled ground is the same colour at 35 percent opacity; the text colour is shared by
    // both states.
    QColor disabled = TradeFormLook::okColor();
    disabled.setAlphaF(0.35);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; border-radius: 12px;"
                                         " font-weight: 700; font-size: 15px; }"
                                         "QPushButton:disabled { background-color: %3; color: %2; }")
                              .arg(tradeFormCssColor(TradeFormLook::okColor()), tradeFormCssColor(TradeFormLook::onOkColor()), tradeFormCssColor(disabled)));
    return button;
}

QPushButton *tradeFormInfoButton(const QColor &color, QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("i"), parent);
    button->setObjectName(QStringLiteral("tradeFormInfo"));
    // The radius of 9 in the style sheet is half this side and makes the button a circle; change
    // the two together.
    button->setFixedSize(18, 18);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; color: %1; border-radius: 9px; padding: 0;"
                                         " font-size: 11px; font-weight: 700; background: transparent; }")
                              .arg(tradeFormCssColor(color)));
    return button;
}

} // namespace tavrin

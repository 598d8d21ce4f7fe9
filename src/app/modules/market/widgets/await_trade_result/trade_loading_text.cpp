/*
 * Shows the translated waiting text with a changing number of dots, advanced by a repeating timer
 * from the application clock. The timer, the constructor and style or language changes all go
 * through render(), which builds colour and text afresh from the current dot count.
 */
#include "app/modules/market/widgets/await_trade_result/trade_loading_text.h"

#include "app/utils/clock/clock.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/theme_scope.h"

#include <QEvent>

namespace tavrin {

TradeLoadingText::TradeLoadingText(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("tradeLoadingText"));
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    // Drawn once before the timer starts, so the label already has its text when a card measures
    // it straight after construction.
    render();
    timer_ = Clock::current().repeating(std::chrono::milliseconds(intervalMs), [this] {
        // Steps 1, 2, 3, 1: from 3, 3 % 3 + 1 is 1 again, so the count never reaches zero.
        dots_ = dots_ % 3 + 1;
        render();
    });
}

void TradeLoadingText::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // render() sets the palette, which raises a palette change and not one of these two events, so
    // it does not call itself again.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        render();
}

void TradeLoadingText::render()
{
    const QColor outline = QColor::fromRgba(ThemeScope::of(this)->colorScheme.color(ColorRole::outline));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, outline);
    setPalette(palette);
    setText(keyText(QStringLiteral("marketPage_trading")) + QString(dots_, QLatin1Char('.')));
}

} // namespace tavrin

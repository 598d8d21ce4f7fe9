#pragma once

#include "app/dataSdk/enums/coin_type.h"
#include "theme/text_style.h"

#include <QString>

#include <functional>

class QEvent;
class QLabel;
class QWidget;

namespace tavrin {

// The trade pages' small text pieces: a translated key, a plain-text
// label in a style (named when `objectName` is given, wrapping when
// asked) and the muted small style of secondary lines.
QString tradeKey(const char *key);
QLabel *tradeLabel(const QString &text, const TextStyle &style, QWidget *parent, const QString &objectName = {},
                   bool wrap = false);
TextStyle tradeMutedStyle(const QWidget *context);
// The coin's display name from the broker's supported coins ("—" before
// they are known).
QString tradeCoinName(CoinType coin);
// Takes a widget out of its parent and deletes it from the event loop, so
// that a pass over the application's widgets (a style sheet change) never
// meets it freed; null does nothing.
void discardWidget(QWidget *widget);
// Deletes the owner's layout and discards its direct child widgets.
void discardContents(QWidget *owner);
// For a language change: runs `rewrite` on the page once the event has
// reached every widget (it still walks those a rebuild would delete);
// other events do nothing.
void rewriteOnLanguageChange(QWidget *page, const QEvent *event, const std::function<void()> &rewrite);

} // namespace tavrin

#pragma once

#include "app/modules/market/widgets/await_trade_result/controllers/trade_result_dialog_value.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "theme/color_scheme.h"

#include <QColor>

#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace tavrin {

// The colours one card is drawn in.
struct TradeResultCardLook {
    QColor text;
    QColor muted;
    QColor box;
    QColor border;
    QColor accent;
    QColor onAccent;
    int avatarDiameter = 36;
};

// What the picture buttons do; the share callback gets the button pressed.
struct TradeResultPictureCallbacks {
    std::function<void()> save;
    std::function<void(QWidget *origin)> share;
};

// Red for a failure, the primary colour while loading, green for a
// success, the outline colour for a limit order still waiting.
QColor tradeResultStatusColor(const TradeResultDialogValue &value, const ColorScheme &scheme);
// A detail value's colour: red, green, or the card's text colour.
QColor tradeResultToneColor(TradeResultDialogDetailTone tone, const QColor &normal);
Icon tradeResultStatusGlyph(const TradeResultDialogValue &value, bool failureAsCross);
// The title: always the confirmation text while loading.
QString tradeResultTitle(const TradeResultDialogValue &value);

// A label of outside or translated text, never read as rich text.
QLabel *tradeResultLabel(const QString &text, const QColor &color, int pixelSize, bool bold, QWidget *parent = nullptr);
// The boxed maker sentence with the logo.
QWidget *tradeResultMakerRow(const TradeResultDialogValue &value, const TradeResultCardLook &look);
// The ticker in bold and one line per detail.
QWidget *tradeResultTickerBox(const TradeResultDialogValue &value, const TradeResultCardLook &look, bool boldValues);
// Save and share side by side.
QWidget *tradeResultPictureButtons(const TradeResultCardLook &look, const TradeResultPictureCallbacks &callbacks);
// A filled (primary) or outlined button that presses the action.
QPushButton *tradeResultActionButton(const TradeResultDialogAction &action, const TradeResultCardLook &look,
                                     int height);

} // namespace tavrin

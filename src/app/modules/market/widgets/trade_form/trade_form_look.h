#pragma once

#include "theme/kit_role_colors.h"
#include "theme/market_role_colors.h"
#include "theme/text_style.h"

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavrin {

// The colours with a meaning in the order form, and the small pieces every
// section of it is made of. Texts here are already translated; every label
// is plain text.
struct TradeFormLook {
    static QColor marketAccent() { return QColor::fromRgba(kMarketRoleColors.marketOrderAccent); }
    static QColor limitAccent() { return QColor::fromRgba(kMarketRoleColors.limitOrderAccent); }
    static QColor buyColor() { return QColor::fromRgba(kKitRoleColors.rise); }
    static QColor sellColor() { return QColor::fromRgba(kKitRoleColors.fall); }
    static QColor okColor() { return QColor::fromRgba(kMarketRoleColors.tradeFill); }
    static QColor onOkColor() { return QColor::fromRgba(kMarketRoleColors.onTradeFill); }

    static QColor accent(bool limitOrder) { return limitOrder ? limitAccent() : marketAccent(); }
    static QColor sideColor(bool buy) { return buy ? buyColor() : sellColor(); }
};

// A rounded card of the form on the scheme's surface; its column holds the
// sections' rows, 12 apart.
class TradeFormCard : public QFrame {
public:
    explicit TradeFormCard(QWidget *parent = nullptr, int padding = 16);

    QVBoxLayout *column() const { return column_; }
    // A title (and a subtitle under it when given) at the top of the card.
    void addTitle(const QString &title, const QString &subtitle = {}, int subtitleLines = 2);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *column_;
};

// A colour as a style sheet value ("rgba(r,g,b,a)").
QString tradeFormCssColor(const QColor &color);
// A plain-text label in the style and colour given.
QLabel *tradeFormLabel(const QString &text, TextStyle style, const QColor &color, QWidget *parent = nullptr);
// A label in the scheme's error colour, small; hidden while its text is empty.
QLabel *tradeFormErrorLabel(QWidget *parent = nullptr);
void setTradeFormError(QLabel &label, const QString &text);
// The green OK button of the given height.
QPushButton *tradeFormOkButton(int height, QWidget *parent = nullptr);
// A small round "i" button that opens an explanation.
QPushButton *tradeFormInfoButton(const QColor &color, QWidget *parent = nullptr);

} // namespace tavrin

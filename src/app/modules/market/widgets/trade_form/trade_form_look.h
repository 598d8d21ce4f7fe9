#pragma once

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
    static QColor marketAccent() { return QColor(0xFA, 0xB6, 0x24); }
    static QColor limitAccent() { return QColor(0x00, 0xA6, 0xEE); }
    static QColor buyColor() { return QColor(0x00, 0xB6, 0x70); }
    static QColor sellColor() { return QColor(0xFF, 0x4D, 0x4F); }
    static QColor okColor() { return QColor(0x09, 0xD0, 0x8C); }
    static QColor onOkColor() { return QColor(0x07, 0x1A, 0x14); }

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

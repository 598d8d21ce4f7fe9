#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

namespace tavrin {

class FinancialText;

// The colours of a listing's detail page for the view's scheme.
struct MarketDetailColours {
    QColor text, muted, blue, green, rule, card, tint, disabled, amber;
    static const QColor ink;
    static MarketDetailColours of(const QWidget *context);
};

// The card that frames every block of a listing's detail page: an optional
// title row (an icon symbol and the translated title), a gap, the child.
class MarketDetailSection : public QWidget {
public:
    struct Look {
        QString key = {};
        std::optional<QString> title = std::nullopt;
        QString icon = {};
        std::optional<QColor> iconColor = std::nullopt;
        int titleGap = 12;
        int padding = 18;
        // Off for a title that is, or holds, the users' own text.
        bool translateTitle = true;
    };

    MarketDetailSection(const Look &look, QWidget *child, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The named options of marketDetailText.
struct MarketDetailTextLook {
    double height = 1.5;
    bool muted = false;
    int size = 13;
    bool translate = true;
    int weight = 400;
    std::optional<QColor> color = std::nullopt;
    bool wrap = true;
};

// Every text of the detail page: primary or muted, translated unless the
// text is the users' own.
FinancialText *marketDetailText(const QString &text, MarketDetailTextLook look, QWidget *parent = nullptr);

// An outlined button with a symbol and a translated label; primary is the
// accent green with dark text. Without an action it is disabled.
struct MarketDetailButtonLook {
    QString key = {};
    bool primary = false;
    // Off for a label that is the users' own text (an author's name).
    bool translate = true;
};
QPushButton *marketDetailButton(const QString &label, const QString &icon, std::function<void()> action, MarketDetailButtonLook look = {},
                                QWidget *parent = nullptr);

// The one style sheet of a listing's pages, set once on the page: its
// widgets choose their look by the property "marketDetail" ("button",
// "primary", "flatMuted", "flatText", "link", "tab", "tabSelected",
// "tabs", "chip", "iconBox", "avatar"), so that no widget parses a sheet
// of its own.
QString marketDetailStyleSheet(const QWidget *context);

} // namespace tavrin

#pragma once

#include "app/widgets/icons/svg_icon_catalogue.h"

#include <QColor>
#include <QString>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace tavrin {

// The small views of the account window, all in its own dark scheme.
class AccountDialogParts {
public:
    // A label of a source text (translated unless `translate` is off) in the
    // given colour, size and weight; always plain text.
    static QLabel *text(const QString &source, QRgb color, int size, int weight = 400, bool translate = true);
    // A 1 px line.
    static QWidget *rule();
    // A badge: the colour mixed 55 % towards white on the colour at 20 % with a
    // border of the colour at 55 %.
    static QLabel *badge(const QString &source, QRgb color);
    // The badge's style sheet, for a badge whose colour changes.
    static QString badgeStyle(QRgb color);
    // A glyph tinted in the colour.
    static QLabel *glyph(Icon glyph, int side, QRgb color);
    // An icon button with a translated tooltip.
    static QToolButton *iconButton(Icon glyph, const QString &tooltip, std::function<void()> onPress);
    // The outlined button of a notice.
    static QPushButton *outlinedButton(const QString &source, std::function<void()> onPress);
    // A card box with a thin border.
    static QWidget *card();
    // Centres the child, at most `maxWidth` wide.
    static QWidget *centred(QWidget *child, int maxWidth);

    // A notice: a large icon, the title and the text as shown, and, with an
    // action label, a button that runs the action.
    static QWidget *notice(const QString &title, const QString &text, Icon icon, const QString &actionLabel = {},
                std::function<void()> action = {});

    AccountDialogParts() = delete;
};

} // namespace tavrin

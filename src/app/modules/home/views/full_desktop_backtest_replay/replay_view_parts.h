#pragma once

#include "theme/icon.h"

#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>

#include <functional>
#include <optional>

class QLayout;

namespace tavrin {

// The replay's action button: primary (the filled action colour) or
// secondary (outlined), the text through the catalogue; without a callback
// it is disabled.
QPushButton *replayActionButton(Icon glyph, const QString &label, std::function<void()> onPressed,
                                bool primary, QWidget *parent);
// A small bordered, rounded box holding one short text.
QLabel *replayChip(const QString &text, QWidget *parent);
// One line of small secondary text, cut with an ellipsis.
QWidget *replayTinyLabel(const QString &text, QWidget *parent, bool end = false);
// A text in the secondary colour at the given size (plain text).
QLabel *replayMutedText(const QString &text, QWidget *parent, int px = 11);
// A centred secondary text filling its place.
QLabel *replayCentredText(const QString &text, QWidget *parent, const QString &key = {});

// The place of a centred text in a layout that sizes it as its label (so
// the layout comes out as with the label itself), while the label stands
// only over its text, drawn where a label filling the place draws it:
// showing or hiding the text repaints the text alone, not all the place.
class ReplayCentredTextPlace final : public QWidgetItem {
public:
    explicit ReplayCentredTextPlace(QLabel *label) : QWidgetItem(label) {}

    void setGeometry(const QRect &place) override;
    QRect geometry() const override { return place_; }

private:
    QRect place_;
    // The box as last worked out, and what it was worked out from: the
    // text comes back to the same place whenever the table empties.
    struct Measured {
        QRect place;
        QString text;
        QFont font;
        Qt::Alignment alignment;
        bool wrap = false;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QRect box;
    };
    std::optional<Measured> measured_;
};
// The part of `place` a label filling it would draw its text in, with a
// margin for the glyphs' overhang, cut equally from opposite sides so that
// the text stays where it was; all of the place when the text's lines
// would come out otherwise.
QRect replayCentredTextBox(const QLabel &label, const QRect &place);

// Takes every item out of the layout; its widgets hide at once and are
// deleted on the next turn of the event loop (a click may still be on its
// way to one of them).
void replayEmptyLayout(QLayout &layout);

// The scroll areas below the root draw on their panel, not on the window
// colour.
void replayClearScrollBackgrounds(QWidget &root);

} // namespace tavrin

#pragma once

#include "theme/icon.h"

#include <QAbstractButton>

namespace tavrin {

// A round-cornered square button holding one line glyph: the close buttons
// of the media and web pages. The colours are the owner's (the video page
// is black in both themes).
class GlyphButton : public QAbstractButton {
    Q_OBJECT

public:
    struct Look {
        QColor background; // transparent for a bare icon
        QColor glyph;
        int side = 40;
        int glyphSide = 20;
        qreal radius = 18;
    };

    // The bare look of a title bar's button: the glyph in the theme's
    // on-surface colour on nothing.
    static Look titleBarLook(const QWidget *context, int glyphSide);

    GlyphButton(Icon glyph, Look look, QWidget *parent = nullptr);

    void setLook(Look look);
    void setGlyph(Icon glyph);
    const Look &look() const noexcept { return look_; }
    QSize sizeHint() const override { return {look_.side, look_.side}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Icon glyph_;
    Look look_;
};

} // namespace tavrin

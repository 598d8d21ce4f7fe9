#pragma once

#include "theme/icon.h"

#include <QAbstractButton>

namespace tavrin {

// An icon button of the chart controls: one glyph on an optional pill.
// The owner gives the colours (they follow its state); a disabled button
// shows its glyph faded.
class KlineControlButton : public QAbstractButton {
    Q_OBJECT

public:
    struct Look {
        int glyphSize = 18;
        QSize size{30, 30};
        QColor glyph;
        QColor background = Qt::transparent;
        QColor border = Qt::transparent;
        // The glyph takes the scheme's on-surface colour again whenever the
        // scheme changes.
        bool followsScheme = false;
    };

    KlineControlButton(Icon glyph, QWidget *parent = nullptr);

    // A bare glyph in the context's on-surface colour on a 30 px square.
    static Look plain(const QWidget *context, int glyphSize);
    // The two buttons that end both chart toolbars.
    static KlineControlButton *settingsButton(QWidget *parent);
    static KlineControlButton *fullScreenButton(QWidget *parent);

    void setGlyph(Icon glyph);
    Icon glyph() const noexcept { return glyph_; }
    void setLook(Look look);
    const Look &look() const noexcept { return look_; }

    QSize sizeHint() const override { return look_.size; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Icon glyph_;
    Look look_;
    bool hovered_ = false;
};

} // namespace tavrin

#pragma once

#include "app/widgets/desktop_kit/elided_text_label.h"

namespace tavrin {

// A colour role of the trade destination's palette.
using ChromeColor = QColor (*)(const QWidget *);

// Chrome text cut with an ellipsis after its last line (one unless given):
// a desktop catalogue text (or, without translation, data shown as given)
// at a pixel size, weight and palette role. It restyles itself on theme
// and language changes.
class ChromeLabel : public ElidedTextLabel {
    Q_OBJECT

public:
    ChromeLabel(QString source, double pixelSize, ChromeColor color, QWidget *parent = nullptr);
    ChromeLabel(QString source, double pixelSize, ChromeColor color, int maxLines, QWidget *parent);

    void setSource(QString source);
    const QString &source() const noexcept { return source_; }
    void setColorRole(ChromeColor color);
    void setFixedColor(const QColor &color);
    void setWeight(QFont::Weight weight);
    void setPixelSize(double pixelSize);
    void setTranslated(bool translated);

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    QString source_;
    double pixelSize_;
    ChromeColor role_;
    QColor fixed_;
    QFont::Weight weight_ = QFont::Normal;
    bool translated_ = true;
};

// The chrome's font at a pixel size (halves round up) and weight.
QFont chromeFont(double pixelSize, QFont::Weight weight = QFont::Normal);

} // namespace tavrin

#pragma once

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "theme/text_style.h"

#include <QColor>
#include <QList>
#include <QVariant>
#include <QWidget>

#include <optional>

namespace tavrin {

class FinancialAnimatedNumber;

// The text style of the trade panels' one-line numbers and cells: the
// application's family at the pixel size and weight, in the colour.
TextStyle chromeNumberStyle(double pixelSize, int weight, QColor color);

// A one-line animated number of the trade panels (240 ms, ellipsis, not
// translated) in a given colour or the text colour. A number keeps its
// colour from its start, so a new colour or theme puts a fresh number in
// place that takes over the value on screen.
class ChromeNumber : public QWidget {
    Q_OBJECT

public:
    ChromeNumber(double pixelSize, Qt::Alignment alignment, QWidget *parent = nullptr);

    // Changes of `text` animate (while `animate`) only while `identity`
    // stays the same.
    void setValue(const QString &text, std::optional<QColor> color, QVariant identity = {});
    void setAnimate(bool animate);
    void setWeight(int weight);
    // The colours its host fills under it, in turn (the first opaque): the
    // number paints them itself, so its rolls repaint it alone (see
    // FinancialAnimatedNumber::setGround).
    void setGround(QList<ChromeColor> ground);

    QString text() const;
    QColor shownColor() const { return shownColor_; }
    FinancialAnimatedNumber *number() const noexcept { return number_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    QColor wantedColor() const;

    double pixelSize_;
    Qt::Alignment alignment_;
    int weight_ = 400;
    bool animate_ = true;
    std::optional<QColor> color_;
    QList<ChromeColor> ground_;
    QColor shownColor_;
    QVariant identity_;
    FinancialAnimatedNumber *number_ = nullptr;
};

} // namespace tavrin

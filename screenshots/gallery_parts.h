#pragma once

#include "theme/text_style.h"

#include <QWidget>

class QLabel;

namespace tavrin {

// A rounded card in the scheme's surface colour holding a column of views.
class GalleryCard : public QWidget {
public:
    explicit GalleryCard(QWidget *parent = nullptr);
    void add(QWidget *view);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The page behind the cards, in the scheme's background colour.
class GalleryPage : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A plain-text, wrapping label in the style.
QLabel *galleryText(const QString &text, const TextStyle &style, QWidget *parent);

} // namespace tavrin

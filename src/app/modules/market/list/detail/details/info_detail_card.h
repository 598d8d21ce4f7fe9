#pragma once

#include "theme/text_style.h"

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace tavrin {

// The card of the order form's explanatory dialogs: a rounded surface as
// tall as its rows. Its rows are translated texts and colours of the theme
// in effect, so the card builds them again whenever the language or the
// theme changes.
class InfoDetailCard : public QFrame {
    Q_OBJECT

public:
    static constexpr int cardWidth = 360;

    QSize sizeHint() const override;

protected:
    explicit InfoDetailCard(QWidget *parent = nullptr);

    // Adds the card's rows; called on construction and after each change
    // of language or theme, over an emptied column.
    virtual void buildRows() = 0;
    // Builds the rows now (subclasses call it at the end of their
    // constructor, once their fields are set).
    void rebuild();

    // A row of one wrapping text.
    QLabel *addTextRow(const QString &text, const TextStyle &style);
    // A row of a text and, at its end, a value.
    void addValueRow(const QString &text, const QString &value);

    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *column_;
    bool rebuildQueued_ = false;
};

} // namespace tavrin

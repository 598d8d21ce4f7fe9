#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tavrin {

// A card of the console's WebSocket tab: a bold title over its rows, on a
// rounded surface a step above the page.
class DebugCard : public QWidget {
    Q_OBJECT

public:
    // The title is a desktop source text.
    explicit DebugCard(const QString &title, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return title_; }
    // Adds a row (or any view) below the others.
    void add(QWidget *row);
    // A thin line between groups of rows.
    void addDivider();
    // A heading inside the card.
    void addHeading(const QString &text);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();

    QLabel *title_;
    QVBoxLayout *rows_;
    QList<QLabel *> headings_;
};

} // namespace tavrin

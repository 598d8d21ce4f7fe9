#pragma once

#include <QColor>
#include <QTextLayout>
#include <QWidget>

namespace tavrin {

// A cell of a selectable result table: plain text wrapped at word
// boundaries, aligned to the top left. It lays its text out once for each
// width and keeps that layout for the size queries of every layout pass and
// for painting, so that a page turn shapes each new text once instead of
// once per query as a wrapping label does.
class ResultTextCell final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text)

public:
    ResultTextCell(int pixelSize, const QColor &colour, QWidget *parent = nullptr);

    const QString &text() const noexcept { return text_; }
    void setText(const QString &text);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layOut(int width) const;

    QString text_;
    QColor colour_;
    mutable QTextLayout layout_;
    mutable int laidWidth_ = -1;
    mutable int laidHeight_ = 0;
    // The widest line of a layout that broke only at the text's own line
    // breaks; -1 otherwise.
    mutable int unbrokenWidth_ = -1;
};

} // namespace tavrin

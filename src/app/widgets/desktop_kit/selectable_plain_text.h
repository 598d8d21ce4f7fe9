#pragma once

#include <QTextEdit>

namespace tavrin {

// A read-only plain text the user can select and copy, wrapped at word
// boundaries and, where one word is wider than the line, inside it. A
// word-wrapped QLabel breaks only between words, so one long token (a
// compact JSON request, a hash) sets the minimum width of every layout
// above it; this text takes the width it is given and its height follows the lines
// laid out at that width.
class SelectablePlainText : public QTextEdit {
    Q_OBJECT

public:
    explicit SelectablePlainText(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return toPlainText(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitHeight();
};

} // namespace tavrin

#pragma once

#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace tavrin {

// The outline of a form field with its label floating in a gap of the
// top border: content (prefix, text, suffix) in a row inside a rounded
// border. The label and the border follow the theme; an error turns them
// into the error colour.
class OutlinedFieldFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int radius = 16;
    static constexpr int labelGap = 4;
    static constexpr int paddingX = 12;
    static constexpr int minHeight = 56;

    explicit OutlinedFieldFrame(QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const { return label_; }
    void setError(bool error);
    QHBoxLayout *row() const { return row_; }
    // Puts a text editor in the row (stretching), without a border of its
    // own: the outline is the frame's.
    void addEditor(QLineEdit *editor);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
    int labelHeight() const;
    void applyTheme();

    QString label_;
    bool error_ = false;
    QHBoxLayout *row_;
};

// Lays the two notes under a field out below it in the column: the error
// (plain text, wrapping) taking the room, the counter at the end.
void addFieldNotes(QBoxLayout &column, QLabel &error, QLabel &counter);

// The two notes under a field, in the theme of the context: the error in
// the error colour and the character counter in the muted one, both in the
// small body style.
void styleFieldNotes(QLabel &error, QLabel &counter, const QWidget *context);

} // namespace tavrin

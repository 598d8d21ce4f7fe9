#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace tavrin {

// The outlined free-text field of a reason: as many lines as the text
// needs, at most `maxLength` characters (typing or pasting beyond them is
// cut back), with the count of characters under it.
class ReasonField : public QWidget {
    Q_OBJECT

public:
    ReasonField(const QString &hint, int maxLength, QWidget *parent = nullptr);

    QPlainTextEdit *editor() const { return editor_; }
    QLabel *counter() const { return counter_; }
    // Shows the text without reporting it as typed.
    void setText(const QString &text);

signals:
    // Every change the user makes.
    void textEdited(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    void onChanged();
    void fitHeight();
    void applyTheme();

    QPlainTextEdit *editor_;
    QLabel *counter_;
    int maxLength_;
    bool setting_ = false;
};

} // namespace tavrin

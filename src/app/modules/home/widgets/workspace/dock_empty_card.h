#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace tavrin {

// Shown when a workspace has no window to show: an icon, a line of text and
// a button that restores the default layout.
class DockEmptyCard : public QWidget {
    Q_OBJECT

public:
    explicit DockEmptyCard(std::function<void()> onRestore, QWidget *parent = nullptr);

    QPushButton *restoreButton() const { return restore_; }
    QLabel *message() const { return message_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    QWidget *icon_;
    QLabel *message_;
    QPushButton *restore_;
};

} // namespace tavrin

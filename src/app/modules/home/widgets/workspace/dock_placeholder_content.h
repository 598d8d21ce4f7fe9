#pragma once

#include <QWidget>

class QLabel;

namespace tavrin {

// The content of a panel whose content type has no view yet: on the panel
// background, below the row the frame's buttons take, a centred card with
// the panel's title and a line saying that the window has nothing to show
// yet. Follows the scheme and the language.
class DockPlaceholderContent : public QWidget {
    Q_OBJECT

public:
    // The title is a source text of the desktop catalogue.
    explicit DockPlaceholderContent(QString title, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return title_; }
    QLabel *messageLabel() const { return message_; }
    QWidget *card() const { return card_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyStyle();
    void fitMessage();

    QString sourceTitle_;
    QWidget *card_;
    QLabel *title_;
    QLabel *message_;
};

} // namespace tavrin

#pragma once

#include <QColor>
#include <QLabel>
#include <QList>

#include <functional>

namespace tavrin {

// One wrapping paragraph made of coloured pieces, each in a colour of the
// current theme, one of them optionally a link; redrawn on every theme
// change. Every piece is escaped: typed accounts stay plain text.
class ColouredSentence : public QLabel {
    Q_OBJECT

public:
    struct Piece {
        QString text;
        std::function<QColor(const QWidget *)> color;
        bool link = false;
    };

    explicit ColouredSentence(QList<Piece> pieces, QWidget *parent = nullptr);

    // Runs when the link piece is clicked.
    void setOnLink(std::function<void()> onLink) { onLink_ = std::move(onLink); }
    // The sentence without markup.
    QString plainText() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void render();

    QList<Piece> pieces_;
    std::function<void()> onLink_;
    bool rendering_ = false;
};

} // namespace tavrin

#pragma once

#include <QAbstractButton>

namespace tavrin {

// A pill text button of the page chart toolbar (MA, BOLL, VOL): primary
// text on a faint primary fill while active, muted text on nothing
// otherwise. Its colours follow the theme.
class KlineTextButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 14;
    static constexpr int verticalPadding = 5;
    static constexpr int minimumHeight = 30;

    explicit KlineTextButton(const QString &text, QWidget *parent = nullptr);

    void setActive(bool active);
    bool isActive() const noexcept { return active_; }

    // The label colour, fill and border in the context's theme.
    struct Colors {
        QColor text;
        QColor background;
        QColor border;
        QColor pressed;
    };
    static Colors colors(const QWidget *context, bool active);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont labelFont() const;

    bool active_ = false;
};

} // namespace tavrin

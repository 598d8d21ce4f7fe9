#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace tavrin {

// A strip on the warning colour at 7 % with an info glyph and the muted
// text (translated, wrapping); with a close action, a "关闭提示" button.
class CompositionMessageStrip : public QWidget {
    Q_OBJECT

public:
    explicit CompositionMessageStrip(std::function<void()> onClose = {}, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *label_ = nullptr;
};

} // namespace tavrin

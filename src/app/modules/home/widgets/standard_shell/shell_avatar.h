#pragma once

#include <QCoroTask>
#include <QImage>
#include <QWidget>

namespace tavrin {

// A small avatar of the standard shell: an image (an address from outside
// data, loaded through the image cache, or a compiled-in resource) filling
// the shape, else a short text on a faint primary fill, else a plain
// neutral fill.
class ShellAvatar : public QWidget {
    Q_OBJECT

public:
    enum class Shape { round, square };

    ShellAvatar(Shape shape, int side, QWidget *parent = nullptr);

    // An http or https address; anything else shows the fallback.
    void setImageUrl(const QString &address);
    // A compiled-in image (":/..."); never a file path.
    void setImageResource(const QString &resource);
    // The fallback text; empty: the plain neutral fill.
    void setFallbackText(const QString &text);

    QString fallbackText() const { return text_; }
    bool showsImage() const { return !image_.isNull(); }

    QSize sizeHint() const override { return {side_, side_}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> load(QString address);

    Shape shape_;
    int side_;
    QString address_;
    QString text_;
    QImage image_;
};

} // namespace tavrin

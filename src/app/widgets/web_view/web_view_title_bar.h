#pragma once

#include <QWidget>

#include <functional>

namespace tavrin {

class ElidedTextLabel;
class GlyphButton;
class ProgressLine;

// The web page's own title bar: a close button at the leading edge, the
// title (plain text, up to two lines), and under it, while a load is under
// way, a 10-pixel strip holding the progress line.
class WebViewTitleBar : public QWidget {
    Q_OBJECT

public:
    WebViewTitleBar(std::function<void()> close, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    // Below 1 shows the strip with the progress; 1 hides it.
    void setProgress(double progress);
    bool showsProgress() const;
    GlyphButton *closeButton() const noexcept { return close_; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyStyle();

    GlyphButton *close_;
    ElidedTextLabel *title_;
    QWidget *strip_;
    ProgressLine *progress_;
};

} // namespace tavrin

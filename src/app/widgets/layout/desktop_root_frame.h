#pragma once

#include <QPointer>
#include <QWidget>

namespace tavrin {

class AmbientOrb;

// The backdrop around a page in the simple desktop UI mode: a diagonal
// gradient with two still ambient orbs (one over the top right corner, one
// over the bottom left), colours by the scheme in effect, and the page on
// top of them inside a padding of 8, centred, at most 1920 wide.
class DesktopRootFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int padding = 8;
    static constexpr int maximumPageWidth = 1920;

    // Takes the page as its child.
    explicit DesktopRootFrame(QWidget *page, QWidget *parent = nullptr);

    QWidget *page() const { return page_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool isDark() const;
    void applyTheme();
    void place();

    QPointer<QWidget> page_;
    AmbientOrb *upperOrb_;
    AmbientOrb *lowerOrb_;
};

} // namespace tavrin

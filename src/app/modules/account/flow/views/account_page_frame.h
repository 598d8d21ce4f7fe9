#pragma once

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavrin {

class GlyphButton;

// The frame of a standalone account page: an empty app bar holding only a
// back button, and below it the page's column, at most 560 wide, centred,
// with side margins of 30 in screen-adapted units, scrolling when the
// window is short.
class AccountPageFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int appBarHeight = 56;
    static constexpr int maximumContentWidth = 560;

    AccountPageFrame(std::function<void()> back, QWidget *parent = nullptr);

    // Where the page puts its content.
    QVBoxLayout *content() const { return content_; }
    GlyphButton *backButton() const { return back_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();

    GlyphButton *back_;
    QVBoxLayout *content_;
};

} // namespace tavrin

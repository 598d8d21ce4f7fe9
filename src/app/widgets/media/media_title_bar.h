#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace tavrin {

class FinancialText;
class GlyphButton;

// The title bar of the media pages: a back button at the leading edge and
// an optional desktop title; 80 high in a window wider than 600, else 56.
class MediaTitleBar : public QWidget {
    Q_OBJECT

public:
    // An empty title shows none.
    MediaTitleBar(const QString &desktopTitle, std::function<void()> back, QWidget *parent = nullptr);

    GlyphButton *backButton() const noexcept { return back_; }
    FinancialText *titleText() const noexcept { return title_; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyStyle();

    GlyphButton *back_;
    FinancialText *title_ = nullptr;
};

} // namespace tavrin

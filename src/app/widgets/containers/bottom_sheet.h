#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

namespace tavrin {

class BoxOverlay;

// The kit's bottom sheet: a panel over a dim barrier on the bottom edge of
// its window, at the full width and a share of the window's height, with
// rounded top corners and a drag handle above its content. A press on the
// barrier, Escape or `dismiss` closes it; it deletes itself then.
class BottomSheet : public QWidget {
    Q_OBJECT

public:
    static constexpr double heightFactor = 0.8;
    static constexpr int cornerRadius = 20;

    // Takes the content.
    explicit BottomSheet(QWidget *content, QWidget *parent = nullptr);

    QWidget *content() const { return content_; }
    // Shows the sheet over the context's window; completes when it has gone.
    static QCoro::Task<void> open(QWidget *context, BottomSheet *sheet);
    void dismiss();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *content_;
    QPointer<BoxOverlay> overlay_;
};

} // namespace tavrin

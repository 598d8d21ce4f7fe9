#pragma once

#include <QWidget>

namespace tavrin {

// A thin linear progress line in the primary colour over a faint track.
class ProgressLine : public QWidget {
    Q_OBJECT

public:
    explicit ProgressLine(QWidget *parent = nullptr);

    // 0 to 1.
    void setProgress(double progress);
    double progress() const noexcept { return progress_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double progress_ = 0;
};

} // namespace tavrin

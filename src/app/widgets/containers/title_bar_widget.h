#pragma once

#include <QWidget>

class QLabel;

namespace tavrin {

// A page title, optionally with a trailing view at its end and a subtitle
// 10 below it. The texts come translated from the owner.
class TitleBarWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int subtitleGap = 10;

    struct Settings {
        QString title;
        QString subtitle;
        bool bold = false;
        QWidget *trailing = nullptr;
    };

    explicit TitleBarWidget(const Settings &settings, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return title_; }
    // Null without a subtitle.
    QLabel *subtitleLabel() const { return subtitle_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();

    QLabel *title_;
    QLabel *subtitle_ = nullptr;
    bool bold_;
};

} // namespace tavrin

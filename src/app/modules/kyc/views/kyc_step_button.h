#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>

namespace tavrin {

// The action of one onboarding step: the label centred on a fill of the
// step's colours, a pill (compact form) or a rounded box (desktop form).
// An inactive button keeps its place, is drawn in the colours given for
// it and ignores presses.
class KycStepButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Shape { pill, rounded };

    struct Settings {
        Shape shape = Shape::pill;
        QString label;
        QColor fill;
        QColor text;
        bool active = true;
        std::function<void()> onTap;
    };

    explicit KycStepButton(Settings settings, QWidget *parent = nullptr);

    bool isActive() const { return settings_.active; }
    QColor fillColor() const { return settings_.fill; }
    QColor textColor() const { return settings_.text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    Settings settings_;
};

} // namespace tavrin

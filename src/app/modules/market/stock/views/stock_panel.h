#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>

#include <functional>

namespace tavrin {

// A plain-text label showing a translation key in the current language,
// looked up again when the language changes.
class StockKeyText : public QLabel {
    Q_OBJECT
public:
    StockKeyText(QString key, QWidget *parent = nullptr);

    const QString &key() const noexcept { return key_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QString key_;
};

// A rounded, lightly tinted panel of the stock workspace; with a tap action
// the whole panel is one tap target.
class StockPanel : public QFrame {
    Q_OBJECT
public:
    explicit StockPanel(QWidget *parent = nullptr);

    void setTint(const QColor &accent, double strength);
    void setRadius(int radius);
    void setOnTap(std::function<void()> onTap);

    // A plain-text label in the panel's font at a size and weight.
    static QLabel *text(const QString &value, int pixels, int weight, QWidget *parent);
    // The same for a translation key, following the language.
    static QLabel *keyText(const QString &key, int pixels, int weight, QWidget *parent);
    // The same for a desktop source text, following the language.
    static QLabel *desktopText(const QString &source, int pixels, int weight, QWidget *parent);
    // Gives a label its text colour.
    static void tone(QLabel *label, const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::optional<QColor> accent_;
    double strength_ = 0.06;
    int radius_ = 16;
    std::function<void()> onTap_;
};

} // namespace tavrin

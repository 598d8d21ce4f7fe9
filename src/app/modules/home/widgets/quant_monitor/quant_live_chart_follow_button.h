#pragma once

#include <QColor>
#include <QString>
#include <QToolButton>

namespace tavrin {

// The live chart's follow control: "实时跟随" while the picture follows
// the market, "继续" while it is frozen. In its narrow form it shows only a
// glyph (pause while following, play while frozen), its text then being
// its tooltip and accessible name. Texts come translated.
class QuantLiveChartFollowButton final : public QToolButton {
public:
    explicit QuantLiveChartFollowButton(QWidget *parent = nullptr);

    // What the control says and does, and the colour it says it in.
    void setState(bool following, const QString &text, const QString &action, const QColor &ink);
    void setNarrow(bool narrow);
    bool narrow() const noexcept { return narrow_; }
    // The width it takes in its narrow or its text form, whatever form it
    // has now.
    int formWidth(bool narrow) const;

private:
    void apply();

    bool following_ = true;
    QString text_;
    QString action_;
    QColor ink_;
    bool narrow_ = false;
};

} // namespace tavrin

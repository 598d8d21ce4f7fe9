#pragma once

#include "theme/text_style.h"

#include <QWidget>

#include <optional>

class QTextLayout;

namespace tavrin {

// A search result text with every occurrence of the searched keyword in
// the highlight style (found without regard to case, each keeping the
// text's own characters), cut with an ellipsis after the maximum number of
// lines. The text is outside text: drawn as it is, never read as markup.
class LightTextWidget : public QWidget {
    Q_OBJECT

public:
    struct Settings {
        QString text = {};
        QString keyword = {};
        // The body-medium style in the on-surface colour when none.
        std::optional<TextStyle> normalStyle = {};
        // The normal style in the primary colour when none.
        std::optional<TextStyle> highlightStyle = {};
        // No limit when none.
        std::optional<int> maxLines = {};
    };

    explicit LightTextWidget(Settings settings, QWidget *parent = nullptr);
    ~LightTextWidget() override;

    void setSettings(Settings settings);
    const Settings &settings() const { return settings_; }

    // The lines drawn at a width, and whether the text was cut there.
    int lineCount(int width) const;
    bool isElided(int width) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Lines;
    Lines layOut(int width) const;
    TextStyle normalStyle() const;
    TextStyle highlightStyle() const;

    Settings settings_;
};

} // namespace tavrin

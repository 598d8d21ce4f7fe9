#pragma once

#include "app/modules/settings/centre/views/settings_page_parts.h"

#include <QWidget>

namespace tavrin {

class FinancialText;

// A faintly filled, rounded card of one fact: a small dimmed caption (none
// when empty) above a large bold value. Captions and values are shown as
// given, or through the desktop catalogue when `translate` is set; values
// that come from data stay as they are.
class SettingsInfoCard : public SettingsThemedWidget {
    Q_OBJECT

public:
    struct Settings {
        QString caption;
        QString value;
        bool translateCaption = true;
        bool translateValue = false;
        // 0 for no limit; over it the value is cut with an ellipsis.
        int valueLines = 0;
        // The value's size in points.
        int valueSize = 20;
        // 0 to follow the content; otherwise the caption stands at the top
        // and the value at the bottom.
        int fixedHeight = 0;
        // A plain value (a text rather than a figure) is neither large nor bold.
        bool plainValue = false;
    };

    explicit SettingsInfoCard(Settings settings, QWidget *parent = nullptr);

    void setValue(const QString &value);
    FinancialText *captionText() const { return caption_; }
    FinancialText *valueText() const { return value_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void applyTheme() override;

private:

    Settings settings_;
    FinancialText *caption_;
    FinancialText *value_;
};

} // namespace tavrin

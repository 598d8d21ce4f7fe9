#pragma once

#include "app/widgets/chart/view_models/indicator_editor_rules.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QWidget;

namespace tavrin {

// The controls of the indicator parameter editors and dialogs. Control keys
// are object names; every label, option and title passes through the
// desktop catalogue (the timeframe codes excepted). Colours are read at
// build time: the editors build again when the scheme changes.
class IndicatorEditorControls {
public:
    // The error colour of the desktop chart views.
    static QColor errorColor(const QWidget *context);

    // A label (muted, font size 12) over the control.
    static QWidget *labelled(const QString &label, QWidget *control, const QWidget *context);
    // A text in the given colour, word-wrapped.
    static QLabel *message(const QString &text, const QColor &color, bool translate = true);

    // A drop-down whose item data are the option values; the current value
    // is shown only when it is one of them. Choosing passes the value on.
    static QComboBox *select(const QString &key, const QString &name, const IndicatorOptions &options,
                             const QString &current, std::function<void(const QString &)> chosen);
    // A single-line field that asks for a numeric keyboard; every edit
    // passes the whole text on.
    static QLineEdit *textField(const QString &key, const QString &text, std::function<void(const QString &)> edited);
    // The current colour and the presets, each with a swatch.
    static QComboBox *colorSelect(const QString &key, quint32 current, std::span<const quint32> presets,
                                  std::function<void(quint32)> chosen);
    static QCheckBox *checkBox(const QString &key, const QString &title, bool checked,
                               std::function<void(bool)> toggled);

    // The views at full width in a vertically scrolling column, 16 px above
    // the first.
    static QScrollArea *scroll(const QList<QWidget *> &views);

    // "All Timeframes" and one check box per code; keys are keyPrefix +
    // "timeframe-all" and keyPrefix + "timeframe-" + code.
    static QList<QWidget *> timeframeControls(const QString &keyPrefix, const QStringList &timeframes,
                                              std::function<void(bool)> all,
                                              std::function<void(const QString &, bool)> code);

    IndicatorEditorControls() = delete;
};

} // namespace tavrin

#pragma once

#include "theme/icon.h"

#include <QAbstractButton>
#include <QDate>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tavrin {

// The small views of the import forms. They keep no state of their own:
// the forms make them afresh with new values. Texts pass through the
// desktop catalogue unless said otherwise.

// A 30-pixel tab: icon and label, tinted and underlined when selected.
class ImportTab : public QAbstractButton {
    Q_OBJECT

public:
    ImportTab(QString label, Icon icon, bool selected, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString label_;
    Icon icon_;
    bool selected_;
};

// A plain-text label of the data screens: the text as given (callers pass
// it through the catalogue when it is a source text), at a pixel size, in
// a colour.
QLabel *dataLabel(const QString &text, int px, const QColor &color, QWidget *parent, int weight = QFont::Normal,
                  bool wrap = false);

// A label column exactly 120 pixels wide, then the child.
QWidget *importFormRow(const QString &label, QWidget *child, QWidget *parent = nullptr);

// A bordered 31-pixel box showing one line and a trailing icon: the closed
// select and the date field.
class ImportBox : public QAbstractButton {
    Q_OBJECT

public:
    ImportBox(Icon trailing, QWidget *parent = nullptr);
    // The line, muted as a placeholder.
    void setLine(QString line, bool placeholder);
    const QString &line() const { return line_; }
    bool isPlaceholder() const { return placeholder_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Icon trailing_;
    QString line_;
    bool placeholder_ = false;
};

// A drop-down of texts: a tap opens a menu under the box, as wide as the
// box, one 30-pixel item per option. Enabled only with onSelected and at
// least one option.
class ImportSelect : public ImportBox {
    Q_OBJECT

public:
    struct Options {
        std::optional<QString> value = std::nullopt;
        QString placeholder = {};
        QStringList options = {};
        std::function<void(const QString &)> onSelected = {};
        // The shown text of an option; the option itself when it gives none.
        std::function<std::optional<QString>(const QString &)> labelFor = {};
        // Whether the labels are source texts of the catalogue.
        bool translate = false;
    };

    explicit ImportSelect(Options options, QWidget *parent = nullptr);

    // The text shown for a value.
    QString labelOf(const QString &value) const;
    const Options &options() const { return options_; }
    // Chooses an option as the menu would (tests and keys).
    void choose(const QString &option);

private:
    void openMenu();

    Options options_;
};

// The date as yyyy-MM-dd with a calendar icon; a tap calls onTap.
class ImportDateField : public ImportBox {
    Q_OBJECT

public:
    ImportDateField(QDate date, std::function<void()> onTap, QWidget *parent = nullptr);
};

// The label above a text field bound to the caller's text; the field is
// named "csv-import-" + the label's source text.
class CsvImportField : public QWidget {
    Q_OBJECT

public:
    CsvImportField(const QString &label, const QString &text, bool multiline, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    void setInputEnabled(bool enabled);
    QWidget *input() const;

signals:
    void edited(const QString &text);

private:
    QLineEdit *line_ = nullptr;
    QPlainTextEdit *block_ = nullptr;
};

// The decoration of every text input of the import forms: the hint
// translated and muted, dense, filled, outlined with radius 5.
void styleImportInput(QLineEdit &input, const QString &hint);
// The CSV form's buttons: filled green, or outlined (or plain) secondary.
void styleCsvPrimary(QPushButton &button);
void styleCsvSecondary(QPushButton &button, bool outlined = true);

} // namespace tavrin

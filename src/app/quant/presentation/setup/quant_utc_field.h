#pragma once

#include <QCoroTask>
#include <QWidget>

#include <functional>

namespace tavrin {

class QuantWorkbenchInput;

// One UTC date-time typed as ISO-8601 text, with a calendar button that
// picks a day and a time in a dialog. The text is never turned into local
// time.
class QuantUtcField : public QWidget {
    Q_OBJECT

public:
    QuantUtcField(const QString &label, const QString &text, std::function<void(const QString &)> onChanged,
                  bool enabled, const QString &key, QWidget *parent = nullptr);

    QuantWorkbenchInput *input() const noexcept { return input_; }
    void setText(const QString &text);
    // The dialog; on a pick the field's text becomes the instant's ISO text
    // and the caller hears it.
    QCoro::Task<void> pick();

private:
    QuantWorkbenchInput *input_ = nullptr;
    std::function<void(const QString &)> onChanged_;
};

// What to back-test: a strategy project or a saved Python strategy, and
// the button that imports a model.
class QuantReplayModelPicker : public QWidget {
    Q_OBJECT

public:
    QuantReplayModelPicker(const QString &value, const QList<std::pair<QString, QString>> &choices,
                           std::function<void(const QString &)> onChanged, std::function<void()> onImport,
                           QWidget *parent = nullptr);
};

} // namespace tavrin

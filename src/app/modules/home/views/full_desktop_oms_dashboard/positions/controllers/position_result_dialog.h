#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// One detail line of the close result: a translation key, a value and
// its tone.
struct PositionResultLine {
    enum class Tone { normal, positive, negative };
    QString labelKey;
    QString value;
    Tone tone = Tone::normal;

    bool operator==(const PositionResultLine &) const = default;
};

// The panel's own trade-result dialog as the close flow drives it:
// loading while a close awaits its confirmation, then success with the
// detail lines (default title and subtitle, only "Done", picture actions
// on) or failure with a message. The application's implementation is the
// shared trade-result dialog.
class PositionResultDialog {
public:
    virtual ~PositionResultDialog() = default;
    virtual void showLoading() = 0;
    virtual void showSuccess(const QList<PositionResultLine> &lines, const std::optional<QString> &makerLogo,
                             const std::optional<QString> &makerName, const QString &ticker) = 0;
    virtual void showFailure(const QString &message) = 0;
    virtual void close() = 0;
};

} // namespace tavrin

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <tuple>
#include <variant>

namespace tavrin {

// What the inspection reads of outside text: the runtime description
// "active.json" and the probe's answer line.
struct QuantRuntimeDescription {
    static constexpr qsizetype sizeLimit = 1048576;

    QString pythonRelativePath;
    QString environmentRelativePath;
    QString sdkVersion;

    // The description's fields, or the not-ready message of the first
    // check it fails. FormatException when it is not a JSON object.
    static std::variant<QuantRuntimeDescription, QString> read(const QByteArray &bytes);

    // Implementation, Python version, SDK version.
    using ProbeAnswer = std::tuple<QString, QString, QString>;
    // The probe's answer from its output (trimmed, one JSON object with the
    // three texts), or none.
    static std::optional<ProbeAnswer> readProbeAnswer(const QByteArray &output);
};

} // namespace tavrin

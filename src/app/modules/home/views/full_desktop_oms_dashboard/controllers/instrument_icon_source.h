#pragma once

#include <QString>
#include <QStringList>

namespace tavrin {

// What an instrument logo text stands for: an image address (http or
// https), a compiled-in asset ("assets/..."), one or two text parts, or
// nothing (the chart symbol).
struct InstrumentIconSource {
    enum class Kind { network, asset, text, fallback };

    Kind kind = Kind::fallback;
    // The address or the resource path.
    QString location;
    // The first two non-empty parts between commas, untrimmed.
    QStringList parts;

    static InstrumentIconSource of(const QString &icon);
    // Where an "assets/" text lives among the compiled resources.
    static QString resourcePath(const QString &assetText);
};

} // namespace tavrin

#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <mutex>
#include <tuple>

namespace tavrin {

// A label's text as it stands in one font: translated, how far it
// advances and its line's ascent and descent, in canvas units.
struct OptimizationSurfaceTextMeasure {
    QString text;
    double advance = 0;
    double ascent = 0;
    double descent = 0;
};

// A text broken into lines within a width: its lines, the widest one's
// width, and how far below the top of a line's box its baseline sits.
struct OptimizationSurfaceWrappedText {
    QStringList lines;
    double width = 0;
    double ascentShift = 0;
};

// Keeps the measures of the label texts of one view's pictures. Shaping a
// text costs far more than drawing it, and a drag turns the picture, not
// its texts: every band of every picture measures each text once. Bands
// paint on several workers at once; two that miss the same text together
// both measure it, alike.
class OptimizationSurfaceTextMeasures {
public:
    // A text in a language, in a font (its key) at a resolution.
    struct Key {
        QString source;
        QString language;
        QString font;
        int dpi = 96;

        bool operator<(const Key &other) const
        {
            return std::tie(source, language, font, dpi) < std::tie(other.source, other.language, other.font, other.dpi);
        }
    };

    // A text broken within `limit`, lines `lineHeight` apart.
    struct WrapKey {
        Key text;
        double limit = 0;
        double lineHeight = 0;

        bool operator<(const WrapKey &other) const
        {
            return std::tie(text, limit, lineHeight) < std::tie(other.text, other.limit, other.lineHeight);
        }
    };

    OptimizationSurfaceTextMeasure measureFor(const Key &key, const std::function<OptimizationSurfaceTextMeasure()> &measure);
    OptimizationSurfaceWrappedText wrappedFor(const WrapKey &key, const std::function<OptimizationSurfaceWrappedText()> &wrap);
    // The texts measured and wrapped.
    size_t size() const;

    // Beyond this many texts (hovers over many trials each bring their
    // tooltip's), the measures start again.
    static constexpr size_t kMostKept = 512;

private:
    template <typename Kept, typename Made>
    Made keptOrMade(std::map<Kept, Made> &kept, const Kept &key, const std::function<Made()> &make);

    mutable std::mutex mutex_;
    std::map<Key, OptimizationSurfaceTextMeasure> measures_;
    std::map<WrapKey, OptimizationSurfaceWrappedText> wrapped_;
};

} // namespace tavrin

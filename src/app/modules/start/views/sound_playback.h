#pragma once

#include <QUrl>

#include <functional>
#include <memory>

namespace tavrin {

// One audio player as the start sound uses it. Destroying it releases the
// player (and stops its sound); after that its load reports nothing.
class SoundPlayback {
public:
    virtual ~SoundPlayback() = default;

    // Starts loading the source; `loaded` is called once, later, with
    // whether the sound is ready to play.
    virtual void load(const QUrl &source, std::function<void(bool loaded)> loaded) = 0;
    virtual void play() = 0;
};

// Makes a player; null or empty means no sound can be made.
using SoundPlaybackFactory = std::function<std::unique_ptr<SoundPlayback>()>;

} // namespace tavrin

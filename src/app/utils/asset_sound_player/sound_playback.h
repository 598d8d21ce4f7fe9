#pragma once

#include <QUrl>

#include <functional>
#include <memory>

namespace tavrin {

// One audio player of one sound (the start sound, the sound effects).
// Destroying it releases the player (and stops its sound); after that its
// load reports nothing.
class SoundPlayback {
public:
    virtual ~SoundPlayback() = default;

    // Starts loading the source; `loaded` is called once, later, with
    // whether the sound is ready to play.
    virtual void load(const QUrl &source, std::function<void(bool loaded)> loaded) = 0;
    // Plays the loaded sound from its start, also while it still sounds.
    virtual void play() = 0;
    virtual void stop() = 0;
};

// Makes a player; null or empty means no sound can be made.
using SoundPlaybackFactory = std::function<std::unique_ptr<SoundPlayback>()>;

} // namespace tavrin

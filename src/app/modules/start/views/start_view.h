#pragma once

#include "app/modules/start/controllers/boot_animation_frame.h"
#include "app/modules/start/views/boot_logo_pieces.h"
#include "app/modules/start/views/media_sound_playback.h"
#include "app/utils/asset_sound_player/sound_playback.h"
#include "app/utils/clock/timer.h"
#include "theme/sign_in_role_colors.h"

#include <QString>
#include <QWidget>

#include <chrono>
#include <memory>

namespace tavrin {

class StartSound;

// The start screen: the brand colour, the boot animation in the middle
// (glow, logo and wordmark) and a footer with the year and the company. The
// animation runs once over 2,800 ms on the clock from construction, at
// about 60 frames a second; the start sound is made at the same time and
// released with the view.
class StartView : public QWidget {
    Q_OBJECT

public:
    static constexpr QRgb brandColor = signInRoleColors(Brightness::dark).startBrand;
    static constexpr QRgb traderColor = signInRoleColors(Brightness::dark).startTrader;
    static constexpr std::chrono::milliseconds frameInterval{16};

    explicit StartView(QString companyName, const SoundPlaybackFactory &sound = &MediaSoundPlayback::make,
                       QWidget *parent = nullptr);
    ~StartView() override;

    // Stops the animation and shows its frame at the given time from the
    // start (pictures of single frames).
    void showFrameAt(std::chrono::milliseconds elapsed);

    // Progress of the animation, 0 to 1.
    double progress() const { return progress_; }
    bool isAnimating() const { return frames_.isActive(); }
    // The footer line: "© <local year> <company>".
    QString footerText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void tick();
    void paintGlow(QPainter &painter, const BootAnimationFrame &frame) const;
    void paintWordmark(QPainter &painter, const BootAnimationFrame &frame, QRectF line) const;
    void paintFooter(QPainter &painter) const;
    // "Tavrin" and " Trader" fonts at the theme's display size.
    QFont brandFont() const;
    QFont traderFont() const;

    QString companyName_;
    BootLogoPieces logo_;
    qint64 startedMs_;
    double progress_ = 0;
    Timer frames_;
    std::unique_ptr<StartSound> sound_;
};

} // namespace tavrin

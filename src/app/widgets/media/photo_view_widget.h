#pragma once

#include <QCoroTask>
#include <QUrl>
#include <QWidget>

#include <functional>

class QGraphicsPixmapItem;
class QGraphicsScene;

namespace tavrin {

class ProgressRing;
class GlyphIcon;
class NetworkImageLoader;
class PhotoZoomView;

// One image, fitted to the page, zoomable with the wheel and pannable by
// dragging; a vertical swipe of the unzoomed image dismisses the page. The
// image comes through the cached image loader (only http and https
// addresses); while it loads a spinner shows, and a broken-image sign when
// it cannot be loaded.
class PhotoViewWidget : public QWidget {
    Q_OBJECT

public:
    struct Services {
        std::function<void()> back;
        NetworkImageLoader *images = nullptr; // the shared loader when null
    };

    PhotoViewWidget(QUrl imageUrl, Services services, QWidget *parent = nullptr);
    ~PhotoViewWidget() override;

    enum class Image { loading, shown, failed };
    Image image() const noexcept { return image_; }
    PhotoZoomView *zoomView() const noexcept { return view_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> load(QUrl url);
    void applyStyle();

    Services services_;
    Image image_ = Image::loading;
    PhotoZoomView *view_;
    ProgressRing *spinner_;
    GlyphIcon *broken_;
};

} // namespace tavrin

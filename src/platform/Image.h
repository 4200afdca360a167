// The picture control of the skins: shows a TPicture stretched, centred or proportional, with the
// format's transparency, plays animated GIFs, and reports touches (click, double click, press and
// release). An empty control draws nothing and still takes touches; a disabled one passes them to
// its parent.
#pragma once

#include "Picture.h"

#include <QPixmap>
#include <QWidget>
#include <memory>

class QTimer;

namespace platform {

class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr);
    ~TImage() override;

    // Replaces the picture with the file's (format by extension). On an error the control keeps
    // the picture it had and the error propagates: EInvalidGraphic or EFOpenError.
    void LoadFromFile(const QString& fileName);
    void SetPicture(const TPicture& picture);
    // Empties the picture: the control shows nothing.
    void Clear();
    const TPicture& Picture() const { return picture_; }
    // The frame shown now (the first one of a still picture); null when empty.
    const QImage& CurrentFrame() const { return frame_; }
    int CurrentFrameIndex() const { return frameIndex_; }

    // Scale the picture to the control's size.
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);
    // Place the picture in the middle of the control instead of its top-left corner.
    bool Center() const { return center_; }
    void SetCenter(bool on);
    // Keep the aspect ratio: with Stretch the picture fits the control, without it a picture
    // larger than the control shrinks to fit.
    bool Proportional() const { return proportional_; }
    void SetProportional(bool on);
    // See TPicture::Drawn.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    // Resize the control to its picture whenever one is set; in a layout it then takes exactly
    // the picture's size.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);

    QSize sizeHint() const override;

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // Where the picture is drawn, in the control's coordinates.
    QRect DestRect() const;

signals:
    // A left-button press and release inside the control (not the second press of a double click);
    // sent before MouseReleased.
    void Clicked();
    void DoubleClicked();
    void MousePressed(Qt::MouseButton button, QPoint position);
    void MouseReleased(Qt::MouseButton button, QPoint position);
    void MouseEntered();
    void MouseLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class Animation;

    void PictureChanged();
    void ShowFrame(const QImage& frame);
    void StartAnimation();
    void StopAnimation();
    void NextFrame();

    TPicture picture_;
    QImage frame_;
    int frameIndex_ = 0;
    std::unique_ptr<Animation> animation_;
    QTimer* frameTimer_;

    // The frame as drawn, scaled to the last destination size.
    QPixmap cache_;
    QSize cacheSize_;
    bool cacheValid_ = false;

    bool stretch_ = false;
    bool center_ = false;
    bool proportional_ = false;
    bool transparent_ = false;
    bool autoSize_ = false;
    int tag_ = 0;
    bool leftPressed_ = false;
};

} // namespace platform

// The text control of the skins: a caption aligned left, right or centred and top, middle or
// bottom, on its own colour or see-through, in its own font or the parent's; reports clicks.
#pragma once

#include "Alignment.h"

#include <QString>
#include <QWidget>

namespace platform {

enum TTextLayout { tlTop = 0, tlCenter = 1, tlBottom = 2 };

class TLabel : public QWidget {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout layout);

    // See-through: no background, what lies below shows between the letters.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    // "&x" underlines x and "&&" shows one "&"; without it every "&" shows as typed.
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool on);

    // The background when not transparent; the parent's until set.
    QColor Color() const;
    void SetColor(const QColor& color);
    // The text colour; the parent's until set (the font itself is QWidget's, inherited the same way).
    QColor FontColor() const;
    void SetFontColor(const QColor& color);

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

signals:
    // A left-button press and release inside the label.
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString caption_;
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool transparent_ = false;
    bool showAccelChar_ = true;
    int tag_ = 0;
    bool leftPressed_ = false;
};

} // namespace platform

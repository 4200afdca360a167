// Frame, check box placement and the enabling of the check group box's contents.
#include "CheckGroupBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QLayout>
#include <QStyleOptionFrame>
#include <QStylePainter>

namespace platform {

namespace {

// Left offset of the check box from the frame's edge. The size hints reserve three of these beside
// the check box's width.
constexpr int kCheckIndent = 8;

} // namespace

TCheckGroupBox::TCheckGroupBox(QWidget* parent)
    : QWidget(parent)
{
    // The top margin keeps the layout's contents below the check box. Without a check box, the
    // font's line height is reserved.
    setContentsMargins(0, CheckHeight(), 0, 0);
}

void TCheckGroupBox::SetCheckComponent(QCheckBox* check)
{
    // The old check box's signals to this box are cut, so toggling it no longer enables or
    // disables the contents.
    if (check_)
        disconnect(check_, nullptr, this, nullptr);
    check_ = check;
    if (check_) {
        check_->setParent(this);
        // The filled background paints over the frame line, which runs through the middle of the
        // check box's height.
        check_->setAutoFillBackground(true);
        check_->show();
        connect(check_, &QCheckBox::toggled, this, &TCheckGroupBox::UpdateContents);
    }
    // A new check box may differ in height, so the margin and the size hints are set again.
    setContentsMargins(0, CheckHeight(), 0, 0);
    PlaceCheck();
    UpdateContents();
    updateGeometry();
}

bool TCheckGroupBox::Checked() const
{
    return check_ && check_->isChecked();
}

int TCheckGroupBox::CheckHeight() const
{
    return check_ ? check_->sizeHint().height() : fontMetrics().height();
}

void TCheckGroupBox::PlaceCheck()
{
    if (!check_)
        return;
    const QSize hint = check_->sizeHint();
    // The width is the hint plus 4, but never wider than the box minus an indent on each side, and
    // never below 0. For example, a hint of 80 in a 60-wide box gives min(84, 44) = 44.
    check_->setGeometry(kCheckIndent, 0, std::min(hint.width() + 4, std::max(0, width() - 2 * kCheckIndent)),
        hint.height());
    // Raised so that content children never cover the check box.
    check_->raise();
}

void TCheckGroupBox::UpdateContents()
{
    const bool on = Checked();
    // Only direct children are switched. With no check box, Checked() is false, so all of them are
    // disabled.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != check_)
            child->setEnabled(on);
    }
}

QSize TCheckGroupBox::sizeHint() const
{
    QSize size = layout() ? layout()->sizeHint() : QSize(0, 0);
    size.rheight() += CheckHeight();
    // For example, a check box 80 wide needs at least 80 + 24 = 104.
    if (check_)
        size.setWidth(std::max(size.width(), check_->sizeHint().width() + 3 * kCheckIndent));
    return size;
}

QSize TCheckGroupBox::minimumSizeHint() const
{
    QSize size = layout() ? layout()->minimumSize() : QSize(0, 0);
    size.rheight() += CheckHeight();
    if (check_)
        size.setWidth(std::max(size.width(), check_->sizeHint().width() + 3 * kCheckIndent));
    return size;
}

void TCheckGroupBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    // The frame starts at half the check height, so its top line passes behind the check box's
    // middle.
    frame.rect = rect().adjusted(0, CheckHeight() / 2, 0, 0);
    frame.lineWidth = 1;
    frame.midLineWidth = 0;
    painter.drawPrimitive(QStyle::PE_FrameGroupBox, frame);
}

void TCheckGroupBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceCheck();
}

void TCheckGroupBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A font or style change alters the check box's size hint, so the margin and the placement
    // follow it.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        setContentsMargins(0, CheckHeight(), 0, 0);
        PlaceCheck();
    }
}

} // namespace platform

// The check group box: a framed group whose check box sits in its frame and enables the controls
// inside it only while it is ticked.
#pragma once

#include <QCheckBox>
#include <QPointer>
#include <QWidget>


namespace platform {

class TCheckGroupBox : public QWidget {
    Q_OBJECT

public:
    explicit TCheckGroupBox(QWidget* parent = nullptr);

    // The check box that governs the group; it is placed in the frame's top edge. The group's
    // own layout lies below it.
    QCheckBox* CheckComponent() const { return check_; }
    void SetCheckComponent(QCheckBox* check);

    // Whether the governing check box is ticked (false without one).
    bool Checked() const;
    // Enables or disables every control of the group by the check box; runs on every toggle and
    // when the check box is set, so controls put into the group later need one call.
    void UpdateContents();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PlaceCheck();
    int CheckHeight() const;

    QPointer<QCheckBox> check_;
};

} // namespace platform

// Key edits of the "Keyboard" page and the key-name routines of unit conf.
#pragma once

#include <QLineEdit>

namespace conf {

// Whether the designed platform marks the key code as an extended key (its low 8 bits are taken).
bool IsExtendedKey(int code);
// The key's name from its scan code, with the extended bit when asked; empty when it has none.
QString GetKeyName(int code, bool extended);
// GetKeyName with the extended flag IsExtendedKey gives for the code.
QString KeyCodeToName(int code);

// A key edit: shows a key's name and keeps its virtual-key code in Tag. Typing never changes the
// text; releasing a key pressed in the edit reports its code.
class TKeyEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TKeyEdit(QWidget* parent = nullptr);

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

signals:
    // A key pressed in this edit was released: its virtual-key code.
    void KeyUp(int virtualKey);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool event(QEvent* event) override;

private:
    int tag_ = 0;
    // The key pressed here and not yet released; a release of a key pressed elsewhere (the Tab
    // that moved the focus here) is not taken.
    int pressed_ = 0;
};

} // namespace conf

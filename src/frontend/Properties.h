// The skin layout editor's tool window "Skin Properties": it edits the touched control's bounds,
// the four label fonts and alignments, the slot and config-button counts, the config-change
// animation and which skin.ini is edited, saves the layout and scales it to a new resolution.
// It works only in skin mode.
#pragma once

#include "platform/Panel.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace platform {
class TCheckGroupBox;
class TImage;
class TRadioGroup;
class TSpinEdit;
} // namespace platform

namespace touch {
class TForm1;
}

namespace Properties {

// A font panel of the editor: shows a font's name in that font, reports every mouse press with
// its button before the click.
class TFontPanel : public platform::TPanel {
    Q_OBJECT

public:
    using TPanel::TPanel;

signals:
    void MouseDown(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class TForm2 : public QWidget {
    Q_OBJECT

public:
    // The editor of main's layout; filled only when main is in skin mode.
    explicit TForm2(touch::TForm1& main);

    // "Skin page"
    QComboBox* ComboBox2;
    // "Initial settings"
    platform::TSpinEdit* NumberOfImagesSpinEdit;
    platform::TSpinEdit* NumberOfConfigsSpinEdit;
    QPushButton* Button1;
    // "Fonts": games, config labels, page label, song label; Panel5 holds the custom colour.
    TFontPanel* Panel1;
    TFontPanel* Panel2;
    TFontPanel* Panel3;
    TFontPanel* Panel4;
    platform::TPanel* Panel5;
    platform::TRadioGroup* JvRadioGroupGames;
    platform::TRadioGroup* JvRadioGroupConfigs;
    platform::TRadioGroup* JvRadioGroupPage;
    platform::TRadioGroup* JvRadioGroupMp3;
    // The config-change animation.
    QCheckBox* EnableFadeCheckBox;
    platform::TCheckGroupBox* CheckGroupBox1;
    platform::TSpinEdit* ConfigAnimationDelaySpinEdit;
    QComboBox* ConfigAnimationKindComboBox;
    // "Skin resize"
    platform::TSpinEdit* FormWidthSpinEdit;
    platform::TSpinEdit* FormHeightSpinEdit;
    QPushButton* BitBtn1;
    QCheckBox* ResizeImagesCheckBox;
    // "Component properties": the named control's Top, Left, Width, Height (Tags 1 to 4).
    QComboBox* ComboBox1;
    platform::TSpinEdit* TopEdit;
    platform::TSpinEdit* LeftEdit;
    platform::TSpinEdit* WidthEdit;
    platform::TSpinEdit* HeightEdit;
    // "Copy/paste size/position information"
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QLabel* CopiedTopLabel;
    QLabel* CopiedLeftLabel;
    QLabel* CopiedWidthLabel;
    QLabel* CopiedHeightLabel;
    QCheckBox* TopCopyCheckBox;
    QCheckBox* LeftCopyCheckBox;
    QCheckBox* WidthCopyCheckBox;
    QCheckBox* HeightCopyCheckBox;
    // "Center"
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* SaveBitBtn;
    QPushButton* CloseBitBtn;
    // The lines of the picture resize script, collected before it is written.
    QStringList BatchFileListBox;

    // The skin sub-path whose skin.ini is edited: the skin's name for "Common", else the skin's
    // name + "/PageImages/ConfigNN".
    QString EditedSkinPage;

    void FormCreate();
    // The fonts, resolution, counts, custom colour and alignments from the main window.
    void RefreshEditorFields();
    // Update: the slots and config buttons of the two counts, placed as the edited file says.
    void Button1Click();
    // The skin page chosen (index 0 or less is "Common").
    void ComboBox2Change();
    // A name chosen from the component list.
    void ComboBox1Change();
    // A position field's text changed (Sender is the field).
    void TopEditChange(QObject* Sender);
    void TopEditClick(QObject* Sender);
    void BitBtn2Click(); // Copy
    void BitBtn3Click(); // Paste
    void BitBtn4Click(); // centre horizontally
    void BitBtn5Click(); // centre vertically
    void Panel1Click(QObject* Sender);
    void Panel1MouseDown(QObject* Sender, Qt::MouseButton Button);
    void Panel5Click();
    // The panel's background: white behind black text, black behind any other colour.
    static void SetFontColor(platform::TPanel& Panel);
    void JvRadioGroupGamesClick(QObject* Sender);
    void SaveBitBtnClick();
    // Writes the layout shown into fileName and the animation into the common file.
    void SaveSkin(const QString& fileName);

    // Skin resize: scales the windows, every control and the four fonts to the resolution fields
    // and, when ticked, writes the picture resize script.
    void BitBtn1Click();
    // The resize line of the first picture matching mask in folder, sized as control.
    void AddToListBox(const QWidget& Control, const QString& Folder, const QString& Mask);
    // The script's name in the skin folder.
    static constexpr const char* kResizeScript = "ResizeImages.sh";

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormClose();
    void BuildWindow();
    // The component list of the two counts.
    void FillComponentList();
    // The control named by the component box, found without regard to case.
    QWidget* NamedControl() const;
    // Applies a font panel's font to the labels it governs.
    void ApplyPanelFont(const TFontPanel& panel);
    void WriteResizeScript();
    // Puts the window's frame at the screen's top-left corner, asking again while the frame is
    // not known yet.
    void PlaceAtCorner(int tries);

    // Shows a failure as the default error dialog shows it.
    void ShowError(const QString& message);

    touch::TForm1& main_;
    bool closing_ = false;
    bool placed_ = false;
};

} // namespace Properties

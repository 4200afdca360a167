// Page "Skin / Display": the skin list with its preview picture, the skin's limits, the click
// animation delay and the display options of the front end's screen.
#include "conf.h"

#include "confWidgets.h"

#include "Preview.h"

#include "platform/Image.h"
#include "platform/Panel.h"
#include "shared/HowUtilsDesktop.h"
#include "shared/HowUtilsPaths.h"
#include "shared/SkinFile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace conf {

using namespace widgets;

// Creates every control of the page and lays them into Skin: the skin row, the preview frame and
// the two number groups on the left, taking three parts of the width, and the option boxes on the
// right, taking two.
void TForm1::BuildSkinPage()
{
    SkinsComboBox = Named(new QComboBox, "SkinsComboBox");
    SkinsComboBox->setEditable(true);
    auto* frame = Named(new platform::TPanel, "PreviewPanel");
    frame->SetBevelOuter(platform::TBevelCut::bvLowered);
    frame->setMinimumSize(315, 240);
    // The image is a child of the frame and fills its client area; stretching scales any picture
    // to the frame, while a click shows it at its own size in Form2.
    PreviewImage = Named(new platform::TImage(frame), "PreviewImage", "Click image to view fullsize");
    PreviewImage->SetStretch(true);
    PreviewImage->setCursor(Qt::PointingHandCursor);
    frame->AlignClient(PreviewImage);
    // Only the user's choices and typing change the skin: the text set at start-up runs nothing.
    connect(SkinsComboBox, &QComboBox::textActivated, this, [this] { SkinsComboBoxChange(); });
    // Every edited keystroke reloads the preview and the limits, so a half-typed text that names
    // no skin clears the picture and sets the default limits.
    connect(SkinsComboBox->lineEdit(), &QLineEdit::textEdited, this, [this] { SkinsComboBoxChange(); });
    connect(PreviewImage, &platform::TImage::Clicked, this, [this] { PreviewImageClick(); });

    QGroupBox* limitsGroup = nullptr;
    auto* limits = FormGroup(limitsGroup, "Max number of");
    // Spin starts each edit at its minimum, here 1 of the range 1 to 99, until a value is set.
    MaxImagesSpinEdit = Spin("MaxImagesSpinEdit", 1, 99);
    MaxConfigsSpinEdit = Spin("MaxConfigsSpinEdit", 1, 99);
    limits->addRow("Images:", MaxImagesSpinEdit);
    limits->addRow("Configs:", MaxConfigsSpinEdit);

    QGroupBox* clickGroup = nullptr;
    auto* click = FormGroup(clickGroup, "Button click animation");
    // From 50 to 1000 ms in steps of 10, starting at 50.
    ClickAnimationDelaySpinEdit = Spin("ClickAnimationDelaySpinEdit", 50, 1000, 10);
    click->addRow("Delay (ms):", ClickAnimationDelaySpinEdit);

    CheckBox5 = Check("CheckBox5", "Hide page indicator");
    CheckBox6 = Check("CheckBox6", "Hide game labels");
    CheckBox15 = Check("CheckBox15", "Hide config labels");
    CheckBox1 = Check("CheckBox1", "Hide mouse cursor");
    CheckBox2 = Check("CheckBox2", "Hide taskbar");
    CheckBox16 = Check("CheckBox16", "Hide desktop icons");
    CheckBox14 = Check("CheckBox14", "Animate window");
    CheckBox3 = Check("CheckBox3", "Auto resize window");
    CheckBox18 = Check("CheckBox18", "Hide mp3 info label");
    CheckBox22 = Check("CheckBox22", "Hide next mp3 image");
    CheckBox9 = Check("CheckBox9", "Hide poweroff image");

    auto* skin = new QFormLayout;
    skin->addRow("Skin:", SkinsComboBox);
    auto* left = new QVBoxLayout;
    left->addLayout(skin);
    left->addWidget(frame, 1);
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(limitsGroup);
    numbers->addWidget(clickGroup);
    left->addLayout(numbers);
    auto* options = new QVBoxLayout;
    for (QCheckBox* box : { CheckBox5, CheckBox6, CheckBox15, CheckBox1, CheckBox2, CheckBox16, CheckBox14, CheckBox3,
             CheckBox18, CheckBox22, CheckBox9 })
        options->addWidget(box);
    // The stretch keeps the boxes packed at the top of the column.
    options->addStretch(1);
    auto* layout = new QHBoxLayout(Skin);
    layout->addLayout(left, 3);
    layout->addLayout(options, 2);
}

// Shows the first file in folder that matches mask; any std::exception, whether no match or a
// failed load, leaves the image empty and disabled.
void TForm1::LoadImage(platform::TImage& image, const QString& folder, const QString& mask)
{
    try {
        const QString path = HowUtils::AddBackslash(folder);
        const QString file = HowUtils::FindFirstMatch(path, mask);
        // FindFirstMatch gives back the bare folder path when nothing matches, and that case is
        // thrown so the catch below handles it like a failed load.
        if (file == path)
            throw platform::Exception(QStringLiteral("No file matches ") + mask);
        image.LoadFromFile(file);
        image.setEnabled(true);
    } catch (const std::exception&) {
        image.Clear();
        image.setEnabled(false);
    }
}

void TForm1::LoadSkinPreview()
{
    const QString name = SkinsComboBox->currentText();
    // Only a valid skin name builds a folder path; any other text gets the same empty, disabled
    // image a failed load leaves.
    if (SkinFile::IsSkinName(name)) {
        LoadImage(*PreviewImage, SkinFile::SkinFolder(ProgramFolder, name), QStringLiteral("Preview.*"));
    } else {
        PreviewImage->Clear();
        PreviewImage->setEnabled(false);
    }
}

void TForm1::ReadSkinLimits()
{
    // A text that names no skin folder has no skin.ini: the defaults.
    const QString name = SkinsComboBox->currentText();
    // Limits{} holds the defaults shown for a text that names no skin.
    const SkinFile::Limits limits
        = SkinFile::IsSkinName(name) ? SkinFile::ReadLimits(SkinFile::CommonFile(ProgramFolder, name)) : SkinFile::Limits {};
    MaxImagesSpinEdit->SetValue(limits.MaxNumberOfImages);
    MaxConfigsSpinEdit->SetValue(limits.MaxNumberOfConfigs);
}

void TForm1::SkinsComboBoxChange()
{
    // The two reads are independent: a skin without a preview still gets its limits.
    LoadSkinPreview();
    ReadSkinLimits();
}

void TForm1::PreviewImageClick()
{
    // Without Form2 a click does nothing.
    if (!Form2)
        return;
    const QString name = SkinsComboBox->currentText();
    if (SkinFile::IsSkinName(name)) {
        // The full-size window loads the picture from disk again instead of copying the preview's.
        LoadImage(*Form2->Image1, SkinFile::SkinFolder(ProgramFolder, name), QStringLiteral("Preview.*"));
    } else {
        Form2->Image1->Clear();
        Form2->Image1->setEnabled(false);
    }
    // The picture at its own size from the top-left corner: the client area is exactly its size.
    // Without a picture the window is a small empty area, so that there is something to click and
    // room for the title bar's close button.
    const int w = Form2->Image1->Picture().Width();
    const int h = Form2->Image1->Picture().Height();
    // A 640 x 480 Preview.png gives a fixed 640 x 480 window titled with the skin name and "(640 x
    // 480)"; an empty picture gets kEmptyPreviewSize.
    Form2->setFixedSize(Form2->Image1->Picture().Empty() ? Preview::kEmptyPreviewSize : QSize(w, h));
    Form2->setWindowTitle(QStringLiteral("  %1  (%2 x %3)").arg(name).arg(w).arg(h));
    // Centred on this window, then shown modally, so this call returns only once Form2 is closed.
    HowUtils::CenterOnMainForm(Form2, this);
    Form2->ShowModal();
}

} // namespace conf

// The skin editor's handlers: skin pages, Update, the position fields, copy and paste, centring,
// fonts, alignments and Save.
#include "Properties.h"

#include "touch.h"

#include "platform/Application.h"
#include "platform/AtomicWrite.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/IniFile.h"
#include "platform/Label.h"
#include "platform/PickDialogs.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "shared/CSelectOnRunTime.h"
#include "shared/HPanel.h"
#include "shared/HowUtilsFonts.h"
#include "shared/SkinFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace Properties {
namespace {

void PlaceAt(QWidget& control, const SkinFile::Bounds& b)
{
    // Position is kept as stored, while a negative width or height becomes 0. A stored width of -5
    // is placed as 0.
    const QRect held = b.Rect();
    control.setGeometry(held.x(), held.y(), std::max(0, held.width()), std::max(0, held.height()));
}

// The number a field or label shows; nothing when its text is no integer.
std::optional<int> NumberIn(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are ignored. Text such as "" or "12a" gives nothing.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The highest number a table of run-time controls holds (its entry 0 is unused).
template <typename T> int TableCount(const std::vector<T>& table)
{
    // A table of size 0 or 1 gives 0. A table of size 9 gives 8.
    return std::max(0, static_cast<int>(table.size()) - 1);
}

} // namespace

void TForm2::ShowError(const QString& message)
{
    // Shows an error icon with only an Ok button, owned by the editor.
    main_.services().dialogs->Show({ platform::ErrorDialogText(message), QString(), platform::DialogIcon::Error,
        platform::DialogButtons::Ok, this });
}

void TForm2::Button1Click()
{
    // Every slot and config control is hidden first. Only those within the counts come back, so
    // lowering a count removes the surplus.
    const int maxImages = TableCount(main_.GameImage);
    const int maxConfigs = TableCount(main_.ConfigImage);
    for (int n = 1; n <= maxImages; ++n) {
        main_.GameImage[n]->hide();
        main_.GameLabel[n]->hide();
    }
    for (int n = 1; n <= maxConfigs; ++n) {
        main_.ConfigImage[n]->hide();
        main_.ConfigLabel[n]->hide();
    }

    const platform::IniFile ini(SkinFile::PageFile(main_.ProgramFolder, EditedSkinPage));
    // The count is clipped to the controls that exist. A count of 12 with 8 game slots shows 8.
    const int images = std::min(NumberOfImagesSpinEdit->Value(), maxImages);
    for (int n = 1; n <= images; ++n) {
        for (QWidget* control : { static_cast<QWidget*>(main_.GameImage[n]), static_cast<QWidget*>(main_.GameLabel[n]) }) {
            control->show();
            control->setEnabled(true);
        }
        PlaceAt(*main_.GameImage[n], SkinFile::ReadImageBounds(ini, n));
        PlaceAt(*main_.GameLabel[n], SkinFile::ReadLabelBounds(ini, n));
        main_.ShowSlotNumber(n);
    }

    const int configs = NumberOfConfigsSpinEdit->Value();
    // With one config or none, no config control is shown, since all were hidden above.
    if (configs > 1) {
        const QString pictures = main_.SkinFolder() + QStringLiteral("/ConfigImages/");
        for (int n = 1; n <= std::min(configs, maxConfigs); ++n) {
            for (QWidget* control :
                { static_cast<QWidget*>(main_.ConfigImage[n]), static_cast<QWidget*>(main_.ConfigLabel[n]) }) {
                control->show();
                control->setEnabled(true);
            }
            PlaceAt(*main_.ConfigImage[n], SkinFile::ReadConfigImageBounds(ini, n));
            PlaceAt(*main_.ConfigLabel[n], SkinFile::ReadConfigLabelBounds(ini, n));
            main_.LoadImage(*main_.ConfigImage[n], pictures + QStringLiteral("inactive/"), QStringLiteral("%1.*").arg(n));
        }
        if (maxConfigs >= 1)
            main_.LoadImage(*main_.ConfigImage[1], pictures + QStringLiteral("active/"), QStringLiteral("1.*"));
    }
    // As the skin reader does: a hand-edited file cannot ask for more than the display shows.
    main_.HoldToDisplay();
    // The component list is rebuilt last, so its names match the counts just applied.
    FillComponentList();
}

void TForm2::ComboBox2Change()
{
    const QString common = SkinFile::CommonFile(main_.ProgramFolder, main_.SkinName);
    const int page = ComboBox2->currentIndex();
    // Index 0 and the -1 of typed text both edit the common file. Index n edits config n's page.
    if (page <= 0) {
        EditedSkinPage = main_.SkinName;
    } else {
        EditedSkinPage = SkinFile::ConfigPage(main_.SkinName, page);
        const QString file = SkinFile::PageFile(main_.ProgramFolder, EditedSkinPage);
        if (!QFileInfo(file).isFile()) {
            const platform::DialogResult answer = main_.services().dialogs->Show({ QStringLiteral("No skin.ini found in the ")
                    + file + QStringLiteral(" folder.  Do you want to copy the common skin.ini to this folder ?"),
                QString(), platform::DialogIcon::Question, platform::DialogButtons::YesNoCancel, this });
            // The page folder is made here, so that the copy or the default file has a place.
            QDir().mkpath(QFileInfo(file).absolutePath());
            if (answer == platform::DialogResult::Yes) {
                const std::optional<QByteArray> source
                    = platform::Files::ReadRegularFile(common, platform::Files::kMaxIniFileSize);
                // The read is capped at kMaxIniFileSize. A failed read or write shows an error and
                // leaves the page file absent.
                if (!source || !platform::WriteFileAtomically(file, *source))
                    ShowError(QStringLiteral("Unable to copy %1 to %2").arg(common, file));
            }
        }
    }

    // The page file is loaded whether or not it exists. Its pictures then come from Skins/ under
    // the edited page.
    main_.LoadSkin(SkinFile::PageFile(main_.ProgramFolder, EditedSkinPage));
    const QString folder = main_.ProgramFolder + QStringLiteral("Skins/") + EditedSkinPage;
    const std::pair<platform::TImage*, const char*> pictures[] = {
        { main_.BackgroundImage, "Background.*" }, { main_.OverlayImage, "Overlay.*" },
        { main_.ForwardImage, "Forward.*" }, { main_.BackwardImage, "Backward.*" },
        { main_.PowerOffImage, "PowerOff.*" }, { main_.NextMp3Image, "NextMp3.*" },
        { main_.ConfigBackwardImage, "ConfigBackward.*" } };
    for (const auto& [image, mask] : pictures)
        main_.LoadImage(*image, folder, QString::fromLatin1(mask));
    // The fields are refreshed before Button1Click, so the counts come from the newly loaded page.
    RefreshEditorFields();
    Button1Click();
}

void TForm2::ComboBox1Change()
{
    // A name FindControl does not resolve leaves the selection and fields unchanged.
    QWidget* control = main_.FindControl(ComboBox1->currentText());
    if (!control)
        return;
    main_.SelectOnRunTime->SetSelectControl(control);
    main_.SelectOnRunTime->UpdateSelection(true);
    // Top shows y and Left shows x, the opposite of the usual (x, y) order.
    TopEdit->SetValue(control->y());
    LeftEdit->SetValue(control->x());
    WidthEdit->SetValue(control->width());
    HeightEdit->SetValue(control->height());
}

QWidget* TForm2::NamedControl() const { return main_.FindControl(ComboBox1->currentText()); }

void TForm2::TopEditChange(QObject* Sender)
{
    QWidget* control = NamedControl();
    auto* field = qobject_cast<platform::TSpinEdit*>(Sender);
    // Both a named control and a field sender are needed. The control is looked up again for each
    // edit, so it follows the component box's current text.
    if (!control || !field)
        return;
    // An emptied field (or one half typed) moves nothing until it holds a number again.
    const std::optional<int> value = NumberIn(field->Text());
    if (!value)
        return;
    // Tag 1 sets y, tag 2 sets x, and tags 3 and 4 set width and height. A negative size typed,
    // such as -3, gives 0.
    switch (field->property("Tag").toInt()) {
    case 1:
        control->move(control->x(), *value);
        break;
    case 2:
        control->move(*value, control->y());
        break;
    case 3:
        control->resize(std::max(0, *value), control->height());
        break;
    case 4:
        control->resize(control->width(), std::max(0, *value));
        break;
    default:
        break;
    }
}

// Records the position field clicked last on the main window. A sender that is no widget records
// null.
void TForm2::TopEditClick(QObject* Sender) { main_.LastPositionEdit = qobject_cast<QWidget*>(Sender); }

void TForm2::BitBtn2Click()
{
    // Copy reads the touched control, not the one named in the component box. With nothing
    // touched, nothing is copied.
    QWidget* control = main_.TouchedControl;
    if (!control)
        return;
    CopiedHeightLabel->setText(QString::number(control->height()));
    CopiedWidthLabel->setText(QString::number(control->width()));
    CopiedLeftLabel->setText(QString::number(control->x()));
    CopiedTopLabel->setText(QString::number(control->y()));
}

void TForm2::BitBtn3Click()
{
    // Paste applies height, width, left and top in turn. Each value is applied only when ticked
    // and when its label holds a number.
    QWidget* control = main_.TouchedControl;
    if (!control)
        return;
    // Before any Copy the value labels are empty: nothing is pasted.
    if (const auto v = NumberIn(CopiedHeightLabel->text()); v && HeightCopyCheckBox->isChecked())
        control->resize(control->width(), std::max(0, *v));
    if (const auto v = NumberIn(CopiedWidthLabel->text()); v && WidthCopyCheckBox->isChecked())
        control->resize(std::max(0, *v), control->height());
    if (const auto v = NumberIn(CopiedLeftLabel->text()); v && LeftCopyCheckBox->isChecked())
        control->move(*v, control->y());
    if (const auto v = NumberIn(CopiedTopLabel->text()); v && TopCopyCheckBox->isChecked())
        control->move(control->x(), *v);
}

void TForm2::BitBtn4Click()
{
    if (QWidget* control = main_.TouchedControl)
        control->move(touch::RoundHalfEven((FormWidthSpinEdit->Value() - control->width()) / 2.0), control->y());
}

void TForm2::BitBtn5Click()
{
    if (QWidget* control = main_.TouchedControl)
        control->move(control->x(), touch::RoundHalfEven((FormHeightSpinEdit->Value() - control->height()) / 2.0));
}

void TForm2::SetFontColor(platform::TPanel& Panel)
{
    // For example, black text gets a white background, and red or white text gets a black one.
    Panel.SetColor(Panel.FontColor() == platform::clBlack ? platform::clWhite : platform::clBlack);
}

void TForm2::ApplyPanelFont(const TFontPanel& panel)
{
    // The editor panel's font goes to main-window controls, and its colour is converted for the
    // labels. Which controls receive them depends on which of the four panels this is.
    const auto take = [&panel](QWidget& control) { control.setFont(panel.font()); };
    const QColor colour = platform::ColorToQColor(panel.FontColor());
    if (&panel == Panel1) {
        // The game labels follow the main window's font.
        take(*main_.FontPanel1);
        main_.FontPanel1->SetFontColor(panel.FontColor());
        main_.ApplyFormFont();
    } else if (&panel == Panel2) {
        take(*main_.FontPanel2);
        main_.FontPanel2->SetFontColor(panel.FontColor());
        // Only config labels within both the count and the table receive the font, as with Update.
        const int configs = std::min(NumberOfConfigsSpinEdit->Value(), TableCount(main_.ConfigLabel));
        for (int n = 1; n <= configs; ++n) {
            take(*main_.ConfigLabel[n]);
            main_.ConfigLabel[n]->SetFontColor(colour);
        }
    } else {
        const bool page = &panel == Panel3;
        platform::TPanel& held = page ? *main_.FontPanel3 : *main_.FontPanel4;
        platform::TLabel& label = page ? *main_.PageLabel : *main_.Mp3InfoLabel;
        take(held);
        held.SetFontColor(panel.FontColor());
        take(label);
        label.SetFontColor(colour);
    }
}

void TForm2::Panel1Click(QObject* Sender)
{
    auto* panel = qobject_cast<TFontPanel*>(Sender);
    platform::PickDialogs* pickers = main_.services().pickers;
    // Without a picker service, or when the dialog is cancelled, the panel keeps its font and
    // colour.
    if (!panel || !pickers)
        return;
    QFont font = panel->font();
    platform::TColor colour = panel->FontColor();
    if (!pickers->ChooseFont(font, colour, this))
        return;
    panel->setFont(font);
    panel->SetFontColor(colour);
    panel->SetCaption(font.family());
    SetFontColor(*panel);
    ApplyPanelFont(*panel);
}

void TForm2::Panel1MouseDown(QObject* Sender, Qt::MouseButton Button)
{
    auto* panel = qobject_cast<TFontPanel*>(Sender);
    if (!panel)
        return;
    // A right press takes the swatch's colour. Every press, left ones included, then re-colours
    // the panel and applies its font to the main window.
    if (Button == Qt::RightButton)
        panel->SetFontColor(Panel5->Color());
    SetFontColor(*panel);
    ApplyPanelFont(*panel);
}

void TForm2::Panel5Click()
{
    platform::PickDialogs* pickers = main_.services().pickers;
    platform::TColor colour = Panel5->Color();
    // A cancelled or unavailable picker leaves the swatch's colour unchanged.
    if (pickers && pickers->ChooseColor(colour, this))
        Panel5->SetColor(colour);
}

void TForm2::JvRadioGroupGamesClick(QObject* Sender)
{
    auto* group = qobject_cast<platform::TRadioGroup*>(Sender);
    if (!group)
        return;
    // When LabelAlignment gives no alignment for the index, no label changes.
    const std::optional<platform::TAlignment> alignment = SkinFile::LabelAlignment(group->ItemIndex());
    if (!alignment)
        return;
    if (group == JvRadioGroupGames) {
        // Alignment reaches only the labels within both the count and the table.
        const int images = std::min(NumberOfImagesSpinEdit->Value(), TableCount(main_.GameLabel));
        for (int n = 1; n <= images; ++n)
            main_.GameLabel[n]->SetAlignment(*alignment);
    } else if (group == JvRadioGroupConfigs) {
        const int configs = std::min(NumberOfConfigsSpinEdit->Value(), TableCount(main_.ConfigLabel));
        for (int n = 1; n <= configs; ++n)
            main_.ConfigLabel[n]->SetAlignment(*alignment);
    } else if (group == JvRadioGroupPage) {
        main_.PageLabel->SetAlignment(*alignment);
    } else if (group == JvRadioGroupMp3) {
        main_.Mp3InfoLabel->SetAlignment(*alignment);
    }
}

// Save always writes the page chosen in the skin page box.
void TForm2::SaveBitBtnClick() { SaveSkin(SkinFile::PageFile(main_.ProgramFolder, EditedSkinPage)); }

void TForm2::SaveSkin(const QString& fileName)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    SaveBitBtn->setEnabled(false);
    // The guard restores the button and the cursor on every exit, including when an exception
    // escapes the save.
    const auto restore = qScopeGuard([this] {
        SaveBitBtn->setEnabled(true);
        QGuiApplication::restoreOverrideCursor();
    });

    SkinFile::Layout layout;
    layout.Width = FormWidthSpinEdit->Value();
    layout.Height = FormHeightSpinEdit->Value();
    // The counts saved are clipped to the controls that exist, matching how many slots Update can
    // show.
    layout.NumberOfImages = std::min(NumberOfImagesSpinEdit->Value(), TableCount(main_.GameImage));
    layout.NumberOfConfigs = std::min(NumberOfConfigsSpinEdit->Value(), TableCount(main_.ConfigImage));
    layout.DisplayFont = HowUtils::PanelFont(*Panel1);
    layout.ConfigDisplayFont = HowUtils::PanelFont(*Panel2);
    layout.PageNoDisplayFont = HowUtils::PanelFont(*Panel3);
    layout.Mp3DisplayFont = HowUtils::PanelFont(*Panel4);
    // Slot n lands at Images[n - 1] and Labels[n - 1], since entry 0 of each table is unused.
    for (int n = 1; n <= layout.NumberOfImages; ++n) {
        layout.Images.push_back(SkinFile::Bounds::Of(main_.GameImage[n]->geometry()));
        layout.Labels.push_back(SkinFile::Bounds::Of(main_.GameLabel[n]->geometry()));
    }
    // The radio index is saved as it stands. RefreshEditorFields reads any value outside 0 to 2
    // back from the labels themselves.
    layout.GameLabelsAlignment = JvRadioGroupGames->ItemIndex();
    for (int n = 1; n <= layout.NumberOfConfigs; ++n) {
        layout.ConfigImages.push_back(SkinFile::Bounds::Of(main_.ConfigImage[n]->geometry()));
        layout.ConfigLabels.push_back(SkinFile::Bounds::Of(main_.ConfigLabel[n]->geometry()));
    }
    layout.ConfigLabelsAlignment = JvRadioGroupConfigs->ItemIndex();
    layout.PageLabel = SkinFile::Bounds::Of(main_.PageLabel->geometry());
    layout.PageLabelAlignment = JvRadioGroupPage->ItemIndex();
    layout.Mp3InfoLabel = SkinFile::Bounds::Of(main_.Mp3InfoLabel->geometry());
    layout.Mp3InfoLabelAlignment = JvRadioGroupMp3->ItemIndex();
    const std::pair<SkinFile::Control, QWidget*> buttons[] = {
        { SkinFile::Control::BackwardImage, main_.BackwardImage },
        { SkinFile::Control::ForwardImage, main_.ForwardImage },
        { SkinFile::Control::PowerOffImage, main_.PowerOffImage },
        { SkinFile::Control::NextMp3Image, main_.NextMp3Image },
        { SkinFile::Control::ConfigBackwardImage, main_.ConfigBackwardImage },
        { SkinFile::Control::PageImage, main_.PageImage } };
    for (const auto& [control, widget] : buttons)
        layout.Of(control) = SkinFile::Bounds::Of(widget->geometry());

    try {
        // The whole layout lands in one step: a refused write leaves the file as it was.
        SkinFile::WriteLayout(fileName, layout);
        // Images are enabled only after the layout was written. A thrown write skips this step and
        // the animation write alike.
        for (int n = 1; n <= layout.NumberOfImages; ++n)
            main_.GImage[n]->setEnabled(true);
        for (int n = 1; n <= layout.NumberOfConfigs; ++n)
            main_.ConfigImage[n]->setEnabled(true);
        // The animation always goes to the skin's common file, whichever page is being edited.
        SkinFile::WriteConfigAnimation(SkinFile::CommonFile(main_.ProgramFolder, main_.SkinName),
            { EnableFadeCheckBox->isChecked(), ConfigAnimationDelaySpinEdit->Value(),
                ConfigAnimationKindComboBox->currentIndex() });
    } catch (const platform::Exception& e) {
        // Only platform::Exception is shown here. Any other exception leaves the method after the
        // guard has restored the button and the cursor.
        ShowError(e.message());
    }
}

} // namespace Properties

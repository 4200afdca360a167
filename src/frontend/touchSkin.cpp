// The main window's skin loading: the run-time slot and config controls, the layout file applied
// to every control, and the scaling of the layout to the screen.
#include "touch.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Display.h"
#include "platform/FlashMovie.h"
#include "platform/Fonts.h"
#include "platform/Image.h"
#include "platform/IniFile.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/PicShow.h"
#include "platform/VideoWindow.h"
#include "shared/HPanel.h"
#include "shared/HowUtilsFonts.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <array>
#include <cmath>

namespace touch {

int RoundHalfEven(double value)
{
    // Hidden controls are scaled again at every load and must not overflow.
    const double limit = QWIDGETSIZE_MAX;
    value = std::clamp(value, -limit, limit);
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5)
        return static_cast<int>(floor) + 1;
    if (fraction < 0.5)
        return static_cast<int>(floor);
    return std::fmod(floor, 2.0) == 0 ? static_cast<int>(floor) : static_cast<int>(floor) + 1;
}

namespace {

// Config numbers and slots per page run from 1 to 99; a limit beyond that in a hand-edited file
// must not make the window create thousands of controls.
constexpr int kMaxCount = 99;

const QString kPictureSizeHint = QStringLiteral("Double-click to set size to size of picture");

// The highest number a table holds (its entry 0 is unused).
template <typename T> int TableCount(const std::vector<T>& table)
{
    return std::max(0, static_cast<int>(table.size()) - 1);
}

void SetBounds(QWidget& control, const SkinFile::Bounds& bounds)
{
    const QRect held = bounds.Rect();
    control.setGeometry(held.x(), held.y(), std::max(0, held.width()), std::max(0, held.height()));
}

void SetAlignment(platform::TLabel& label, int value)
{
    if (const auto alignment = SkinFile::LabelAlignment(value))
        label.SetAlignment(*alignment);
}

// A label's font and text colour from a font panel.
void TakeFont(platform::TLabel& label, const platform::TPanel& panel)
{
    label.setFont(panel.font());
    label.SetFontColor(platform::ColorToQColor(panel.FontColor()));
}

// The design-time controls' touches go to the same handlers as the run-time controls'.
void BindDesignTimeControls(TForm1& form)
{
    for (platform::TImage* button :
        { form.BackwardImage, form.ForwardImage, form.PowerOffImage, form.PageImage, form.NextMp3Image }) {
        QObject::connect(
            button, &platform::TImage::Clicked, &form, [&form, button] { form.GImage1Click(button); });
        QObject::connect(button, &platform::TImage::DoubleClicked, &form,
            [&form, button] { form.BackwardImageDblClick(button); });
    }
    QObject::connect(form.ConfigBackwardImage, &platform::TImage::DoubleClicked, &form,
        [&form] { form.BackwardImageDblClick(form.ConfigBackwardImage); });
    for (platform::TLabel* label : { form.PageLabel, form.Mp3InfoLabel })
        QObject::connect(
            label, &platform::TLabel::Clicked, &form, [&form, label] { form.GameLabel1Click(label); });
}

} // namespace

void TForm1::InitArrays(int configCount, int slotCount)
{
    KeyboardSlot = 1;
    KeyboardConfig = 1;
    configCount = std::clamp(configCount, 0, kMaxCount);
    slotCount = std::clamp(slotCount, 0, kMaxCount);
    // The tables end at the limits; every loop over "1 to the maximum" goes by these.
    Limits.MaxNumberOfConfigs = configCount;
    Limits.MaxNumberOfImages = slotCount;

    // InitArrays runs once, while the window is created: the design-time controls are bound here.
    BindDesignTimeControls(*this);
    // The font panels hold the design font until a layout is read: the window's, in yellow.
    for (platform::TPanel* panel : { FontPanel1, FontPanel2, FontPanel3, FontPanel4 })
        panel->SetFontColor(platform::clYellow);

    ConfigImage.assign(configCount + 1, nullptr);
    ConfigLabel.assign(configCount + 1, nullptr);
    GameLabel.assign(slotCount + 1, nullptr);
    GameImage.assign(slotCount + 1, nullptr);
    GImage.assign(slotCount + 1, nullptr);
    PicShow.assign(slotCount + 1, nullptr);
    ShockWaveWindow.assign(slotCount + 1, nullptr);
    FilterGraph.assign(slotCount + 1, nullptr);
    VideoWindow.assign(slotCount + 1, nullptr);

    for (int n = 1; n <= configCount; ++n) {
        auto* image = new platform::TImage(this);
        image->setObjectName(QStringLiteral("ConfigImage%1").arg(n));
        image->SetStretch(true);
        image->hide();
        image->SetTag(n);
        if (SkinMode)
            image->setToolTip(kPictureSizeHint);
        connect(image, &platform::TImage::Clicked, this, [this, image] { ConfigImageClick(image); });
        connect(
            image, &platform::TImage::DoubleClicked, this, [this, image] { BackwardImageDblClick(image); });
        ConfigImage[n] = image;

        auto* label = new platform::TLabel(this);
        label->setObjectName(QStringLiteral("ConfigLabel%1").arg(n));
        label->SetAlignment(platform::taCenter);
        label->SetTransparent(true);
        label->SetLayout(platform::tlCenter);
        label->hide();
        label->SetTag(n);
        connect(label, &platform::TLabel::Clicked, this, [this, label] { ConfigImageClick(label); });
        ConfigLabel[n] = label;
    }

    for (int n = 1; n <= slotCount; ++n) {
        auto* label = new platform::TLabel(this);
        label->setObjectName(QStringLiteral("GameLabel%1").arg(n));
        label->SetAlignment(platform::taCenter);
        label->setEnabled(false);
        label->SetShowAccelChar(false);
        label->SetTransparent(true);
        label->SetLayout(platform::tlCenter);
        label->hide();
        label->SetCaption(QString());
        label->SetTag(n);
        connect(label, &platform::TLabel::Clicked, this, [this, label] { GameLabel1Click(label); });
        GameLabel[n] = label;

        // The slot frame: no bevel until the keyboard selection raises its outer one, which then
        // shows as a solid frame of FrameThickness pixels in FrameColor.
        auto* frame = new HPanel::THPanel(this);
        frame->setObjectName(QStringLiteral("GameImage%1").arg(n));
        frame->SetBevelInner(platform::TBevelCut::bvNone);
        frame->SetBevelOuter(platform::TBevelCut::bvNone);
        frame->SetBevelWidth(Options.FrameThickness);
        frame->SetLightColor(Options.FrameColor);
        frame->SetShadowColor(Options.FrameColor);
        frame->SetBorderStyle(platform::TBorderStyle::bsNone);
        frame->SetBorderWidth(0);
        frame->SetCaption(QString());
        frame->hide();
        frame->setProperty("Tag", n);
        connect(frame, &platform::TPanel::clicked, this, [this, frame] { GameImage1Click(frame); });
        GameImage[n] = frame;

        // Disabled (as during a launch), the picture passes its touches to the frame, so a slot
        // always answers a touch.
        auto* image = new platform::TImage(frame);
        image->setObjectName(QStringLiteral("GImage%1").arg(n));
        image->setEnabled(false);
        image->SetStretch(true);
        image->hide();
        image->SetTag(n);
        connect(image, &platform::TImage::Clicked, this, [this, image] { GImage1Click(image); });
        GImage[n] = image;

        // Created inside the frame and freed with it.
        auto* show = new platform::PicShow(frame);
        show->setObjectName(QStringLiteral("PicShow%1").arg(n));
        show->SetExactTiming(true);
        show->SetColor(Qt::black);
        show->SetStretch(true);
        show->hide();
        show->SetTag(n);
        connect(show, &platform::PicShow::Complete, this,
            [this](platform::PicShow* sender) { PicShow1Complete(sender); });
        PicShow[n] = show;

        auto* movie = new platform::FlashMovie(frame);
        movie->setObjectName(QStringLiteral("ShockWaveWindow%1").arg(n));
        movie->hide();
        movie->SetTag(n);
        frame->AlignClient(movie);
        connect(movie, &platform::FlashMovie::Click, this,
            [this](platform::FlashMovie* sender) { GImage1Click(sender); });
        ShockWaveWindow[n] = movie;

        auto* graph = new platform::FilterGraph(this);
        graph->setObjectName(QStringLiteral("FilterGraph%1").arg(n));
        connect(graph, &platform::FilterGraph::DSEvent, this,
            [this](platform::FilterGraph* sender, int code, qintptr p1, qintptr p2) {
                FilterGraph1DSEvent(sender, code, p1, p2);
            });
        FilterGraph[n] = graph;

        auto* video = new platform::VideoWindow(frame);
        video->setObjectName(QStringLiteral("VideoWindow%1").arg(n));
        video->SetFilterGraph(graph);
        video->hide();
        video->SetTag(n);
        connect(video, &platform::VideoWindow::Click, this,
            [this](platform::VideoWindow* sender) { GImage1Click(sender); });
        VideoWindow[n] = video;
    }

    // The frames are windows in the designed platform and lie above every picture and label of
    // the window, the labels of later slots included.
    for (int n = 1; n <= slotCount; ++n)
        GameImage[n]->raise();

    if (Options.EnableKeyboardNavigation && KeyboardSlot <= slotCount)
        GameImage[KeyboardSlot]->SetBevelOuter(platform::TBevelCut::bvRaised);
}

void TForm1::ReadFontFromIni(const QString& section, platform::TPanel& panel, const platform::IniFile& ini)
{
    HowUtils::LoadPanelFontFromIni(section, panel, ini);
}

QSize TForm1::ScreenSize() const
{
    if (services_.display) {
        const QSize size = services_.display->CurrentResolution();
        if (!size.isEmpty())
            return size;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

// No skin file: every slot and config counts.
void TForm1::WriteDefaultSkin(const QString& fileName)
{
    const int maxImages = TableCount(GImage);
    const int maxConfigs = TableCount(ConfigImage);
    NumberOfImages = static_cast<quint8>(maxImages);
    NumberOfConfigs = maxConfigs;
    PageLastIndex = NumberOfImages;
    // The default file records the controls where they stand now.
    SkinFile::Layout layout;
    layout.NumberOfImages = maxImages;
    layout.NumberOfConfigs = maxConfigs;
    layout.DisplayFont = HowUtils::PanelFont(*FontPanel1);
    for (int n = 1; n <= maxImages; ++n) {
        GImage[n]->setEnabled(true);
        layout.Images.push_back(SkinFile::Bounds::Of(GameImage[n]->geometry()));
        layout.Labels.push_back(SkinFile::Bounds::Of(GameLabel[n]->geometry()));
    }
    for (int n = 1; n <= maxConfigs; ++n) {
        ConfigImage[n]->setEnabled(true);
        layout.ConfigImages.push_back(SkinFile::Bounds::Of(ConfigImage[n]->geometry()));
        layout.ConfigLabels.push_back(SkinFile::Bounds::Of(ConfigLabel[n]->geometry()));
    }
    const std::pair<SkinFile::Control, QWidget*> controls[] = {
        { SkinFile::Control::PageLabel, PageLabel },
        { SkinFile::Control::Mp3InfoLabel, Mp3InfoLabel },
        { SkinFile::Control::BackwardImage, BackwardImage },
        { SkinFile::Control::ForwardImage, ForwardImage },
        { SkinFile::Control::PowerOffImage, PowerOffImage },
        { SkinFile::Control::NextMp3Image, NextMp3Image },
        { SkinFile::Control::ConfigBackwardImage, ConfigBackwardImage },
        { SkinFile::Control::PageImage, PageImage },
    };
    for (const auto& [control, widget] : controls)
        layout.Of(control) = SkinFile::Bounds::Of(widget->geometry());
    try {
        SkinFile::WriteDefaultLayout(fileName, layout);
    } catch (const platform::Exception& e) {
        // A skin folder that cannot be written (or does not exist) is reported as the
        // platform reports any refused write, and the window goes on without a layout.
        services_.dialogs->Show({ platform::ErrorDialogText(e.message()), QString(),
            platform::DialogIcon::Error, platform::DialogButtons::Ok, nullptr });
    }
}

void TForm1::ApplySkinFonts(const platform::IniFile& ini, const SkinFile::Layout& layout)
{
    ReadFontFromIni(QStringLiteral("DisplayFont"), *FontPanel1, ini);
    ReadFontFromIni(QStringLiteral("ConfigDisplayFont"), *FontPanel2, ini);
    ReadFontFromIni(QStringLiteral("PageNoDisplayFont"), *FontPanel3, ini);
    ReadFontFromIni(QStringLiteral("Mp3DisplayFont"), *FontPanel4, ini);

    GameLabelsAlignment = layout.GameLabelsAlignment;
    ConfigLabelsAlignment = layout.ConfigLabelsAlignment;
    PageLabelAlignment = layout.PageLabelAlignment;
    Mp3InfoLabelAlignment = layout.Mp3InfoLabelAlignment;

    ApplyFormFont();
    TakeFont(*PageLabel, *FontPanel3);
    TakeFont(*Mp3InfoLabel, *FontPanel4);
}

void TForm1::SizeWindowToSkin()
{
    // The kiosk window is maximised once started, and a maximised window keeps covering the
    // screen whatever client size a later layout asks for.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const bool kiosk = !SkinMode && screen && geometry() == screen->geometry();
    if (!kiosk) {
        const QSize display = ScreenSize();
        QSize size(std::max(0, SkinWidth), std::max(0, SkinHeight));
        if (!display.isEmpty())
            size = size.boundedTo(display);
        resize(size);
        if (Options.AutoResize)
            resize(display);
    }

    for (platform::TImage* image : { BackgroundImage, OverlayImage })
        SetBounds(*image, { 0, 0, SkinWidth, SkinHeight });
}

// Every slot and config control starts hidden (the layout shows those it uses); configs take
// their names from the settings.
void TForm1::HideSlotsAndNameConfigs()
{
    const int maxImages = TableCount(GImage);
    const int maxConfigs = TableCount(ConfigImage);
    for (int n = 1; n <= maxImages; ++n) {
        GameLabel[n]->hide();
        GameImage[n]->hide();
    }

    {
        const platform::IniFile settings(SettingsFile::FileName(ProgramFolder));
        const QString section = QString::fromLatin1(SettingsFile::kConfigDisplayName);
        for (int n = 1; n <= maxConfigs; ++n) {
            ConfigLabel[n]->SetCaption(
                settings.ReadString(section, SettingsFile::ConfigName(n), QString()));
            TakeFont(*ConfigLabel[n], *FontPanel2);
            ConfigLabel[n]->hide();
            ConfigImage[n]->hide();
        }
    }
}

void TForm1::PlaceSlots(const SkinFile::Layout& layout)
{
    for (int n = 1; n <= NumberOfImages; ++n) {
        if (!SkinMode) {
            GImage[n]->setEnabled(true);
            GImage[n]->show();
        }
        if (!Options.HideLabels || SkinMode) {
            GameLabel[n]->setEnabled(true);
            GameLabel[n]->show();
        }
        HPanel::THPanel& frame = *GameImage[n];
        frame.show();
        frame.SetColor(platform::clBlack);
        SetBounds(frame, layout.Images[n - 1]);
        // Slot frames paint into an off-screen image first: every Qt widget does.
        frame.AlignClient(VideoWindow[n]);
        frame.AlignClient(GImage[n]);
        frame.AlignClient(ShockWaveWindow[n]);
        FilterGraph[n]->SetActive(false);
        frame.AlignClient(PicShow[n]);
        PicShow[n]->SetColor(Qt::black);
        PicShow[n]->SetStep(Options.TransitionSpeed);
        PicShow[n]->SetStyle(Options.ForwardTransition);
        SetBounds(*GameLabel[n], layout.Labels[n - 1]);
        SetAlignment(*GameLabel[n], GameLabelsAlignment);
    }
}

void TForm1::PlaceConfigButtons(const SkinFile::Layout& layout)
{
    if (NumberOfConfigs > 1) {
        const QString inactive = SkinFolder() + QStringLiteral("/ConfigImages/inactive/");
        for (int n = 1; n <= NumberOfConfigs; ++n) {
            if (!Options.HideConfigLabels || SkinMode) {
                ConfigLabel[n]->setEnabled(true);
                ConfigLabel[n]->show();
            }
            ConfigImage[n]->setEnabled(true);
            ConfigImage[n]->show();
            SetBounds(*ConfigImage[n], layout.ConfigImages[n - 1]);
            SetBounds(*ConfigLabel[n], layout.ConfigLabels[n - 1]);
            SetAlignment(*ConfigLabel[n], ConfigLabelsAlignment);
            LoadImage(*ConfigImage[n], inactive, QString::number(n) + QStringLiteral(".*"));
        }
    }
}

void TForm1::PlaceSkinControls(const SkinFile::Layout& layout)
{
    SetBounds(*PageLabel, layout.PageLabel);
    SetAlignment(*PageLabel, PageLabelAlignment);
    SetBounds(*Mp3InfoLabel, layout.Mp3InfoLabel);
    SetAlignment(*Mp3InfoLabel, Mp3InfoLabelAlignment);
    SetBounds(*BackwardImage, layout.BackwardImage);
    SetBounds(*ForwardImage, layout.ForwardImage);
    SetBounds(*PowerOffImage, layout.PowerOffImage);
    SetBounds(*NextMp3Image, layout.NextMp3Image);
    SetBounds(*ConfigBackwardImage, layout.ConfigBackwardImage);
    SetBounds(*PageImage, layout.PageImage);
}

void TForm1::LoadSkin(const QString& fileName)
{
    const int maxImages = TableCount(GImage);
    const int maxConfigs = TableCount(ConfigImage);

    if (!QFileInfo(fileName).isFile()) {
        WriteDefaultSkin(fileName);
    } else {
        const platform::IniFile ini(fileName);
        const SkinFile::Layout layout = SkinFile::ReadLayout(ini, maxImages, maxConfigs);
        SkinWidth = layout.Width;
        SkinHeight = layout.Height;

        ApplySkinFonts(ini, layout);
        SizeWindowToSkin();

        // A per-config file may hold counts above the limits: the tables end there.
        NumberOfImages = static_cast<quint8>(std::min(layout.NumberOfImages, maxImages));
        NumberOfConfigs = std::clamp(layout.NumberOfConfigs, 0, maxConfigs);
        PageLastIndex = NumberOfImages;

        HideSlotsAndNameConfigs();
        PlaceSlots(layout);
        PlaceConfigButtons(layout);
        PlaceSkinControls(layout);
        if (Options.AutoResize)
            ResizeForm();
        // The skin editor shows and saves the bounds as the file has them.
        if (!SkinMode)
            HoldToDisplay();
    }

    if (!SkinMode)
        LoadPagePictures(ButtonPictures | FirstPagePicture);
}

std::vector<QWidget*> TForm1::OwnedControls() const
{
    // The slot media fill their frames and follow them; the transition controls and filter
    // graphs belong to no owner.
    std::vector<QWidget*> controls = { BackgroundImage, OverlayImage, PageLabel, BackwardImage, ForwardImage,
        PowerOffImage, PageImage, Mp3InfoLabel, NextMp3Image, ConfigBackwardImage, FontPanel1, FontPanel2,
        FontPanel3, FontPanel4 };
    for (int n = 1; n <= TableCount(ConfigImage); ++n) {
        controls.push_back(ConfigImage[n]);
        controls.push_back(ConfigLabel[n]);
    }
    for (int n = 1; n <= TableCount(GameImage); ++n) {
        controls.push_back(GameLabel[n]);
        controls.push_back(GameImage[n]);
    }
    return controls;
}

void TForm1::HoldToDisplay()
{
    const QSize screen = ScreenSize();
    if (screen.isEmpty())
        return;
    for (QWidget* control : OwnedControls()) {
        const QRect g = control->geometry();
        control->setGeometry(std::clamp(g.x(), -screen.width(), screen.width()),
            std::clamp(g.y(), -screen.height(), screen.height()), std::min(g.width(), screen.width()),
            std::min(g.height(), screen.height()));
    }
}

void TForm1::ApplyFormFont()
{
    setFont(FontPanel1->font());
    QPalette p = palette();
    p.setColor(QPalette::WindowText, platform::ColorToQColor(FontPanel1->FontColor()));
    setPalette(p);
}

int ScaleFontPoints(int points, double ratio) { return std::max(1, RoundHalfEven(points * ratio)); }

void TForm1::ScaleControls(double xRatio, double yRatio)
{
    for (QWidget* control : OwnedControls()) {
        const QRect g = control->geometry();
        control->setGeometry(RoundHalfEven(g.x() * xRatio), RoundHalfEven(g.y() * yRatio),
            std::max(0, RoundHalfEven(g.width() * xRatio)), std::max(0, RoundHalfEven(g.height() * yRatio)));
    }
}

void TForm1::ResizeForm()
{
    // A layout of no size has no ratio to the screen: it is left as it is.
    if (SkinWidth <= 0 || SkinHeight <= 0)
        return;
    const QSize screen = ScreenSize();
    if (screen.isEmpty())
        return;
    const double xRatio = static_cast<double>(screen.width()) / SkinWidth;
    const double yRatio = static_cast<double>(screen.height()) / SkinHeight;

    for (platform::TPanel* panel : { FontPanel1, FontPanel2, FontPanel3, FontPanel4 }) {
        QFont font = panel->font();
        platform::SetFontPoints(font, ScaleFontPoints(platform::FontPoints(font), yRatio));
        panel->setFont(font);
    }

    resize(screen);
    ScaleControls(xRatio, yRatio);

    ApplyFormFont();
    for (int n = 1; n <= std::min(NumberOfConfigs, TableCount(ConfigLabel)); ++n) {
        QFont font = ConfigLabel[n]->font();
        platform::SetFontPoints(font, platform::FontPoints(FontPanel2->font()));
        ConfigLabel[n]->setFont(font);
    }
    TakeFont(*PageLabel, *FontPanel3);
    TakeFont(*Mp3InfoLabel, *FontPanel4);
}

// The handlers below are bound here; their skin-mode part (GameImage1Click, GameLabel1Click,
// BackwardImageDblClick) belongs to the skin editor. The touch handler and the media events live
// with the game pages, ConfigImageClick with config switching.

void TForm1::GameImage1Click(QObject* Sender)
{
    if (SkinMode) {
        SelectForEditing(Sender);
        return;
    }
    // A touch on the frame (or on a slot whose media could not be shown) is a touch on the slot.
    GImage1Click(Sender);
}

} // namespace touch

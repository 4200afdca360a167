// Page "Mouse functions": the small screen with the Kill, Start and Pre click areas, their hot keys,
// delays and programs, and the preview size.
#include "conf.h"

#include "MousePreview.h"
#include "confWidgets.h"

#include "platform/Colors.h"
#include "platform/FileEdits.h"
#include "platform/Panel.h"
#include "shared/CSelectOnRunTime.h"
#include "shared/HowUtilsDesktop.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace conf {

using namespace widgets;

namespace {

// The small screen stands for the whole screen at this size; the areas are stored in its pixels.
constexpr int kScreenWidth = 140;
// The small screen keeps a 4:3 ratio. SetSize scales each axis on its own, by the preview X over
// 140 and the preview Y over 105.
constexpr int kScreenHeight = 105;

// Builds one click area as a child of the small screen, so its geometry is in small-screen pixels.
// It gets a caption, a fill colour, no bevel and a single border, and the caller places it through
// PlaceArea.
platform::TPanel* Area(QWidget* screen, const char* name, const QString& caption, platform::TColor color)
{
    auto* area = Named(new platform::TPanel(screen), name);
    area->SetCaption(caption);
    area->SetColor(color);
    area->SetBevelOuter(platform::TBevelCut::bvNone);
    area->SetBorderStyle(platform::TBorderStyle::bsSingle);
    return area;
}

// The nearest integer, halves to the even neighbour.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

} // namespace

// Builds the controls of the page into TabSheet8, with the small screen and the preview and click
// settings on the left and the program groups on the right. It then connects the clicks. The three
// areas are made as children of ScreenPanel, so a click on an area reaches the area's own handler.
void TForm1::BuildMousePage()
{
    ScreenPanel = Named(new platform::TPanel, "ScreenPanel", "Click to preview the areas at full size");
    ScreenPanel->SetCaption("Screen");
    ScreenPanel->SetBorderStyle(platform::TBorderStyle::bsSingle);
    ScreenPanel->SetBevelOuter(platform::TBevelCut::bvNone);
    // The two extra pixels in each direction leave room for the single border on both sides around
    // the 140 by 105 inside.
    ScreenPanel->setFixedSize(kScreenWidth + 2, kScreenHeight + 2);
    KillPanel = Area(ScreenPanel, "KillPanel", "Kill", platform::clRed);
    StartPanel = Area(ScreenPanel, "StartPanel", "Start", 0x008000);
    PrePanel = Area(ScreenPanel, "PrePanel", "Pre", 0x008080);

    QGroupBox* killGroup = nullptr;
    auto* kill = FormGroup(killGroup, "Kill Program");
    ComboBox2 = Named(new QComboBox, "ComboBox2");
    KillDelaySpinEdit = Spin("KillDelaySpinEdit", 0, 0);
    kill->addRow("Hotkey", ComboBox2);
    kill->addRow("Kill after (sec)", KillDelaySpinEdit);

    QGroupBox* startGroup = nullptr;
    auto* start = FormGroup(startGroup, "Start Program");
    ClickProgramEdit = Named(new platform::TFilenameEdit, "ClickProgramEdit");
    ClickProgramEdit->SetDialogs(services_.fileDialogs);
    HintFollowsText(ClickProgramEdit);
    ClickParametersEdit = Named(new QLineEdit, "ClickParametersEdit");
    ComboBox3 = Named(new QComboBox, "ComboBox3");
    start->addRow("Program:", ClickProgramEdit);
    start->addRow("Parameters:", ClickParametersEdit);
    start->addRow("Hotkey", ComboBox3);

    NumClicksSpinEdit = Spin("NumClicksSpinEdit", 1, 10);
    DelaySpinEdit = Spin("DelaySpinEdit", 0, 0);
    ActivateDelaySpinEdit = Spin("ActivateDelaySpinEdit", 1, 10);
    auto* clicks = new QFormLayout;
    clicks->addRow("Clicks to activate", NumClicksSpinEdit);
    clicks->addRow("Reset delay", DelaySpinEdit);
    clicks->addRow("Delay before functions activate", ActivateDelaySpinEdit);

    QGroupBox* previewGroup = nullptr;
    auto* preview = FormGroup(previewGroup, "Preview (Click \"Screen\")");
    XSpinEdit = Spin("XSpinEdit", 0, 0);
    YSpinEdit = Spin("YSpinEdit", 0, 0);
    GetCurrentResButton = Named(new QPushButton("Get current screen resolution"), "GetCurrentResButton");
    preview->addRow("X:", XSpinEdit);
    preview->addRow("Y:", YSpinEdit);
    preview->addRow(GetCurrentResButton);

    PreProgramCheckBox = Check("PreProgramCheckBox", "Enable Pre Program");
    auto* pre = CheckGroup(CheckGroupBox6, "CheckGroupBox6", PreProgramCheckBox);
    PreProgramEdit = Named(new platform::TFilenameEdit, "PreProgramEdit");
    PreProgramEdit->SetDialogs(services_.fileDialogs);
    HintFollowsText(PreProgramEdit);
    PreParametersEdit = Named(new QLineEdit, "PreParametersEdit");
    ComboBox4 = Named(new QComboBox, "ComboBox4");
    pre->addRow("Program:", PreProgramEdit);
    pre->addRow("Parameters:", PreParametersEdit);
    pre->addRow("Hotkey", ComboBox4);

    auto* left = new QVBoxLayout;
    left->addWidget(ScreenPanel, 0, Qt::AlignHCenter);
    left->addWidget(previewGroup);
    left->addLayout(clicks);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(killGroup);
    right->addWidget(startGroup);
    right->addWidget(CheckGroupBox6);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(TabSheet8);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);

    // All three areas share KillPanelClick, which is passed the clicked area, so the handler named
    // Kill serves Start and Pre as well.
    for (platform::TPanel* area : { KillPanel, StartPanel, PrePanel })
        connect(area, &platform::TPanel::clicked, this, [this, area] { KillPanelClick(area); });
    connect(ScreenPanel, &platform::TPanel::clicked, this, [this] { ScreenPanelClick(); });
    connect(GetCurrentResButton, &QPushButton::clicked, this, [this] { GetCurrentResButtonClick(); });
}

// Clamps the clicked area's current geometry into the small screen, then hands the area to
// SelectOnRunTime so it can be moved and sized.
void TForm1::KillPanelClick(platform::TPanel* area)
{
    const QRect r = area->geometry();
    PlaceArea(area, r.left(), r.top(), r.width(), r.height());

    // Setting no control before the area makes each click a fresh selection, even of the area
    // already selected.
    SelectOnRunTime->SetSelectControl(nullptr);
    SelectOnRunTime->SetSelectControl(area);
    SelectOnRunTime->UpdateSelection(true);
}

// Keeps an area inside the small screen. For example, width 200 and left 30 become width 140 and
// left 0. Height 50 and top 80 become top 55, so the area ends at 105. Width 0 becomes 1, and left
// -5 becomes 0.
void TForm1::PlaceArea(platform::TPanel* area, int left, int top, int width, int height)
{
    // An area is never smaller than a pixel: it could not be clicked again. Clamping the sizes
    // first keeps every sum within the small screen, whatever the values were.
    width = std::clamp(width, 1, kScreenWidth);
    height = std::clamp(height, 1, kScreenHeight);
    // The sizes are clamped first so each upper bound, such as kScreenWidth - width, is at least
    // 0, as std::clamp needs its low bound not above its high one.
    area->setGeometry(std::clamp(left, 0, kScreenWidth - width), std::clamp(top, 0, kScreenHeight - height), width,
        height);
}

// Scales the three areas from small-screen pixels to the preview size in Form4 and writes each
// area's numbers into its label. For example, with X 1400 the factor is 10, so left 13 and width
// 20 become 130 and 200. With Y 768 the factor is about 7.31, so top 10 becomes 73.
void TForm1::SetSize()
{
    // Without the preview window there is nothing to update.
    if (!Form4)
        return;
    const double xFactor = XSpinEdit->Value() / double(kScreenWidth);
    const double yFactor = YSpinEdit->Value() / double(kScreenHeight);
    const struct {
        platform::TPanel* area;
        platform::TPanel* shown;
        QLabel* label;
        const char* name;
    } areas[] = { { KillPanel, Form4->KillPanel, Form4->Label1, "Kill" },
        { StartPanel, Form4->StartPanel, Form4->Label2, "Start" }, { PrePanel, Form4->PrePanel, Form4->Label3, "Pre" } };
    for (const auto& a : areas) {
        const QRect r = a.area->geometry();
        // Each value is rounded on its own: 2.5 becomes 2 and 3.5 becomes 4. Sizes are kept at
        // least 1, so width 1 at a factor of 0.4 still shows as 1. With X at 0, every left is 0
        // and every width is 1.
        const QRect shown(RoundHalfEven(r.left() * xFactor), RoundHalfEven(r.top() * yFactor),
            std::max(1, RoundHalfEven(r.width() * xFactor)), std::max(1, RoundHalfEven(r.height() * yFactor)));
        a.shown->setGeometry(shown);
        // The label lists Top before Left, unlike the order of the QRect constructor.
        a.label->setText(QStringLiteral("%1\nTop: %2\nLeft: %3\nWidth: %4\nHeight: %5")
                             .arg(QLatin1String(a.name))
                             .arg(shown.top())
                             .arg(shown.left())
                             .arg(shown.width())
                             .arg(shown.height()));
    }
}

// Shows the preview window at the size in the X and Y spin edits. SetSize runs first, so the areas
// and labels already match that size when the window appears, centred on this form and brought to
// the front.
void TForm1::ScreenPanelClick()
{
    if (!Form4)
        return;
    SetSize();
    const int width = XSpinEdit->Value(), height = YSpinEdit->Value();
    Form4->setFixedSize(width, height);
    Form4->setWindowTitle(QStringLiteral("Preview %1x%2").arg(width).arg(height));
    HowUtils::CenterOnMainForm(Form4, this);
    Form4->show();
    Form4->raise();
    Form4->activateWindow();
}

void TForm1::GetCurrentResButtonClick()
{
    // primaryScreen is null when the application has no screen, and then the spin edits keep their
    // values. The geometry is in Qt's device-independent pixels, so with display scaling it is
    // smaller than the physical resolution.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        XSpinEdit->SetValue(screen->geometry().width());
        YSpinEdit->SetValue(screen->geometry().height());
    }
}

} // namespace conf

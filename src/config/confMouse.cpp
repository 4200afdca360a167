// Page "Mouse functions": the small screen with the Kill, Start and Pre click areas, their hot keys,
// delays and programs, and the preview size.
#include "conf.h"

#include "confWidgets.h"

#include "platform/Colors.h"
#include "platform/FileEdits.h"
#include "platform/Panel.h"

#include <QComboBox>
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
constexpr int kScreenHeight = 105;

platform::TPanel* Area(QWidget* screen, const char* name, const QString& caption, platform::TColor color)
{
    auto* area = Named(new platform::TPanel(screen), name);
    area->SetCaption(caption);
    area->SetColor(color);
    area->SetBevelOuter(platform::TBevelCut::bvNone);
    area->SetBorderStyle(platform::TBorderStyle::bsSingle);
    return area;
}

} // namespace

void TForm1::BuildMousePage()
{
    ScreenPanel = Named(new platform::TPanel, "ScreenPanel", "Click to preview the areas at full size");
    ScreenPanel->SetCaption("Screen");
    ScreenPanel->SetBorderStyle(platform::TBorderStyle::bsSingle);
    ScreenPanel->SetBevelOuter(platform::TBevelCut::bvNone);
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
}

} // namespace conf

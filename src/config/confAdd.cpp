// Page "Autoinsert games": the games root folder, destination config and image folder of the
// folder scan, with the page's help text.
#include "conf.h"

#include "confWidgets.h"

#include "platform/FileEdits.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace conf {

using namespace widgets;

namespace {

const char* const kAutoinsertHelp[] = {
    "Set the games root folder and select the config you want to insert the games.",
    "Press start and it will search the first level of every folder within the root folder.",
    "",
    "The serarch works in the following way:",
    "It will first search for a shortcut file (*.lnk) which name starts with the first letter of the the parent "
    "folder. If not found ",
    "it will try to find the first shortcut file available.  If a shortcutfile is found it will read the "
    "information from the file and use ",
    "that in the game settings. The executeable and any parameters listed in the file.",
    "",
    "If no shortcut file is found it will try to locate an exe-file which name starts with the first letter of the "
    "parent folder. ",
    "If not found, the first exe-file available.",
    "",
    "The search for images works the same way.  First search for an image which name starts with the first "
    "letter of the ",
    "parent folder and then the first image file with the given file-extension. You can set it to search a "
    "subfolder of the ",
    "current folder by entering a name in the \"image folder\" field. E.g \"Attract\".",
    "",
    "You can alter the order the search is performed by changing the order of the extensions in the files",
    "\"ExecuteableExt.txt\" and \"ImageExt.txt\".  You can also add extra extensions to search for.",
};

} // namespace

void TForm1::BuildAutoinsertPage()
{
    RootDirectoryEdit = Named(new platform::TDirectoryEdit, "RootDirectoryEdit",
        "The folder whose sub-folders are searched for games");
    RootDirectoryEdit->SetDialogs(services_.fileDialogs);
    ConfigComboBox = Named(new QComboBox, "ConfigComboBox", "The config that receives the new games");
    ConfigComboBox->setEditable(true);
    ConfigComboBox->setMaxVisibleItems(10);
    ImageLocationEdit = Named(new QComboBox, "ImageLocationEdit",
        "A sub-folder of each game folder that is searched first for the game's picture");
    ImageLocationEdit->setEditable(true);
    BitBtn2 = Named(new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), "Start"), "BitBtn2");
    Memo4 = Named(new QPlainTextEdit, "Memo4");
    Memo4->setReadOnly(true);
    Memo4->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QStringList help;
    for (const char* line : kAutoinsertHelp)
        help << QString::fromLatin1(line);
    Memo4->setPlainText(help.join(u'\n'));

    auto* form = new QFormLayout;
    form->addRow("Games root folder:", RootDirectoryEdit);
    form->addRow("Destination config:", ConfigComboBox);
    form->addRow("Image folder:", ImageLocationEdit);
    auto* start = new QHBoxLayout;
    start->addStretch(1);
    start->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(TabSheet6);
    layout->addLayout(form);
    layout->addLayout(start);
    layout->addWidget(Memo4, 1);
}

} // namespace conf

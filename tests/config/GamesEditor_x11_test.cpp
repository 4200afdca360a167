// The Games page in a real window under a window manager, driven by real clicks and keys: the
// configs list keeps the config whose games are edited, and an edit reaches that game's file.
#include "config/conf.h"
#include "support/ConfWindowTest.h"
#include "support/TestFolder.h"
#include "support/WaitUntil.h"
#include "support/X11Session.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Seeds two games in Config01 and a skin that caps the configs list at three, then makes a
// separate empty folder the process's working folder, so any game file written through a relative
// path lands there.
class GamesOnX11 : public ConfWindowTest {
protected:
    TestFolder workingFolder; // the process's working folder: a relative game file would land here
    // Read when the fixture is built, before SetUp changes the working folder; TearDown restores
    // it so later tests run where they started.
    QString previousWorkingFolder = QDir::currentPath();

    void SetUp() override
    {
        ConfWindowTest::SetUp();
        // The count check in the test relies on this cap of three configs.
        folder.WriteIni("Skins/Default/skin.ini", { { "MainWindow", { { "MaxNumberOfConfigs", "3" } } } });
        folder.WriteGame(1, "Alpha", { { "DisplayName", "Alpha" } });
        folder.WriteGame(1, "Beta", { { "DisplayName", "Beta" }, { "Parameters", "-old" } });
        ASSERT_TRUE(QDir::setCurrent(workingFolder.path()));
    }
    void TearDown() override { QDir::setCurrent(previousWorkingFolder); }

    // Item rectangles are in viewport coordinates, so the point is mapped from the viewport and
    // not from the list itself.
    static QPoint Centre(QListWidget* list, int row)
    {
        return list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
    }
    static QPoint Centre(QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }
};

} // namespace

// Each case clears the configs list's selection, then edits Beta's Parameters and leaves the
// field. The edit must reach Config01/Beta.ini, leave nothing in the working folder, and end with
// the shown config selected again.
TEST_F(GamesOnX11, AnEditAfterTheConfigsListLostItsSelectionReachesTheShownConfigsGame)
{
    struct Case {
        const char* what;
        std::function<void(QListWidget*)> unselect;
    };
    const Case cases[] = {
        { "a click below the last config",
            [](QListWidget* configs) {
                QWidget* area = configs->viewport();
                // Four pixels above the viewport's bottom edge. The height check below keeps this
                // point more than four pixels under the last config row, so the click hits empty
                // space.
                ClickAt(area->mapToGlobal(QPoint(area->width() / 2, area->height() - 4)));
            } },
        { "a Ctrl+click on the shown config",
            [](QListWidget* configs) { ClickHoldingKeys(Centre(configs, 0), { "ctrl" }); } },
    };
    for (const Case& c : cases) {
        // Rewritten on each pass because the previous pass left Parameters set to "new".
        folder.WriteGame(1, "Beta", { { "DisplayName", "Beta" }, { "Parameters", "-old" } });
        auto form = Start();
        form->resize(900, 600);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get())) << c.what;
        ASSERT_EQ(form->ListBox2->count(), 3);
        // Ensures there is empty space below the third config for the first case's click.
        ASSERT_GT(form->ListBox2->viewport()->height(),
            form->ListBox2->visualItemRect(form->ListBox2->item(2)).bottom() + 8);

        c.unselect(form->ListBox2); // its events come before those of the clicks below
        ClickAt(Centre(form->ListBox1, 1));
        EXPECT_TRUE(WaitUntil([&] { return form->DisplayNameEdit->text() == "Beta"; }, 5000)) << c.what;
        ClickAt(Centre(form->ParametersEdit));
        ASSERT_TRUE(WaitUntil([&] { return form->ParametersEdit->hasFocus(); }, 5000)) << c.what;
        // The keys go to the window as a whole; the focus check above is what routes them into
        // ParametersEdit.
        SendKeys(form->winId(), { "ctrl+a", "n", "e", "w" });
        ASSERT_TRUE(WaitUntil([&] { return form->ParametersEdit->text() == "new"; }, 5000)) << c.what;
        ClickAt(Centre(form->DisplayNameEdit)); // leaves the field

        EXPECT_TRUE(WaitUntil(
            [&] { return Key(folder.path("Config/Config01/Beta.ini"), "Parameters") == "new"; }, 5000))
            << c.what;
        // A game file resolved against the working folder would show up here.
        EXPECT_EQ(QDir(workingFolder.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << c.what;
        EXPECT_EQ(form->windowTitle(), "Wendrix Config   (2 Games)") << c.what;
        EXPECT_TRUE(form->ListBox2->item(0)->isSelected()) << c.what;
    }
}

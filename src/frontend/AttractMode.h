// The attract window: a full-screen show of game media after an idle time; any touch or key ends
// it and the idle countdown starts over.
#pragma once

#include "Services.h"
#include "platform/ClickTracker.h"
#include "shared/SettingsFile.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>
#include <QWidget>
#include <memory>

class QThread;

namespace platform {
class FilterGraph;
class FlashMovie;
class TImage;
class TTimer;
class VideoWindow;
} // namespace platform

namespace touch {
class TForm1;
}

namespace AttractMode {

class TAttractModeForm : public QWidget {
    Q_OBJECT

public:
    // main is the window whose config the show draws from and whose countdown it restarts.
    TAttractModeForm(const QString& programFolder, const frontend::Services& services, touch::TForm1* main);
    ~TAttractModeForm() override;

    // Shows the window above every other window of the program (not modal for the caller) and
    // starts the show.
    void ShowForm();
    // Each showing: the screen's size, and a fresh candidate list collected from the disk; the
    // first item follows once it is collected.
    void FormActivate();
    // Picks the next item and shows it; a file that cannot be shown is reported in a message box.
    void LoadAttractImages();
    // Loads file into graph, silent; false when it cannot be rendered.
    bool LoadVideo(platform::FilterGraph& graph, const QString& file);
    void PlayVideo(platform::FilterGraph& graph);
    // A video starts again at its end.
    void FilterGraphDSEvent(platform::FilterGraph* sender, int EventCode);
    void AttractImageChangeIntervalTimerTimer();
    // Any touch or key ends the show.
    void FormClick();
    void FormKeyDown();

    // The candidates in collection order: game files, or media files of the folder.
    QStringList AllInisListBox;
    platform::TTimer* AttractImageChangeIntervalTimer;
    platform::TImage* GImageAttract;
    platform::FlashMovie* ShockWaveWindowAttract;
    platform::FilterGraph* FilterGraphAttract;
    platform::VideoWindow* VideoWindowAttract;
    // The five attract settings, read once at creation.
    SettingsFile::Options Options;
    // Reseeded from the clock on every showing.
    QRandomGenerator Random;

    // The candidates of this showing are still being collected.
    bool Collecting() const { return collection_ != nullptr; }
    // The file of the item shown last (the picked one, or "NothingFound.png").
    const QString& ShownFile() const { return shownFile_; }

signals:
    // An item was put on the screen (after its message, when it could not be shown).
    void ItemShown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Collection;

    void FormCreate();
    void CollectionDone(const QStringList& candidates);
    void CancelCollection();
    // Empties the screen, then shows file by its kind; false when it could not be shown.
    bool ShowItem(const QString& file);
    // The closing of both ways out: the countdown of the main window starts over.
    void CloseShow();

    const QString programFolder_;
    frontend::Services services_;
    touch::TForm1* main_;
    std::shared_ptr<Collection> collection_;
    QList<QThread*> workers_;
    QPointer<QWidget> activeBefore_;
    QString shownFile_;
    platform::ClickTracker clicks_;
};

} // namespace AttractMode

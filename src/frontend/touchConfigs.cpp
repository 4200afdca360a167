// The main window's config switching: a touch on a config picture or label shows that config
// (window animation, the config's own layout, active and inactive config pictures, sound, games
// and first page), and the config-back button returns along the history of configs left.
#include "touch.h"

#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "shared/GameFile.h"

#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <optional>

namespace touch {

const ConfigAnimationKind ConfigAnimationKinds[kConfigAnimationKinds] = {
    { "Collapse in/out", platform::AW_HIDE | platform::AW_CENTER,
        platform::AW_ACTIVATE | platform::AW_CENTER },
    { "Fade out/in", platform::AW_HIDE | platform::AW_BLEND,
        platform::AW_ACTIVATE | platform::AW_SLIDE | platform::AW_BLEND },
    { "Slide left/right", platform::AW_HIDE | platform::AW_SLIDE | platform::AW_HOR_NEGATIVE,
        platform::AW_ACTIVATE | platform::AW_SLIDE | platform::AW_HOR_POSITIVE },
    { "Slide left/left", platform::AW_HIDE | platform::AW_SLIDE | platform::AW_HOR_NEGATIVE,
        platform::AW_ACTIVATE | platform::AW_SLIDE | platform::AW_HOR_NEGATIVE },
    { "Slide right/left", platform::AW_HIDE | platform::AW_SLIDE | platform::AW_HOR_POSITIVE,
        platform::AW_ACTIVATE | platform::AW_SLIDE | platform::AW_HOR_NEGATIVE },
    { "Slide right/right", platform::AW_HIDE | platform::AW_SLIDE | platform::AW_HOR_POSITIVE,
        platform::AW_ACTIVATE | platform::AW_SLIDE | platform::AW_HOR_POSITIVE },
    { "Slide up/down", platform::AW_HIDE | platform::AW_SLIDE | platform::AW_VER_NEGATIVE,
        platform::AW_ACTIVATE | platform::AW_SLIDE | platform::AW_VER_POSITIVE },
    { "Slide up/up", platform::AW_HIDE | platform::AW_SLIDE | platform::AW_VER_NEGATIVE,
        platform::AW_ACTIVATE | platform::AW_SLIDE | platform::AW_VER_NEGATIVE },
    { "Slide down/up", platform::AW_HIDE | platform::AW_SLIDE | platform::AW_VER_POSITIVE,
        platform::AW_ACTIVATE | platform::AW_SLIDE | platform::AW_VER_NEGATIVE },
    { "Slide down/down", platform::AW_HIDE | platform::AW_SLIDE | platform::AW_VER_POSITIVE,
        platform::AW_ACTIVATE | platform::AW_SLIDE | platform::AW_VER_POSITIVE },
};

const ConfigAnimationKind* ConfigAnimationKindOf(int kind)
{
    return kind >= 0 && kind < kConfigAnimationKinds ? &ConfigAnimationKinds[kind] : nullptr;
}

int ConfigNumberOf(const QString& historyEntry)
{
    // The history holds config folder names only; anything else names no config.
    static const QString prefix = QStringLiteral("Config");
    if (historyEntry.size() != prefix.size() + 2 || !historyEntry.startsWith(prefix, Qt::CaseInsensitive))
        return 0;
    const char16_t tens = historyEntry[prefix.size()].unicode();
    const char16_t ones = historyEntry[prefix.size() + 1].unicode();
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    if (!digit(tens) || !digit(ones))
        return 0;
    return (tens - u'0') * 10 + (ones - u'0');
}

namespace {

// The highest config number the tables hold (entry 0 is unused).
template <typename T> int TableCount(const std::vector<T>& table)
{
    return std::max(0, static_cast<int>(table.size()) - 1);
}

// The Tag of a config picture or label: its config number.
int TagOf(const QObject* sender)
{
    if (const auto* image = qobject_cast<const platform::TImage*>(sender))
        return image->Tag();
    if (const auto* label = qobject_cast<const platform::TLabel*>(sender))
        return label->Tag();
    return 0;
}

// Shows the window again should a switch that hid it end early: a half-made switch must not leave
// the cabinet without its window.
class ShowAgain {
public:
    explicit ShowAgain(QWidget& window)
        : window_(window)
    {
    }
    ~ShowAgain()
    {
        if (!window_.isVisible())
            window_.show();
    }
    ShowAgain(const ShowAgain&) = delete;
    ShowAgain& operator=(const ShowAgain&) = delete;

private:
    QWidget& window_;
};

// Holds a flag at a value for the length of a scope and gives it the other value however the scope
// ends: navigation stays held during a switch and comes back even after an error in it.
class FlagScope {
public:
    FlagScope(bool& flag, bool during)
        : flag_(flag)
        , during_(during)
    {
        flag_ = during_;
    }
    ~FlagScope() { flag_ = !during_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool during_;
};

} // namespace

namespace {

// The guards of both config touches (skin mode has taken the touch before). A touch while a
// switch or a page change is under way (their message processing lets it in) would start a second
// switch over a half-made one; a launch under way takes every touch.
bool ConfigTouchIgnored(const TForm1& form, QObject* sender)
{
    return !sender || !form.NavigationReady || form.LaunchBusy;
}

} // namespace

void TForm1::ConnectConfigButtons()
{
    connect(ConfigBackwardImage, &platform::TImage::Clicked, this,
        [this] { ConfigBackwardImageClick(ConfigBackwardImage); });
}

void TForm1::ConfigImageClick(QObject* Sender)
{
    if (SkinMode) {
        SelectForEditing(Sender);
        return;
    }
    if (ConfigTouchIgnored(*this, Sender))
        return;
    // Only configs the window has controls for exist.
    const int config = TagOf(Sender);
    if (config < 1 || config > TableCount(ConfigImage))
        return;
    RestartTimer(*AttractModeTimer);
    SwitchConfig(config);
}

void TForm1::SwitchConfig(int config)
{
    FlagScope navigation(NavigationReady, false);

    // Added before the comparison: touching the config shown adds it too.
    if (!ReturningFromHistory)
        ConfigHistoryListBox.append(CurrentConfigName);
    KeyboardConfig = config;

    if (config != CurrentConfig) {
        const ConfigAnimationKind* animation
            = Animation.Enable ? ConfigAnimationKindOf(Animation.Kind) : nullptr;
        const int delay = std::max(0, Animation.Delay);
        const QPoint home = pos();
        // A window that is not shown has nothing to animate.
        const bool animated = animation && ConfigAnimator && isVisible();
        std::optional<ShowAgain> showAgain;
        if (animated) {
            showAgain.emplace(*this);
            ConfigAnimator(this, delay, animation->HideFlags);
        }

        ConfigBackwardImage->setVisible(config > 1);
        CurrentConfigName = SettingsFile::ConfigName(config);

        const QString ownLayout = SkinFile::ConfigFile(ProgramFolder, SkinName, config);
        if (QFileInfo(ownLayout).isFile()) {
            LoadSkin(ownLayout);
            ConfigSkinActive = true;
        } else if (ConfigSkinActive) {
            LoadSkin(SkinFile::CommonFile(ProgramFolder, SkinName));
            ConfigSkinActive = false;
        }

        const QString configImages = SkinFolder() + QStringLiteral("/ConfigImages/");
        LoadImage(
            *ConfigImage[config], configImages + QStringLiteral("active/"), QString::number(config) + ".*");
        if (CurrentConfig >= 1 && CurrentConfig <= TableCount(ConfigImage))
            LoadImage(*ConfigImage[CurrentConfig], configImages + QStringLiteral("inactive/"),
                QString::number(CurrentConfig) + ".*");
        platform::TApplication::ProcessMessages();

        PlayWave(SkinFolder() + QStringLiteral("/Sounds/ConfigChange.wav"), false);

        PageImage->Clear();
        CurrentConfig = config;
        BackwardImage->hide();
        ForwardImage->hide();

        // A folder that does not exist lists no games: the page shows empty slots.
        GameList = GameFile::GameList(ProgramFolder + QStringLiteral("Config/") + CurrentConfigName);
        PageReset();

        LoadPagePictures(BackdropPictures | FirstPagePicture);

        platform::TApplication::ProcessMessages();
        // The old page's media go first: a layout with fewer slots leaves slots hidden that must
        // not keep a video running.
        ClearImages();
        LoadImages();

        if (animated) {
            ConfigAnimator(this, delay, animation->ShowFlags);
            // The window ends where it stood and is painted whole, whatever the display and its
            // window manager made of the animation's moves and of the exposures in between.
            move(home + QPoint(1, 0));
            move(home);
            repaint();
        }
    }

    MoveFrameToFirstSlot();
}

void TForm1::ConfigBackwardImageClick(QObject* Sender)
{
    if (SkinMode) {
        SelectForEditing(Sender);
        return;
    }
    if (ConfigTouchIgnored(*this, Sender))
        return;
    // Nothing to return to: an empty history, or an entry that names no config of this window.
    if (ConfigHistoryListBox.isEmpty())
        return;
    const int config = ConfigNumberOf(ConfigHistoryListBox.back());
    if (config < 1 || config > TableCount(ConfigImage))
        return;

    {
        // The press picture holds navigation too: its message processing lets touches in.
        FlagScope navigation(NavigationReady, false);
        RestartTimer(*AttractModeTimer);
        if (ConfigBackwardDownExists) {
            LoadImage(*ConfigBackwardImage, PageFolder(), QStringLiteral("ConfigBackwardDown.*"));
            platform::TApplication::ProcessMessages();
            QThread::msleep(static_cast<unsigned long>(std::max(0, Options.ClickAnimationDelay)));
            LoadImage(*ConfigBackwardImage, PageFolder(), QStringLiteral("ConfigBackward.*"));
            platform::TApplication::ProcessMessages();
        }
    }

    {
        FlagScope returning(ReturningFromHistory, true);
        SwitchConfig(config);
        if (config == 1)
            ConfigBackwardImage->hide();
        ConfigHistoryListBox.removeLast();
    }
}

} // namespace touch

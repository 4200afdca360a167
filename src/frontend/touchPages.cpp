// The main window's game pages: filling the count of a page and paging.
#include "touch.h"

#include "platform/FlashMovie.h"
#include "platform/Image.h"
#include "platform/VideoWindow.h"
#include "shared/HPanel.h"

namespace touch {

void TForm1::LoadImages() {}

void TForm1::ClearImages()
{
    const int count = static_cast<int>(GImage.size()) - 1;
    if (Options.EnableKeyboardNavigation && KeyboardSlot >= 1 && KeyboardSlot <= count)
        GameImage[KeyboardSlot]->SetBevelOuter(platform::TBevelCut::bvNone);
    for (int n = 1; n <= count; ++n) {
        FilterGraph[n]->Pause();
        VideoWindow[n]->hide();
        GImage[n]->Clear();
        ShockWaveWindow[n]->hide();
        ShockWaveWindow[n]->SetMovie(QString()); // names no movie: unloads the one held
    }
}

} // namespace touch

// libFuzzer target: the playlist reader on any text, into a sorted and an unsorted list.
#include "FuzzInput.h"
#include "shared/HowUtilsPlaylist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    for (const bool sorted : {false, true}) {
        HowUtils::ListItems items(sorted);
        items.Add(QStringLiteral("kept unless cleared"));
        HowUtils::ReadPlaylist(bytes, QStringLiteral("/nonexistent-playlist-folder/"), items, sorted);
        // Every item is read whole, so a bad length shows in the sanitizers.
        qsizetype total = 0;
        for (const QString& item : items.Strings())
            total += item.toUtf8().size();
        FuzzCheck(total >= 0);
    }
    return 0;
}

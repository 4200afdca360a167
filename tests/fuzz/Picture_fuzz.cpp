// libFuzzer target: the picture loader on any bytes. The first byte picks the file's extension, so
// every decoder (and the GIF frame scan) sees the rest.
#include "FuzzInput.h"
#include "platform/Picture.h"

#include <QImageReader>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const kNames[] = {"a.bmp", "a.ico", "a.jpg", "a.png", "a.gif", "a.wmf", "a.txt"};
    // Headers that claim huge pictures are decoded all the same up to Qt's limit; a small limit keeps
    // the fuzzer on the parsers instead of on filling memory.
    static const bool limited = (QImageReader::setAllocationLimit(16), true);
    (void)limited;
    if (size == 0)
        return 0;
    const QString name = QString::fromLatin1(kNames[data[0] % (sizeof(kNames) / sizeof(kNames[0]))]);
    try {
        const platform::TPicture picture = platform::TPicture::FromBytes(FuzzBytes(data + 1, size - 1), name);
        for (int frame = 0; frame < picture.FrameCount(); ++frame)
            FuzzCheck(picture.FrameDelay(frame) > 0);
        (void)picture.Drawn(picture.Image(), true);
        (void)picture.Drawn(picture.Image(), false);
    } catch (const platform::Exception&) {
        // A file that is no picture of its kind is reported as such: that is the designed answer.
    }
    return 0;
}

// libFuzzer target: the skin layout reader on any text, every bounds value turned into a rectangle
// as the front end does.
#include "FuzzInput.h"
#include "platform/IniFile.h"
#include "shared/SkinFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const platform::IniFile ini = platform::IniFile::FromBytes(FuzzBytes(data, size));
    const SkinFile::Limits limits = SkinFile::ReadLimits(ini);
    (void)SkinFile::ReadConfigAnimation(ini);
    // The check below holds Images and ConfigImages to at most 99 entries, the two numbers passed
    // here, and the image count to 0 through 255, whatever counts the text claims.
    const SkinFile::Layout layout = SkinFile::ReadLayout(ini, 99, 99);
    FuzzCheck(layout.NumberOfImages >= 0 && layout.NumberOfImages <= 255);
    FuzzCheck(layout.Images.size() <= 99 && layout.ConfigImages.size() <= 99);
    // Every bounds value of every table and of every single control is turned into a rectangle and
    // its far corner taken, so the arithmetic on any number read from the text runs under the
    // sanitizers.
    for (const auto* table : {&layout.Images, &layout.Labels, &layout.ConfigImages, &layout.ConfigLabels})
        for (const SkinFile::Bounds& b : *table)
            (void)b.Rect().bottomRight();
    for (const SkinFile::Bounds& b : {layout.BackwardImage, layout.ForwardImage, layout.PowerOffImage,
                                      layout.NextMp3Image, layout.ConfigBackwardImage, layout.PageImage,
                                      layout.PageLabel, layout.Mp3InfoLabel})
        (void)b.Rect().bottomRight();
    (void)SkinFile::LabelAlignment(layout.GameLabelsAlignment);
    (void)limits;
    return 0;
}

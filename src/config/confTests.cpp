// The media tests of the "Sound" page: the two volume bars.
#include "conf.h"

#include "platform/Application.h"

#include <QLabel>
#include <QSlider>

namespace conf {

void TForm1::WavVolumeTrackBarChange()
{
    const int position = WavVolumeTrackBar->value();
    EffectVolume = position / 100.0;
    services_.audio->SetVolume(EffectChannel, float(EffectVolume));
    Label23->setText(QStringLiteral("(%1)").arg(position));
}

void TForm1::Mp3VolumeTrackBarChange()
{
    const int position = Mp3VolumeTrackBar->value();
    MusicVolume = position / 100.0;
    services_.audio->SetVolume(MusicChannel, float(MusicVolume));
    Label24->setText(QStringLiteral("(%1)").arg(position));
}

} // namespace conf

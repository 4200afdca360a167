// The skin's sound effects, synthesised as 16-bit PCM WAV files.
#pragma once
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace skingen {

// File name in the skin's "Sounds" folder and the complete WAV file.
std::vector<std::pair<QString, QByteArray>> SynthesiseSounds();

// A mono 16-bit PCM WAV file of the samples (each -1..1) at the given rate.
QByteArray WavFile(const std::vector<float>& samples, int sampleRate);

} // namespace skingen

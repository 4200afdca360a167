// The skin's sound effects, synthesised as 16-bit PCM WAV files.
#include "Sounds.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace skingen {
namespace {

// Every sound and its WAV header use 44100 samples per second.
constexpr int kRate = 44100;
constexpr double kTwoPi = 2 * std::numbers::pi;

// A tone with a few soft harmonics, a short attack and an exponential decay.
struct Note {
    double start, length, freq, gain, decay; // seconds, seconds, Hz, 0..1, per second
    double glideTo = 0;                      // end frequency of a glide, 0 for none
};

std::vector<float> Render(const std::vector<Note>& notes, double total)
{
    // The buffer is total seconds long and silent wherever no note plays. Notes that run past its
    // end are cut off by the loop's bound.
    std::vector<float> out(size_t(total * kRate), 0.0f);
    for (const Note& n : notes) {
        const size_t first = size_t(n.start * kRate);
        const size_t count = size_t(n.length * kRate);
        double phase = 0;
        for (size_t i = 0; i < count && first + i < out.size(); ++i) {
            const double t = double(i) / kRate;
            // A glide changes frequency exponentially. From 700 to 1300 Hz over 0.14 s, it is
            // about 954 Hz halfway, since 700 * (1300/700)^0.5 ≈ 954.
            const double f = n.glideTo > 0 ? n.freq * std::pow(n.glideTo / n.freq, t / n.length) : n.freq;
            // Phase is summed sample by sample rather than computed from t, so a gliding pitch has
            // no jumps.
            phase += kTwoPi * f / kRate;
            // A 4 ms linear fade-in and a 10 ms fade-out at the end avoid clicks, and the
            // exponential decay shapes everything in between.
            const double attack = std::min(1.0, t / 0.004);
            const double release = std::min(1.0, (n.length - t) / 0.01);
            const double env = attack * release * std::exp(-n.decay * t);
            const double wave = std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
            // Dividing by 1.47, the sum of the three harmonic weights, keeps one note within
            // ±gain. Overlapping notes can still add up past 1, and Normalised scales the result
            // later.
            out[first + i] += float(n.gain * env * wave / 1.47);
        }
    }
    return out;
}

// Soft filtered noise for the page sweeps, rising or falling in brightness.
void AddSweepNoise(std::vector<float>& out, double length, bool rising, double gain)
{
    uint32_t seed = 0x2545F491u;
    double low = 0;
    const size_t count = std::min(out.size(), size_t(length * kRate));
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Maps the top 24 bits of the seed to -1..1. The fixed seed gives the same noise on every
        // run.
        const double white = double(seed >> 8) / double(1u << 24) * 2 - 1;
        const double t = double(i) / count;
        const double brightness = 0.05 + 0.35 * (rising ? t : 1 - t);
        // A one-pole low-pass whose coefficient moves between 0.05 and 0.40, so the noise grows
        // brighter or duller over the sweep.
        low += brightness * (white - low);
        // Half a sine over the length fades the noise in and out.
        const double env = std::sin(std::numbers::pi * t);
        out[i] += float(gain * env * low);
    }
}

std::vector<float> Normalised(std::vector<float> s, float peak)
{
    float max = 0;
    for (float v : s)
        max = std::max(max, std::abs(v));
    // A silent buffer is returned as it is, with no division by zero.
    if (max > 0)
        for (float& v : s)
            v *= peak / max;
    return s;
}

} // namespace

QByteArray WavFile(const std::vector<float>& samples, int sampleRate)
{
    QByteArray data;
    data.reserve(int(samples.size() * 2));
    for (float v : samples) {
        // Clamped to ±1 and scaled by 32767, so -1 and 1 map to -32767 and 32767.
        const qint16 s = qint16(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        char le[2];
        qToLittleEndian(s, le);
        data.append(le, 2);
    }
    QByteArray wav;
    auto u32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    auto u16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    wav.append("RIFF");
    // The RIFF chunk size is the 36 header bytes after this field plus the sample data, giving a
    // 44-byte header in all.
    u32(quint32(36 + data.size()));
    wav.append("WAVE");
    wav.append("fmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(quint32(sampleRate));
    // Byte rate and block align follow from mono 16-bit audio, which is two bytes per sample.
    u32(quint32(sampleRate * 2));
    u16(2);
    u16(16);
    wav.append("data");
    u32(quint32(data.size()));
    wav.append(data);
    return wav;
}

std::vector<std::pair<QString, QByteArray>> SynthesiseSounds()
{
    // Notes of a major chord on C: a game start is a bright rising arpeggio.
    const double c5 = 523.25, e5 = 659.25, g5 = 783.99, c6 = 1046.5, d6 = 1174.66;
    std::vector<std::pair<QString, QByteArray>> out;

    // Four notes 70 ms apart, the last an octave above the first and held longer with a slower
    // decay.
    out.emplace_back("GameStart.wav",
                     WavFile(Normalised(Render({{0.00, 0.16, c5, 0.8, 9},
                                                {0.07, 0.16, e5, 0.8, 9},
                                                {0.14, 0.16, g5, 0.8, 9},
                                                {0.21, 0.45, c6, 0.9, 5}},
                                               0.68),
                                        0.8f),
                             kRate));

    // NextPage and PrevPage mirror each other: a tone gliding up with brightening noise, or down
    // with dulling noise.
    std::vector<float> next = Render({{0.0, 0.14, 700, 0.5, 14, 1300}}, 0.16);
    AddSweepNoise(next, 0.16, true, 0.6);
    out.emplace_back("NextPage.wav", WavFile(Normalised(next, 0.6f), kRate));

    std::vector<float> prev = Render({{0.0, 0.14, 1300, 0.5, 14, 700}}, 0.16);
    AddSweepNoise(prev, 0.16, false, 0.6);
    out.emplace_back("PrevPage.wav", WavFile(Normalised(prev, 0.6f), kRate));

    out.emplace_back("ConfigChange.wav",
                     WavFile(Normalised(Render({{0.00, 0.30, g5, 0.8, 7}, {0.09, 0.42, d6, 0.8, 6}}, 0.52),
                                        0.7f),
                             kRate));

    // A 70 ms high blip with a fast decay, played for each PIN key.
    out.emplace_back("Pincode.wav",
                     WavFile(Normalised(Render({{0.0, 0.07, 1400, 1.0, 35}}, 0.08), 0.55f), kRate));
    return out;
}

} // namespace skingen

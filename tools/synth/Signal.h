#pragma once
// Mono sample buffers at the synthesizer's one rate and the few shaping steps the recipes use.
// Samples are doubles, nominally within -1..1. A circular buffer wraps whatever runs past its end
// back to its start, so a looping tune joins without a seam.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr int kRate = 44100;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midiNote);

// One sine partial of a tone: frequency as a multiple of the tone's pitch, relative amplitude.
struct Partial {
    double ratio = 1;
    double amplitude = 1;
};

// A pitched note. The envelope rises over `attack` on a raised cosine, decays exponentially with
// time constant `decay` (0 = holds), and after `gate` seconds fades to silence over `release`.
struct Tone {
    double hz = 440;
    double gain = 1;
    double attack = 0.005;
    double decay = 0;
    double gate = 0.2;
    double release = 0.05;
    std::vector<Partial> partials{{1, 1}};
};

// A band of noise whose centre sweeps from `fromHz` to `toHz`, shaped like a tone.
struct Noise {
    double fromHz = 500;
    double toHz = 2000;
    double resonance = 0.7;  // 0 = wide band, towards 1 = narrow
    double gain = 1;
    double attack = 0.01;
    double gate = 0.1;
    double release = 0.05;
};

class Signal {
  public:
    Signal(double seconds, bool circular);

    void Add(double startSeconds, const Tone& tone);
    void Add(double startSeconds, const Noise& noise);

    // One-pole low-pass, softening what is above `cutoffHz`.
    void LowPass(double cutoffHz);
    // Feedback echo every `delaySeconds`, each repeat `feedback` times the last, mixed in at `mix`.
    void Echo(double delaySeconds, double feedback, double mix);
    // Raised-cosine ramps over the first and last `seconds` so the clip starts and ends at rest.
    void FadeEdges(double seconds);
    // Scales the whole buffer so its largest magnitude is `peakDbfs` below full scale.
    void Normalize(double peakDbfs);

    const std::vector<double>& samples() const { return samples_; }

  private:
    void Accumulate(long index, double value);

    std::vector<double> samples_;
    bool circular_;
    uint32_t noiseState_ = 0x1234567u;
};

}  // namespace synth

/*
 * Synthesises tones and filtered noise into one buffer of samples and shapes the result. Both Add
 * overloads convert seconds to frames, multiply a waveform by the shared envelope and mix it in
 * through Accumulate. LowPass, Echo, FadeEdges and Normalize rewrite the whole buffer in place, so
 * they affect only what was added before them and their order matters. A circular buffer wraps
 * late samples round to the start, and its filter and echo run twice to carry their state over the
 * loop point.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Rises smoothly from 0 to 1 and is flat at both ends. The clamp lets callers pass times beyond
// the ramp.
double RaisedCosine(double x) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0));
}

// Attack, decay and release of a note `t` seconds after its start.
double EnvelopeAt(double t, double attack, double decay, double gate, double release) {
    // The stages multiply, so the release scales whatever level attack and decay give at that
    // moment, even when the gate falls within the attack.
    double level = attack > 0 ? RaisedCosine(t / attack) : 1.0;
    if (decay > 0) level *= std::exp(-std::max(0.0, t - attack) / decay);
    if (t > gate) level *= release > 0 ? 1.0 - RaisedCosine((t - gate) / release) : 0.0;
    return level;
}

long ToFrames(double seconds) {
    return std::lround(seconds * kRate);
}

}  // namespace

double NoteHz(double midiNote) {
    // Fractional notes are valid and serve for detuning. 69 gives 440 Hz and 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

Signal::Signal(double seconds, bool circular)
    : samples_(static_cast<size_t>(ToFrames(seconds)), 0.0), circular_(circular) {}

void Signal::Accumulate(long index, double value) {
    const long size = static_cast<long>(samples_.size());
    // The remainder of a negative number is negative in C++, so size is added and the remainder
    // taken again: -1 in a buffer of 10 becomes 9.
    if (circular_) index = ((index % size) + size) % size;
    if (index < 0 || index >= size) return;
    samples_[static_cast<size_t>(index)] += value;
}

void Signal::Add(double startSeconds, const Tone& tone) {
    const long start = ToFrames(startSeconds);
    const long length = ToFrames(tone.gate + tone.release);
    // Partials near or above half the rate would fold back as harsh tones: leave them out.
    std::vector<Partial> audible;
    double total = 0;
    for (const Partial& p : tone.partials) {
        if (tone.hz * p.ratio < 0.45 * kRate) {
            audible.push_back(p);
            total += std::abs(p.amplitude);
        }
    }
    // Nothing audible is left, and going on would divide by zero. Dividing by the total keeps the
    // tone's peak within its gain.
    if (total <= 0) return;
    for (long i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double value = 0;
        for (const Partial& p : audible)
            value += p.amplitude * std::sin(kTwoPi * tone.hz * p.ratio * t);
        const double env = EnvelopeAt(t, tone.attack, tone.decay, tone.gate, tone.release);
        Accumulate(start + i, tone.gain * env * value / total);
    }
}

void Signal::Add(double startSeconds, const Noise& noise) {
    const long start = ToFrames(startSeconds);
    const long length = ToFrames(noise.gate + noise.release);
    // A state-variable band-pass over white noise from a fixed-seed generator, so every build
    // writes the same bytes.
    double low = 0, band = 0;
    const double damping = 2.0 * (1.0 - std::clamp(noise.resonance, 0.0, 0.95));
    for (long i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double progress =
            length > 1 ? static_cast<double>(i) / static_cast<double>(length - 1) : 0;
        // The sweep is geometric, covering equal musical intervals in equal times: from 700 to
        // 2600 Hz, the midpoint is about 1349 Hz. Both frequencies must be above zero.
        const double hz = noise.fromHz * std::pow(noise.toHz / noise.fromHz, progress);
        const double f = 2.0 * std::sin(std::numbers::pi * std::min(hz, 0.2 * kRate) / kRate);
        // The state belongs to the Signal, so a second noise layer continues the sequence instead
        // of repeating it, and reordering noise layers changes the output.
        noiseState_ = noiseState_ * 1664525u + 1013904223u;
        const double white =
            static_cast<double>(noiseState_ >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        const double high = white - low - damping * band;
        band += f * high;
        low += f * band;
        const double env = EnvelopeAt(t, noise.attack, 0, noise.gate, noise.release);
        Accumulate(start + i, noise.gain * env * band);
    }
}

void Signal::LowPass(double cutoffHz) {
    if (samples_.empty()) return;
    const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kRate);
    double state = 0;
    // The second pass must read unfiltered input; it takes over only the state left by the first
    // and overwrites its output.
    const std::vector<double> input = samples_;
    // A circular buffer runs the filter once through to settle its state at the loop point.
    const int passes = circular_ ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < input.size(); ++i) {
            state += a * (input[i] - state);
            samples_[i] = state;
        }
    }
}

void Signal::Echo(double delaySeconds, double feedback, double mix) {
    const long size = static_cast<long>(samples_.size());
    const long delay = ToFrames(delaySeconds);
    // A delay that rounds to zero or is no shorter than the buffer leaves the sound unchanged.
    if (delay <= 0 || delay >= size) return;
    const std::vector<double> dry = samples_;
    std::vector<double> wet(samples_.size(), 0.0);
    // In a circular buffer the echoes of the end land on the start; a second pass lets them.
    const int passes = circular_ ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (long i = 0; i < size; ++i) {
            const long from = i - delay;
            if (from < 0 && !circular_) continue;
            const size_t j = static_cast<size_t>((from + size) % size);
            // Reading wet as well as dry makes the echoes repeat, each weaker by the feedback
            // factor: 0.22 gives 0.22, then about 0.048, before mix is applied.
            wet[static_cast<size_t>(i)] = feedback * (dry[j] + wet[j]);
        }
    }
    for (size_t i = 0; i < samples_.size(); ++i) samples_[i] = dry[i] + mix * wet[i];
}

void Signal::FadeEdges(double seconds) {
    // Limiting the ramp to half the buffer keeps the two fades from overlapping.
    const long ramp = std::min<long>(ToFrames(seconds), static_cast<long>(samples_.size()) / 2);
    const size_t size = samples_.size();
    for (long i = 0; i < ramp; ++i) {
        const double g = RaisedCosine(static_cast<double>(i) / static_cast<double>(ramp));
        samples_[static_cast<size_t>(i)] *= g;
        samples_[size - 1 - static_cast<size_t>(i)] *= g;
    }
}

void Signal::Normalize(double peakDbfs) {
    double peak = 0;
    for (double s : samples_) peak = std::max(peak, std::abs(s));
    // Silence stays as it is, since there is no peak to divide by.
    if (peak <= 0) return;
    // Decibels become a linear peak: -20 gives 0.1 and -6 gives about 0.5.
    const double scale = std::pow(10.0, peakDbfs / 20.0) / peak;
    for (double& s : samples_) s *= scale;
}

}  // namespace synth

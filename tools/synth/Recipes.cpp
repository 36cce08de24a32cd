/*
 * Composes sound effects and a looping background track as Signal buffers and offers them by clip
 * name. A recipe here creates a buffer of fixed length, mixes Tone and Noise layers into it at
 * start times in seconds, and then applies effects to the whole mix. Normalize comes last, so the
 * gains given to the layers only set their balance, while its argument sets the final peak. The
 * table in Recipes pairs names with functions, and nothing is rendered until a caller invokes
 * render.
 */
#include "Recipes.h"

#include <array>

#include "WarningSounds.h"

namespace synth {

namespace {

// MIDI note numbers used below.
enum Note : int {
    // Twelve steps make an octave, so C5 at 72 has twice the frequency of C4 at 60. A4 at 69 is
    // the 440 Hz reference in NoteHz.
    F2 = 41,
    G2 = 43,
    A2 = 45,
    C3 = 48,
    F3 = 53,
    G3 = 55,
    A3 = 57,
    B3 = 59,
    C4 = 60,
    D4 = 62,
    E4 = 64,
    G4 = 67,
    A4 = 69,
    C5 = 72,
    D5 = 74,
    E5 = 76,
    G5 = 79,
    A5 = 81,
    C6 = 84,
    D6 = 86,
    E6 = 88,
    G6 = 91,
    A6 = 93,
    C7 = 96,
    D7 = 98,
    E7 = 100,
};

// Timbres. Mostly low harmonics, so everything stays round rather than buzzy.
const std::vector<Partial> kSoft{{1, 1}, {2, 0.25}, {3, 0.08}};
// Each pair is a multiple of the note's frequency and a relative strength. Signal::Add divides by
// the sum of the strengths it uses, so adding a partial changes the colour of a tone without
// raising its peak limit.
const std::vector<Partial> kPluck{{1, 1}, {2, 0.3}, {4, 0.06}};
// The 4.2 lies off the whole-number harmonics, which adds a slight metallic, bell-like edge.
const std::vector<Partial> kChime{{1, 1}, {2, 0.35}, {3, 0.12}, {4.2, 0.05}};
const std::vector<Partial> kBright{{1, 1}, {2, 0.5}, {3, 0.25}, {4, 0.12}};
const std::vector<Partial> kPad{{1, 1}, {2, 0.3}, {3, 0.1}};

// The gate is the time in seconds at which the release starts, and decay is a time constant: the
// level drops to about 37% for each decay period after the attack. The Tone is returned by value,
// so callers can adjust its attack or release before adding it.
Tone Pluck(double midi, double gain, double decay, double gate,
           const std::vector<Partial>& partials = kPluck) {
    return Tone{.hz = NoteHz(midi),
                .gain = gain,
                .attack = 0.004,
                .decay = decay,
                .gate = gate,
                .release = 0.08,
                .partials = partials};
}

Signal ButtonClick() {
    Signal s(0.07, false);
    Tone tick = Pluck(G6, 1.0, 0.012, 0.04, {{1, 1}, {2, 0.15}});
    tick.attack = 0.002;
    tick.release = 0.025;
    s.Add(0, tick);
    // The G6 layer is already mixed into the buffer, so the struct can be reused for a quieter C6
    // beneath it.
    tick.hz = NoteHz(C6);
    tick.gain = 0.4;
    s.Add(0, tick);
    s.FadeEdges(0.003);
    s.Normalize(-7);
    return s;
}

Signal Move() {
    Signal s(0.22, false);
    s.Add(0, Noise{.fromHz = 700,
                   .toHz = 2600,
                   .resonance = 0.6,
                   .gain = 1.0,
                   .attack = 0.05,
                   .gate = 0.08,
                   .release = 0.08});
    // Ends at 0.02 + 0.1 + 0.08 = 0.20 s, inside the 0.22 s buffer. A tail running past the end
    // would be cut off, since this buffer is not circular.
    s.Add(0.02, Pluck(G5, 0.55, 0.06, 0.1));
    s.LowPass(6000);
    s.FadeEdges(0.004);
    s.Normalize(-6);
    return s;
}

// The triple's pop: a short upward swish while the three tiles slide together, then a bright
// chime at kPopAt, the moment they burst. `step` raises the chime by that many notes of the
// scale, so quick successive triples climb.
constexpr double kPopAt = 0.08;

// Moves a note up by scale degrees instead of semitones, carrying into the next octave after five.
// The degree plus steps must not be negative, because the remainder is used as an array index.
int PentatonicUp(int note, int steps) {
    // C major pentatonic above C: C D E G A.
    static constexpr std::array<int, 5> kScale{0, 2, 4, 7, 9};
    const int octave = note / 12, pitch = note % 12;
    // Settles on the highest degree not above the pitch, so a note outside the scale counts as the
    // scale note below it. The limit of 4 keeps degree + 1 inside the array.
    int degree = 0;
    while (degree < 4 && kScale[static_cast<size_t>(degree + 1)] <= pitch) ++degree;
    // E7 is 100, which is octave 8, pitch 4, degree 2. With 4 steps, moved is 6, which gives (8 +
    // 1) * 12 + 2 = 110, a D one octave higher.
    const int moved = degree + steps;
    return (octave + moved / 5) * 12 + kScale[static_cast<size_t>(moved % 5)];
}

Signal TriplePop(int step) {
    Signal s(0.7, false);
    // The swish reaches full level at 0.064 s and starts its release exactly at kPopAt, so it
    // fades out under the burst.
    s.Add(0, Noise{.fromHz = 1500,
                   .toHz = 6500,
                   .resonance = 0.55,
                   .gain = 0.35,
                   .attack = kPopAt * 0.8,
                   .gate = kPopAt,
                   .release = 0.03});
    // The burst itself: a soft click of bright noise under the chime's attack.
    s.Add(kPopAt, Noise{.fromHz = 9000,
                        .toHz = 4000,
                        .resonance = 0.3,
                        .gain = 0.45,
                        .attack = 0.002,
                        .gate = 0.015,
                        .release = 0.04});
    // Step 0 plays the notes as written and step 1 turns them into G6, A6 and D7. The gaps between
    // them change, but they stay on the scale.
    const std::array<int, 3> notes{E6, G6, C7};
    for (size_t i = 0; i < notes.size(); ++i) {
        Tone tone = Pluck(PentatonicUp(notes[i], step), 1.0, 0.2, 0.35, kBright);
        tone.attack = 0.002;
        s.Add(kPopAt + 0.045 * static_cast<double>(i), tone);
    }
    // The offset of 0.09 is twice the 0.045 spacing, so this sparkle lands together with the third
    // chime.
    s.Add(kPopAt + 0.09, Pluck(PentatonicUp(E7, step), 0.25, 0.12, 0.2, kChime));
    s.Echo(0.1, 0.22, 0.25);
    s.LowPass(9000);
    s.FadeEdges(0.004);
    s.Normalize(-4);
    return s;
}

// Undo: the tile is pulled back, a swish falling in pitch and two notes stepping down.
Signal Undo() {
    Signal s(0.4, false);
    s.Add(0, Noise{.fromHz = 3200,
                   .toHz = 600,
                   .resonance = 0.65,
                   .gain = 0.9,
                   .attack = 0.03,
                   .gate = 0.12,
                   .release = 0.08});
    s.Add(0.03, Pluck(G5, 0.6, 0.08, 0.12, kSoft));
    // Starts while the G5 is still held, as that gate lasts until 0.03 + 0.12 = 0.15 s, so the two
    // notes run into each other.
    s.Add(0.11, Pluck(D5, 0.6, 0.12, 0.16, kSoft));
    s.LowPass(5000);
    s.FadeEdges(0.004);
    s.Normalize(-6);
    return s;
}

// Shuffle: tiles rattling into new places, quick soft knocks over a wide swish.
Signal Shuffle() {
    Signal s(0.55, false);
    s.Add(0, Noise{.fromHz = 900,
                   .toHz = 2200,
                   .resonance = 0.3,
                   .gain = 0.5,
                   .attack = 0.06,
                   .gate = 0.3,
                   .release = 0.12});
    const std::array<int, 6> knocks{C5, G5, E5, A5, D5, C6};
    for (size_t i = 0; i < knocks.size(); ++i) {
        // The 2.7 partial is not a harmonic, and with the very short decay it makes the tone read
        // as a knock more than a note.
        Tone knock = Pluck(knocks[i], 0.55, 0.03, 0.05, {{1, 1}, {2.7, 0.3}});
        knock.release = 0.03;
        // The sixth knock falls at 0.02 + 5 * 0.055 = 0.295 s, just before the swish begins its
        // release at 0.3 s.
        s.Add(0.02 + 0.055 * static_cast<double>(i), knock);
    }
    s.LowPass(6000);
    s.FadeEdges(0.004);
    s.Normalize(-6);
    return s;
}

// Hint: a little twinkle, as if the tiles were lit up.
Signal Hint() {
    Signal s(0.6, false);
    // G6 + 12 is the G an octave up, 103, which lies above the highest named note.
    const std::array<int, 4> twinkle{G6, C7, E7, G6 + 12};
    for (size_t i = 0; i < twinkle.size(); ++i) {
        s.Add(0.06 * static_cast<double>(i), Pluck(twinkle[i], 0.5, 0.12, 0.2, kChime));
    }
    s.Add(0, Noise{.fromHz = 6000,
                   .toHz = 10000,
                   .resonance = 0.8,
                   .gain = 0.08,
                   .attack = 0.08,
                   .gate = 0.15,
                   .release = 0.15});
    // No LowPass follows, as it would dull the shimmer that sweeps from 6000 to 10000 Hz.
    s.Echo(0.08, 0.3, 0.3);
    s.FadeEdges(0.005);
    s.Normalize(-7);
    return s;
}

Signal GameComplete() {
    Signal s(1.45, false);
    const std::array<int, 4> rising{C5, E5, G5, C6};
    for (size_t i = 0; i < rising.size(); ++i) {
        s.Add(0.1 * static_cast<double>(i), Pluck(rising[i], 0.7, 0.18, 0.12, kBright));
    }
    // The closing chord, with the top note held a little longer and a sparkle above it.
    for (int note : {C5, E5, G5}) s.Add(0.42, Pluck(note, 0.55, 0.55, 0.7, kBright));
    s.Add(0.42, Pluck(C6, 0.6, 0.7, 0.75, kBright));
    s.Add(0.5, Pluck(E7, 0.2, 0.2, 0.3, kChime));
    // The held C6 ends at 0.42 + 0.75 + 0.08 = 1.25 s, so its first echo, 0.15 s later, still fits
    // in the 1.45 s buffer.
    s.Echo(0.15, 0.2, 0.25);
    s.LowPass(7000);
    s.FadeEdges(0.01);
    s.Normalize(-4);
    return s;
}

Signal GameOver() {
    Signal s(1.45, false);
    const std::array<int, 4> falling{G4, E4, D4, C4};
    for (size_t i = 0; i < falling.size(); ++i) {
        // The final note gets a longer decay, gate and release, so the phrase comes to rest
        // instead of stopping in step.
        const bool last = i + 1 == falling.size();
        Tone tone = Pluck(falling[i], 0.8, last ? 0.6 : 0.35, last ? 0.4 : 0.3, kSoft);
        tone.attack = 0.02;
        tone.release = last ? 0.2 : 0.12;
        s.Add(0.28 * static_cast<double>(i), tone);
    }
    Tone low = Pluck(C3, 0.35, 0.6, 0.4, kSoft);
    low.attack = 0.05;
    low.release = 0.2;
    // Enters with the fourth note, at 3 * 0.28 = 0.84 s. Both end at 0.84 + 0.4 + 0.2 = 1.44 s,
    // just inside the buffer, so lengthening either one means lengthening the Signal too.
    s.Add(0.84, low);
    s.LowPass(3500);
    s.FadeEdges(0.01);
    s.Normalize(-8);
    return s;
}

Signal Gift() {
    Signal s(1.0, false);
    const std::array<int, 8> sparkle{C6, D6, E6, G6, A6, C7, D7, E7};
    for (size_t i = 0; i < sparkle.size(); ++i) {
        s.Add(0.05 * static_cast<double>(i), Pluck(sparkle[i], 0.6, 0.15, 0.25, kChime));
    }
    s.Add(0, Noise{.fromHz = 5000,
                   .toHz = 9000,
                   .resonance = 0.8,
                   .gain = 0.12,
                   .attack = 0.1,
                   .gate = 0.3,
                   .release = 0.3});
    // The last note ends at 0.35 + 0.25 + 0.08 = 0.68 s, which leaves room for three echoes 0.09 s
    // apart.
    s.Echo(0.09, 0.35, 0.35);
    s.FadeEdges(0.01);
    s.Normalize(-5);
    return s;
}

// A calm 24-second loop: eight bars at 80 beats a minute over I-vi-IV-V twice, with a pad, a
// bass, a quiet arpeggio and a pentatonic tune. Rendered into a circular buffer, so the tails
// of the last bar sound over the first and the loop point has no seam.
Signal MusicBackground() {
    // One beat is 0.75 s and one bar 3 s, which gives the 24 s for eight bars.
    constexpr double kBeat = 60.0 / 80.0;
    constexpr double kBar = 4 * kBeat;
    struct Chord {
        int bass;
        std::array<int, 3> tones;
    };
    // The bass of each chord is its first tone an octave lower.
    const Chord c{C3, {C4, E4, G4}}, am{A2, {A3, C4, E4}}, f{F2, {F3, A3, C4}}, g{G2, {G3, B3, D4}};
    const std::array<Chord, 8> bars{c, am, f, g, c, am, f, g};
    // Bars and beats count from zero, and beats is the length. The lengths within a bar add up to
    // four, as in bar 2 with 1.5 + 0.5 + 2, so the tune has no rests.
    struct MelodyNote {
        int bar;
        double beat, beats;
        int note;
    };
    const std::vector<MelodyNote> melody{
        {0, 0, 2, E5}, {0, 2, 1, G5},   {0, 3, 1, E5},     {1, 0, 2, C5},   {1, 2, 1, E5},
        {1, 3, 1, D5}, {2, 0, 1.5, C5}, {2, 1.5, 0.5, A4}, {2, 2, 2, C5},   {3, 0, 2, D5},
        {3, 2, 1, G5}, {3, 3, 1, D5},   {4, 0, 2, G5},     {4, 2, 1, A5},   {4, 3, 1, G5},
        {5, 0, 2, E5}, {5, 2, 1, C5},   {5, 3, 1, E5},     {6, 0, 1.5, A5}, {6, 1.5, 0.5, G5},
        {6, 2, 2, E5}, {7, 0, 2, D5},   {7, 2, 2, G4},
    };

    Signal s(bars.size() * kBar, true);
    for (size_t b = 0; b < bars.size(); ++b) {
        const double start = static_cast<double>(b) * kBar;
        const Chord& chord = bars[b];
        for (int note : chord.tones) {
            // Two voices a few cents apart make the pad breathe.
            for (double detune : {-0.05, 0.05}) {
                // A pad note lasts 2.8 + 1.2 = 4 s in a 3 s bar, so its release crosses the 0.8 s
                // attack of the next chord. The last bar starts at 21 s and its pad wraps round to
                // sound until 1 s. A decay of 0 holds the level steady until the gate.
                s.Add(start, Tone{.hz = NoteHz(note + detune),
                                  .gain = 0.09,
                                  .attack = 0.8,
                                  .decay = 0,
                                  .gate = kBar - 0.2,
                                  .release = 1.2,
                                  .partials = kPad});
            }
        }
        // The two bass notes start 1.5 s apart and last 1.4 + 0.3 = 1.7 s, so each overlaps the
        // next a little.
        for (double beat : {0.0, 2.0}) {
            Tone bass = Pluck(chord.bass, 0.3, 0.9, 1.4, {{1, 1}, {2, 0.2}});
            bass.attack = 0.02;
            bass.release = 0.3;
            s.Add(start + beat * kBeat, bass);
        }
        // Plays the chord's tones an octave above the pad, in the order first, third, second,
        // third.
        const std::array<int, 4> arpeggio{chord.tones[0] + 12, chord.tones[2] + 12,
                                          chord.tones[1] + 12, chord.tones[2] + 12};
        for (size_t i = 0; i < arpeggio.size(); ++i) {
            // The added half beat puts these notes between the beats, the first at 0.375 s into
            // the bar.
            s.Add(start + (static_cast<double>(i) + 0.5) * kBeat,
                  Pluck(arpeggio[i], 0.07, 0.3, 0.4));
        }
    }
    for (const MelodyNote& m : melody) {
        // The gate equals the written length, so a note begins its release just as the next one
        // starts.
        s.Add(m.bar * kBar + m.beat * kBeat, Pluck(m.note, 0.22, 0.7, m.beats * kBeat, kPluck));
    }
    s.Echo(0.75 * kBeat, 0.3, 0.3);
    s.LowPass(3500);
    // FadeEdges is left out here, because bringing both ends to zero would make an audible dip at
    // the loop point.
    s.Normalize(-9);
    return s;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The Collect clips use lambdas because TriplePop takes a step, which is one less
// than the number in the clip's name.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes{
        {"music_bg", MusicBackground},
        {"button-click", ButtonClick},
        {"move", Move},
        {"Collect", [] { return TriplePop(0); }},
        {"Collect-x2", [] { return TriplePop(1); }},
        {"Collect-x3", [] { return TriplePop(2); }},
        {"Collect-x4", [] { return TriplePop(3); }},
        {"Collect-x5", [] { return TriplePop(4); }},
        {"GameComplete", GameComplete},
        {"GameOver", GameOver},
        {"gift", Gift},
        {"locked", Locked},
        {"heartbeat", Heartbeat},
        {"undo", Undo},
        {"shuffle", Shuffle},
        {"hint", Hint},
    };
    return recipes;
}

}  // namespace synth

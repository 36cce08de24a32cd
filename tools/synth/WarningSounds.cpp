#include "WarningSounds.h"

namespace synth {

namespace {

// A short round knock: a fast attack and a quick exponential fall, almost no overtones.
Tone Knock(double midi, double gain, double decay) {
    return Tone{.hz = NoteHz(midi),
                .gain = gain,
                .attack = 0.003,
                .decay = decay,
                .gate = decay * 3,
                .release = 0.04,
                .partials = {{1, 1}, {2, 0.12}}};
}

}  // namespace

Signal Locked() {
    Signal s(0.24, false);
    // G4 then E4: a falling third of the game's pentatonic, so it sits under any other sound.
    s.Add(0, Knock(67, 1.0, 0.025));
    s.Add(0.09, Knock(64, 0.8, 0.03));
    s.LowPass(2200);
    s.FadeEdges(0.003);
    s.Normalize(-12);
    return s;
}

Signal Heartbeat() {
    Signal s(0.7, false);
    // C2 and G1 with a touch of body at the octave; the second beat is the softer "dub".
    Tone lub = Knock(36, 1.0, 0.07);
    lub.attack = 0.008;
    lub.partials = {{1, 1}, {2, 0.35}, {3, 0.08}};
    s.Add(0, lub);
    Tone dub = lub;
    dub.hz = NoteHz(31);
    dub.gain = 0.7;
    s.Add(0.24, dub);
    s.LowPass(600);
    s.FadeEdges(0.005);
    s.Normalize(-6);
    return s;
}

}  // namespace synth

#pragma once
// Cycle checks for the row renderer. The iterate is the whole of a pixel's
// state: a fused step is a function of it and the pixel's constant alone,
// and so is its escape test. An iterate that comes back to a value it had is
// on a cycle it never leaves, so the pixel never escapes and its colour is
// the step cap. A pixel's checks remember some of its earlier iterates, its
// start first; which ones only decides how soon a cycle is found.

inline constexpr int CycleCheckSteps = 8;

// The earlier iterates a lane loop compares each new one with: none, where
// the comparisons cost more than the cycles they cut short; the last
// checkpoint's; or that and the iterate before the step.
enum class LaneCycle { None, Checkpoint, CheckpointAndPrevious };

template <class Iterate>
constexpr bool SameIterate(const Iterate& x, const Iterate& y) {
    return x.Re == y.Re && x.Im == y.Im;
}

// Checkpoints come after every CycleCheckSteps-th round of a run of rounds
// of the pair loop (rounds counted from 0), or step of a pixel alone.
constexpr bool IsCheckpointRound(int round) { return round % CycleCheckSteps == CycleCheckSteps - 1; }
constexpr bool IsCheckpointStep(int steps) { return steps % CycleCheckSteps == 0; }

// The iterate at the pixel's start or its last checkpoint: one comparison a
// step, little beside a step of a few products, finds a cycle of up to
// CycleCheckSteps steps within two checkpoints of entering it.
template <class Iterate>
class LastCheckpoint {
public:
    constexpr explicit LastCheckpoint(const Iterate& start) : Seen_(start) {}
    constexpr bool Repeats(const Iterate& z) const { return SameIterate(z, Seen_); }
    constexpr void AfterStep(const Iterate&) {}
    constexpr void Checkpoint(const Iterate& z) { Seen_ = z; }

private:
    Iterate Seen_;
};

// The last checkpoint's iterate, as LastCheckpoint keeps it, and the
// iterate before the step: the two comparisons a step, nothing beside a
// step of the library's functions, also find a fixed point the step it is
// reached, the commonest cycle of those maps.
template <class Iterate>
class CheckpointAndPrevious {
public:
    constexpr explicit CheckpointAndPrevious(const Iterate& start) : Checkpoint_(start), Previous_(start) {}
    constexpr bool Repeats(const Iterate& z) const { return Checkpoint_.Repeats(z) || SameIterate(z, Previous_); }
    constexpr void AfterStep(const Iterate& z) { Previous_ = z; }
    constexpr void Checkpoint(const Iterate& z) { Checkpoint_.Checkpoint(z); }

private:
    LastCheckpoint<Iterate> Checkpoint_;
    Iterate Previous_;
};

/*
 * Builds a user-defined filter stage by stage. Each Add checks the visible fields of the entry
 * window, converts the entered frequencies to rad/s, writes a StageRecord and folds the stage's
 * gain, poles and zeros into approximation slot 0. Delete takes those counts back out and closes
 * the gap in the stage table. Second-order stages claim the lowest pole slot, and highpass or
 * notch stages also the lowest zero slot, that no entered stage refers to, so slots freed by a
 * delete are used again. StartUserEntry resets everything before the first Add, and
 * FinishUserEntry turns the entered stages into the design's ideal response.
 */
#include "stages/user_filter.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/math_helpers.h"
#include "stages/ideal_response.h"
#include "stages/stage_record.h"

namespace tavrel {

namespace {

// Stage, slot and field numbers are ints; the arrays they index take size_t.
constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Field positions in window order.
enum Field { kFirstValue = 0, kSecondValue = 1, kZeroValue = 2, kImaginaryValue = 3, kGainValue = 4 };

// The fields the window shows for the choice, in the order they are checked.
std::vector<int> VisibleFields(const UserStageInput& in) {
    // A first-order stage shows only its pole or corner and its gain; second-order stages add
    // fields by entry mode and section.
    if (!in.secondOrder) return {kFirstValue, kGainValue};
    const bool bandstop = in.section == UserSection::Bandstop;
    if (in.mode == 0) {
        if (bandstop) return {kFirstValue, kSecondValue, kZeroValue, kGainValue};
        return {kFirstValue, kSecondValue, kGainValue};
    }
    // In pole entry the second field of a bandstop stage is its zero "z = +/-j", so it is checked
    // here along with the pole's real and imaginary parts.
    if (bandstop) return {kFirstValue, kSecondValue, kImaginaryValue, kGainValue};
    return {kFirstValue, kImaginaryValue, kGainValue};
}

// A plain decimal conversion of the text as far as it reads.
long double Number(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

// Every stage that is not first-order holds a pole pair in slot 0.
bool IsSecondOrder(const StageRecord& stage) { return !IsFirstOrderStage(stage.StageType); }
// Only second-order highpass stages and notch stages own a zero pair slot; lowpass and bandpass
// stages do not.
bool UsesZeroSlot(const StageRecord& stage) {
    return stage.StageType == StageCode::SHP || IsNotchStage(stage.StageType);
}

// The lowest slot of approximation 0 that no stage entered so far uses.
int LowestFreeSlot(const DesignState& state, const StageTables& stages, bool zeroSlot) {
    // Each candidate slot is tested against every entered stage. Example: stages hold pole slots 1
    // and 3 after the stage at 2 was deleted, so slot 2 is returned.
    for (int slot = 1; slot <= kMaxPairs; ++slot) {
        bool used = false;
        for (int s = 1; s <= state.StageCount; ++s) {
            const StageRecord& stage = stages.Stage[At(s)];
            if (zeroSlot ? UsesZeroSlot(stage) && stage.Zero1 == slot : IsSecondOrder(stage) && stage.Pole1 == slot)
                used = true;
        }
        if (!used) return slot;
    }
    // Every slot from 1 to kMaxPairs is taken.
    return 0;
}

// A zero above the pole frequency gives a lowpass notch and a zero below it a highpass notch.
// Example: wz = 2, wp = 1 gives SLPN.
std::uint8_t NotchType(long double wz, long double wp) {
    if (wz > wp) return StageCode::SLPN;
    if (wz < wp) return StageCode::SHPN;
    return StageCode::SN;
}

}  // namespace

// Runs when the entry window opens: zero stages, an overall gain of 1, slot 0 cleared with gain
// constant 1, and no pole, zero or raw entry left from an earlier filter.
void StartUserEntry(DesignState& state, StageTables& stages, UserEntryTable& entries) {
    state.DesignStep = Step::UserEntryOpened;
    state.ApproxIndex = 0;
    state.OverallGain = 1;
    state.StageCount = 0;
    ClearApproximation(state, 0);
    state.Approx[0].GainConst = 1;
    stages.PairPoleList = {};
    stages.PairZeroList = {};
    stages.PoleEntryCount = 0;
    stages.ZeroEntryCount = 0;
    entries = {};
}

std::optional<std::string> AddUserStage(DesignState& state, StageTables& stages, UserEntryTable& entries,
                                        const UserStageInput& in) {
    ApproxRecord& slot0 = state.Approx[0];
    // A first-order stage adds 1 to the order and a second-order stage adds 2, so at one below the
    // limit only a first-order stage still fits.
    if (slot0.Order >= kMaxOrder || (slot0.Order == kMaxOrder - 1 && in.secondOrder))
        return std::string("Unable to add section as maximum filter order of 20 will be exceeded.");
    // Slot 0 has two places for real poles; a third first-order stage is an error, not a warning.
    if (!in.secondOrder && slot0.HasRealPole && slot0.HasRealPole2)
        throw std::invalid_argument("a user-defined filter takes two first-order stages at most");
    // Fields are checked in window order, so the first refused field gives the message. Q must
    // exceed 0.5 so that wp^2 - sigma^2 below stays positive: at Q = 0.5, sigma = wp and the pair
    // would have no imaginary part.
    for (const int field : VisibleFields(in)) {
        if (in.fields[At(field)] == "0") return std::string("Value must be non-zero.");
        if (field == kFirstValue && in.secondOrder && in.mode == 0 && !(Number(in.fields[At(field)]) > 0.5L))
            return std::string("Q must be >0.5.");
    }
    // Frequencies typed in Hz are scaled by 2 pi; the gain field is never scaled. Example: 1000 Hz
    // becomes about 6283.2 rad/s.
    const long double toRadians = state.HzUnits ? 2 * kPi : 1;
    const auto frequency = [&](int field) { return Number(in.fields[At(field)]) * toRadians; };
    const long double to = Number(in.fields[kGainValue]);

    // Stages are numbered from 1, so the count is raised first and the new stage lands at the old
    // count plus one.
    const int k = ++state.StageCount;
    StageRecord& stage = stages.Stage[At(k)];
    stage = StageRecord{};
    // The stage gain multiplies both the slot 0 gain constant and the overall gain.
    slot0.GainConst *= to;
    state.OverallGain *= to;
    stage.To = to;
    // First-order stage: its value is the real pole, stored in the first free real-pole place of
    // slot 0.
    if (!in.secondOrder) {
        const long double p = frequency(kFirstValue);
        slot0.Order += 1;
        if (!slot0.HasRealPole) {
            slot0.HasRealPole = 1;
            slot0.RealPole = p;
        } else {
            slot0.HasRealPole2 = 1;
            slot0.RealPole2 = p;
        }
        stage.Wc = p;
        stage.StageType = in.section == UserSection::Highpass ? StageCode::FHP : StageCode::FLP;
        // A first-order highpass stage adds a real zero to slot 0.
        if (stage.StageType == StageCode::FHP) slot0.HasRealZero = 1;
    } else {
        slot0.Order += 2;
        slot0.PolePairCount += 1;
        const int poleSlot = LowestFreeSlot(state, stages, false);
        stage.Pole1 = static_cast<std::int16_t>(poleSlot);
        long double sigma = 0, omega = 0;
        // Q and wp entry: sigma = wp / 2Q and omega = sqrt(wp^2 - sigma^2). Example: Q = 1, wp = 2
        // gives sigma = 1, omega = sqrt 3, about 1.732.
        if (in.mode == 0) {
            stage.Wp = frequency(kSecondValue);
            stage.Qp = Number(in.fields[kFirstValue]);
            sigma = stage.Wp / (2 * stage.Qp);
            omega = std::sqrt(stage.Wp * stage.Wp - sigma * sigma);
        } else {
            sigma = frequency(kFirstValue);
            omega = frequency(kImaginaryValue);
            stage.Wp = std::sqrt(sigma * sigma + omega * omega);
            stage.Qp = stage.Wp / (2 * sigma);
        }
        // For a second-order stage Wc holds the pole's real part.
        stage.Wc = sigma;
        PolePairRecord& pair = state.PolePair[0][At(poleSlot)];
        pair = PolePairRecord{};
        // The pair stores the denominator s^2 + (wp/Q) s + wp^2. Example: wp = 2, Q = 1 gives B0 =
        // 2, C0 = 4.
        pair.B0 = stage.Wp / stage.Qp;
        pair.C0 = stage.Wp * stage.Wp;
        pair.Qp = stage.Qp;
        state.Pole[0][At(poleSlot)].Sigma = sigma;
        state.Pole[0][At(poleSlot)].Omega = omega;
        switch (in.section) {
            case UserSection::Lowpass: stage.StageType = StageCode::SLP; break;
            case UserSection::Bandpass: stage.StageType = StageCode::SBP; break;
            case UserSection::Highpass:
            case UserSection::Bandstop: {
                const bool highpass = in.section == UserSection::Highpass;
                // A highpass stage's double zero sits at the origin and counts as two real zeros;
                // a bandstop stage takes wz from the "wz =" field in Q entry or from the zero
                // field in pole entry, and counts as one finite zero pair.
                const long double wz = highpass ? 0 : frequency(in.mode == 0 ? kZeroValue : kSecondValue);
                const int zeroSlot = LowestFreeSlot(state, stages, true);
                slot0.ZeroPairCount += 1;
                if (highpass) slot0.RealZeroCount += 2;
                else slot0.FiniteZeroPairs += 1;
                stage.Zero1 = static_cast<std::int16_t>(zeroSlot);
                stage.Wz = wz;
                state.Zero[0][At(zeroSlot)].Wz = wz;
                state.ZeroPair[0][At(zeroSlot)].Wz2 = wz * wz;
                // Example of the lowpass notch gain: wp = 1, wz = 2 and an entered To of 1 store
                // To = (1/2)^2 * 1 = 0.25.
                stage.StageType = highpass ? StageCode::SHP : NotchType(wz, stage.Wp);
                // A lowpass notch is entered by its gain at zero frequency.
                if (stage.StageType == StageCode::SLPN) stage.To = (stage.Wp / wz) * (stage.Wp / wz) * to;
                break;
            }
        }
    }
    // The texts are kept as typed, cut to kUserEntryFieldChars characters, at the same index as
    // the stage; a first-order stage is stored with mode 1.
    stage.TypeName = StageTypeText(stage.StageType);
    UserStageEntry& entry = entries[At(k)];
    entry.Mode = in.secondOrder ? in.mode : 1;
    for (int f = 0; f < 5; ++f) entry.Fields[At(f)] = in.fields[At(f)].substr(0, kUserEntryFieldChars);
    // nullopt tells the caller the stage was accepted.
    return std::nullopt;
}

// Reverses the counts that AddUserStage made in slot 0 for stage s, then removes the stage from
// both tables.
void DeleteUserStage(DesignState& state, StageTables& stages, UserEntryTable& entries, int s) {
    ApproxRecord& slot0 = state.Approx[0];
    const StageRecord& stage = stages.Stage[At(s)];
    state.OverallGain /= stage.To;
    if (IsFirstOrderStage(stage.StageType)) {
        // With two real poles, deleting the stage of the first moves the second's value into the
        // first place, so a single remaining pole always sits there. Example: poles 10 and 20,
        // deleting the stage with Wc 10 leaves RealPole 20.
        if (slot0.HasRealPole2) {
            if (slot0.RealPole == stage.Wc) slot0.RealPole = slot0.RealPole2;
            slot0.HasRealPole2 = 0;
        } else {
            slot0.HasRealPole = 0;
        }
        if (stage.StageType == StageCode::FHP) slot0.HasRealZero = 0;
        slot0.Order -= 1;
    } else {
        slot0.Order -= 2;
        slot0.PolePairCount -= 1;
        if (UsesZeroSlot(stage)) {
            slot0.ZeroPairCount -= 1;
            if (stage.StageType == StageCode::SHP) slot0.RealZeroCount -= 2;
            else slot0.FiniteZeroPairs -= 1;
        }
    }
    // Later stages and their raw entries move down one place together, and the freed last place is
    // reset. Pole and zero slots are not cleared: no stage refers to them any more, so
    // LowestFreeSlot finds them free.
    for (int t = s; t < state.StageCount; ++t) {
        stages.Stage[At(t)] = stages.Stage[At(t + 1)];
        entries[At(t)] = entries[At(t + 1)];
    }
    stages.Stage[At(state.StageCount)] = StageRecord{};
    entries[At(state.StageCount)] = UserStageEntry{};
    state.StageCount -= 1;
}

// direction -1 moves the stage up and +1 down; a move past either end does nothing. Slot 0 is
// untouched because the order of the stages does not change their product.
void MoveUserStage(DesignState& state, StageTables& stages, UserEntryTable& entries, int s, int direction) {
    const int other = s + direction;
    if (other < 1 || other > state.StageCount) return;
    std::swap(stages.Stage[At(s)], stages.Stage[At(other)]);
    std::swap(entries[At(s)], entries[At(other)]);
}

// The ranges and the grid are prepared before the responses, which are computed on that grid in
// slot 0, the only approximation of a user-defined filter.
void FinishUserEntry(DesignState& state, const StageTables& stages) {
    state.FilterKind = FilterKind::UserDefined;
    state.HighestApprox = 0;
    state.ApproxIndex = 0;
    state.ChosenApprox = 0;
    PrepareUserRanges(state, stages);
    ComputeIdealResponses(state, stages, 0);
    // Stages entered with a negative To make the product negative; the 3 dB marker is a level.
    state.ReferenceLevel = std::fabs(state.OverallGain) / std::sqrt(2.0L);
    state.ReferenceLevelDb = ToDb(state.ReferenceLevel);
    state.ResultsValid = true;
    // What was built on an earlier entry (circuits, components) is built again.
    state.Recalculated = true;
    state.DesignModified = true;
    state.DesignStep = Step::SpecificationDone;
}

}  // namespace tavrel

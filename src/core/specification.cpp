/*
 * Turns the specification window's entry texts into design state and back. ReadEntries parses and
 * checks the boxes into the state's entry fields and stops at the first refused box.
 * ConvertEntries then scales those entries by the unit factors into the working edges, bandwidths,
 * centre frequency and selectivity, and collects warnings without stopping. CheckGain reads the
 * overall gain on its own and derives the reference level from it. DefaultEntries and
 * OpenedEntries give the texts the window shows for a new design or for one read from a file, and
 * the label helpers give the box captions for the filter kind.
 */
#include "core/specification.h"

#include <cmath>

#include "core/math_helpers.h"
#include "core/number_format.h"

namespace tavrel {

// Maps each box to a short key; the empty string after the switch is reached only for a value
// outside the enumeration.
const char* FieldName(SpecField field) {
    switch (field) {
        case SpecField::ForcedOrder: return "force_order";
        case SpecField::Apb: return "apb";
        case SpecField::Asb: return "asb";
        case SpecField::F1: return "f1";
        case SpecField::F2: return "f2";
        case SpecField::F0: return "f0";
        case SpecField::Gain: return "gain";
    }
    return "";
}

bool IsBandKind(FilterKind kind) { return kind == FilterKind::Bandpass || kind == FilterKind::Bandstop; }
// The same test as IsBandKind: only bandpass and bandstop have a centre-frequency box.
bool HasCenterFrequency(FilterKind kind) { return IsBandKind(kind); }

// Highpass and bandstop put the passband number above the stopband number, the direction
// ConvertEntries accepts without a warning for those kinds; every other kind, user-defined
// included, gets the pair 1 and 2. Both gain texts mean unity gain: 0 dB or 1.0 V/V.
SpecEntries DefaultEntries(FilterKind kind, bool dbDisplay) {
    SpecEntries entries;
    switch (kind) {
        case FilterKind::Highpass: entries.F1 = "2", entries.F2 = "1"; break;
        case FilterKind::Bandpass: entries.F1 = "1", entries.F2 = "2", entries.F0 = "2"; break;
        case FilterKind::Bandstop: entries.F1 = "2", entries.F2 = "1", entries.F0 = "2"; break;
        default: entries.F1 = "1", entries.F2 = "2"; break;
    }
    entries.GainInDb = dbDisplay;
    entries.Gain = dbDisplay ? "0" : "1.0";
    return entries;
}

// Unity gain in whichever unit is now selected, not a conversion of the text that was there.
std::string GainTextForUnit(bool gainInDb) { return gainInDb ? "0" : "1"; }

// Band kinds label two bandwidths and a centre frequency; edge kinds get an empty third label.
std::array<std::string, 3> FrequencyLabels(FilterKind kind, bool hzUnits) {
    if (IsBandKind(kind))
        return {"Passband Bandwidth (Bpb):", "Stopband Bandwidth (Bsb):",
                hzUnits ? "Center Frequency (f0):" : "Center Frequency (w0):"};
    if (hzUnits) return {"Passband Frequency (fpb):", "Stopband Frequency (fsb):", ""};
    return {"Passband Frequency (wpb):", "Stopband Frequency (wsb):", ""};
}

std::array<std::string, 2> UnitBoxItems(bool hzUnits) {
    if (hzUnits) return {"Hz", "kHz"};
    return {"rad/s", "krad/s"};
}

// Index 0 means the plain unit and any other index the kilo unit; Hz values are also multiplied by
// 2π, so the factor always yields rad/s. Example: Hz with index 1 gives 2π·1000 ≈ 6283.19, so 1
// kHz becomes 6283.19 rad/s.
long double UnitFactor(bool hzUnits, int unitIndex) {
    const long double base = unitIndex == 0 ? 1 : 1000;
    return hzUnits ? 2 * kPi * base : base;
}

namespace {

// Only plain decimal digits are accepted after trimming, so signs, points and inner spaces are
// refused. The nine-character cap keeps the value at or below 999999999, which std::stoi reads
// without overflow.
bool ReadForcedOrder(const std::string& text, int& order) {
    const std::string s = TrimTrailing(TrimLeading(text));
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    order = std::stoi(s);
    return true;
}

}  // namespace

std::optional<EntryError> ReadEntries(DesignState& state, const SpecEntries& entries) {
    const bool band = IsBandKind(state.FilterKind);
    state.ForceOrder = entries.ForceOrder;
    if (entries.ForceOrder) {
        int order = 0;
        // An order of 0 has no filter behind it; it is refused like an empty box.
        if (!ReadForcedOrder(entries.ForcedOrder, order) || order == 0)
            return EntryError{"An integer number must be entered.", SpecField::ForcedOrder};
        state.ForcedOrder = static_cast<std::int16_t>(order);
        // Range is checked before parity, so 21 gets the maximum message; an odd order within
        // range is refused only for band kinds.
        if (order >= 21) return EntryError{"Maximum order is 20.", SpecField::ForcedOrder};
        if (band && order % 2 != 0) return EntryError{"Order must be an even number.", SpecField::ForcedOrder};
    }

    // Each box binds its text, the field that gets focus on failure, whether it is read at all,
    // and a reference to the state field it fills, so one loop handles all five boxes in window
    // order.
    struct Box {
        const std::string& text;
        SpecField field;
        bool read;
        Real48& target;
    };
    // With a forced order the stopband attenuation and F2 are not read, because ConvertEntries
    // derives the stopband side itself; F0 is read only for band kinds.
    const Box boxes[] = {
        {entries.Apb, SpecField::Apb, true, state.ApbEntry},
        {entries.Asb, SpecField::Asb, !entries.ForceOrder, state.AsbEntry},
        {entries.F1, SpecField::F1, true, state.F1Entry},
        {entries.F2, SpecField::F2, !entries.ForceOrder, state.F2Entry},
        {entries.F0, SpecField::F0, band, state.F0Entry},
    };
    for (const Box& box : boxes) {
        if (!box.read) continue;
        // A zero value is refused as an invalid number; boxes earlier in the list that passed have
        // already been stored.
        const long double value = ReadReal(box.text);
        if (value == 0) return EntryError{"Invalid Number.", box.field};
        box.target = value;
    }
    // Reached only when every read box passed; any nonzero unit index is stored as 1.
    for (int i = 0; i < 3; ++i) state.UnitIndex[i] = static_cast<std::int16_t>(entries.UnitIndex[i] == 0 ? 0 : 1);
    return std::nullopt;
}

std::vector<std::string> ConvertEntries(DesignState& state) {
    std::vector<std::string> warnings;
    const long double u1 = UnitFactor(state.HzUnits, state.UnitIndex[0]);
    const long double u2 = UnitFactor(state.HzUnits, state.UnitIndex[1]);
    const long double u3 = UnitFactor(state.HzUnits, state.UnitIndex[2]);
    const bool forced = state.ForceOrder;
    state.Apb = state.ApbEntry;
    // With a forced order Asb keeps its previous value, because AsbEntry was not read.
    if (!forced) state.Asb = state.AsbEntry;
    state.UnitEdge = 1;

    // With a forced order the stopband edge is put an octave away from the passband.
    switch (state.FilterKind) {
        // Example: a lowpass in Hz with F1 = 1 and unit index 1 gives Wpb ≈ 6283.19 rad/s; with a
        // forced order Wsb ≈ 12566.37 and Selectivity = 2. For each of the four standard kinds the
        // selectivity is the stopband-side figure over the passband-side figure or the reverse, so
        // a consistent specification gives a value above 1.
        case FilterKind::Lowpass:
            state.Wpb = state.F1Entry * u1;
            state.Wsb = forced ? 2 * state.Wpb : state.F2Entry * u2;
            state.Selectivity = state.Wsb / state.Wpb;
            break;
        case FilterKind::Highpass:
            state.Wpb = state.F1Entry * u1;
            state.Wsb = forced ? state.Wpb / 2 : state.F2Entry * u2;
            state.Selectivity = state.Wpb / state.Wsb;
            break;
        case FilterKind::Bandpass:
            state.Bpb = state.F1Entry * u1;
            state.Bsb = forced ? 2 * state.Bpb : state.F2Entry * u2;
            state.W0 = state.F0Entry * u3;
            state.Selectivity = state.Bsb / state.Bpb;
            break;
        case FilterKind::Bandstop:
            state.Bpb = state.F1Entry * u1;
            state.Bsb = forced ? state.Bpb / 2 : state.F2Entry * u2;
            state.W0 = state.F0Entry * u3;
            state.Selectivity = state.Bpb / state.Bsb;
            break;
        // A user-defined design gets no working edges here; only the attenuations and UnitEdge are
        // updated.
        case FilterKind::UserDefined: break;
    }

    // Each check below only adds a message and none stops the conversion. The bandwidth checks are
    // skipped with a forced order, because the derived bandwidth is then always on the correct
    // side.
    if (!forced && state.Asb <= state.Apb) warnings.push_back("Stopband attenuation must exceed passband attenuation.");
    const bool edges = !IsBandKind(state.FilterKind);
    if (state.FilterKind == FilterKind::Lowpass && state.Wsb <= state.Wpb)
        warnings.push_back("Stopband frequency must exceed passband frequency.");
    if (state.FilterKind == FilterKind::Highpass && state.Wsb >= state.Wpb)
        warnings.push_back("Passband frequency must exceed stopband frequency.");
    if (state.FilterKind == FilterKind::Bandpass && !forced && state.Bsb <= state.Bpb)
        warnings.push_back("Stopband bandwidth must exceed passband bandwidth.");
    if (state.FilterKind == FilterKind::Bandstop && !forced && state.Bsb >= state.Bpb)
        warnings.push_back("Passband bandwidth must exceed stopband bandwidth.");
    constexpr long double kMaxFrequency = 6.284e8L;
    // Edge kinds, user-defined included, test both edges, and band kinds test only the centre
    // frequency, against the 100 MHz limit expressed in rad/s.
    const bool tooHigh = edges ? (state.Wpb > kMaxFrequency || state.Wsb > kMaxFrequency) : state.W0 > kMaxFrequency;
    if (tooHigh)
        warnings.push_back(std::string("All edge and center frequencies are limited to a maximum ") +
                           "of 100MHz (628Mrad/s).");
    return warnings;
}

// The gain is converted to V/V before the limits are applied. The 0.1 V/V floor is tested only for
// a gain typed in V/V, while the 1000 V/V ceiling applies to both units. Example: a typed 1000 V/V
// is accepted and 1000.5 V/V is refused.
std::optional<EntryError> CheckGain(DesignState& state, const SpecEntries& entries) {
    const char* kTooHigh = "Maximum allowable overall gain is 60dB (1000V/V).";
    const long double typed = ReadReal(entries.Gain);
    const long double gain = entries.GainInDb ? FromDb(typed) : typed;
    if (!entries.GainInDb && gain < 0.1L) return EntryError{"Minimum allowable overall gain is 0.1V/V.", SpecField::Gain};
    if (gain > 1000) return EntryError{kTooHigh, SpecField::Gain};
    state.OverallGain = gain;
    // The reference level is the gain divided by √2; for a gain of 1 that is about 0.7071 V/V. It
    // is also stored in dB.
    state.ReferenceLevel = state.OverallGain / std::sqrt(2.0L);
    state.ReferenceLevelDb = ToDb(state.ReferenceLevel);
    return std::nullopt;
}

SpecEntries OpenedEntries(const DesignState& state) {
    auto text = [](long double value) { return TrimZeros(Fixed(value, 5, 3)); };
    // The centre-frequency box of a lowpass or highpass is hidden; it keeps its default text.
    SpecEntries entries = DefaultEntries(state.FilterKind, state.DbDisplay);
    entries.ForceOrder = state.ForceOrder;
    // The order box stays empty when the order is not forced.
    entries.ForcedOrder = state.ForceOrder ? std::to_string(state.ForcedOrder) : "";
    entries.Apb = text(state.ApbEntry);
    entries.Asb = text(state.AsbEntry);
    entries.F1 = text(state.F1Entry);
    entries.F2 = text(state.F2Entry);
    if (HasCenterFrequency(state.FilterKind)) entries.F0 = text(state.F0Entry);
    for (size_t i = 0; i < 3; ++i) entries.UnitIndex[i] = state.UnitIndex[i];
    entries.GainInDb = state.DbDisplay;
    // In dB the gain is written as 20·log10 of its magnitude, so a stored 10 V/V shows as 20.
    entries.Gain = text(state.DbDisplay ? 20 * std::log10(std::fabs(static_cast<long double>(state.OverallGain)))
                                        : static_cast<long double>(state.OverallGain));
    return entries;
}

}  // namespace tavrel

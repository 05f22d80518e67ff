/*
 * Reads the specification options of a command into the entries of a design state, runs the
 * calculation, and turns the filled state into a JSON document. AddCalcOptions registers the
 * options with CLI11. RunSpecification starts from the default entries of the parsed kind,
 * overrides only the options that were given, and calls Calculate. CalcDocument then reads the
 * DesignState that call filled. ApplyRange rebuilds the frequency grid and the ideal responses of
 * each usable approximation; RunSpecification calls it only when nothing was rejected and the gain
 * was accepted.
 */
#include "cli/calc_command.h"

#include <stdexcept>

#include "cli/number_option.h"
#include "core/math_helpers.h"
#include "stages/ideal_response.h"

namespace tavrel::cli {

namespace {

// Indexed by approximation number: CalcDocument pairs kApproxNames[approx] with
// state.Approx[approx], so the order here must follow the order of state.Approx.
constexpr const char* kApproxNames[kApproxCount] = {"butterworth", "chebyshev", "inverse_chebyshev", "elliptic",
                                                     "bessel"};

// UserDefined is left out, so ParseKind refuses "user" and the help defaults list only these four
// kinds.
constexpr FilterKind kSpecifiedKinds[] = {FilterKind::Lowpass, FilterKind::Highpass, FilterKind::Bandpass,
                                          FilterKind::Bandstop};

FilterKind ParseKind(const std::string& text) {
    // Compares against KindName, so the accepted spellings are exactly the names the documents
    // write: "bandpass" gives Bandpass, while "user" or "Bandpass" throws.
    for (const FilterKind kind : kSpecifiedKinds)
        if (text == KindName(kind)) return kind;
    throw std::invalid_argument("unknown kind: " + text);
}

// The unit box of all three frequencies: Hz display for hz and khz, rad/s otherwise.
void ApplyUnit(const std::string& unit, DesignState& state, SpecEntries& entries) {
    // Index 0 is the base unit and 1 the kilo unit of either family; for example "krad/s" gives
    // index 1 with HzUnits false.
    int index;
    if (unit == "hz" || unit == "rad/s")
        index = 0;
    else if (unit == "khz" || unit == "krad/s")
        index = 1;
    else
        throw std::invalid_argument("unknown unit: " + unit);
    // Only "hz" and "khz" switch the display to Hz; both rad/s units leave it in rad/s.
    state.HzUnits = unit == "hz" || unit == "khz";
    // All three frequency boxes take the same index, so --f1, --f2 and --f0 share one unit.
    entries.UnitIndex = {index, index, index};
}

}  // namespace

// LO and HI are always in Hz and are converted to display units, multiplied by 2π when the display
// is rad/s; for example, --range 10,1000 in rad/s gives FreqLo ≈ 62.83 and FreqHi ≈ 6283.2.
void ApplyRange(const std::string& range, bool linear, DesignState& state, const StageTables& stages) {
    const std::vector<std::string> items = SplitList(range);
    if (items.size() != 2) throw std::invalid_argument("--range takes LO,HI");
    const long double lo = NumberOption(items[0], "--range"), hi = NumberOption(items[1], "--range");
    // The condition is written negated, so any value for which either comparison fails, NaN
    // included, throws.
    if (!(lo > 0 && hi > lo)) throw std::invalid_argument("--range needs 0 < LO < HI");
    const long double toDisplay = state.HzUnits ? 1 : 2 * kPi;
    state.FreqLo = lo * toDisplay;
    state.FreqHi = hi * toDisplay;
    state.LogFrequencyAxis = !linear;
    // The grid must exist before the responses, which are computed on its points.
    BuildFrequencyGrid(state);
    for (int approx = 0; approx < kApproxCount; ++approx)
        if (IsUsable(state, approx)) ComputeIdealResponses(state, stages, approx);
}

namespace {

// Each pole is a [real, imaginary] pair. Pole pairs are numbered from 1. Pairs come first, then
// the optional real poles.
nlohmann::json Poles(const DesignState& state, int approx) {
    nlohmann::json poles = nlohmann::json::array();
    const ApproxRecord& record = state.Approx[approx];
    for (int k = 1; k <= record.PolePairCount; ++k) {
        const PolePairRecord& pair = state.PolePair[approx][k];
        const long double sigma = pair.B0 / 2;
        // The pair is the quadratic s² + B0·s + C0. When it has real roots they are -(σ ∓ √(σ² −
        // C0)); for example, B0 = 3 and C0 = 2 give σ = 1.5, root = 0.5, and poles -1 and -2.
        if (pair.B0 * pair.B0 > 4 * pair.C0) {  // two real poles
            const long double root = std::sqrt(sigma * sigma - pair.C0);
            poles.push_back({static_cast<double>(-(sigma - root)), 0.0});
            poles.push_back({static_cast<double>(-(sigma + root)), 0.0});
        } else {
            const PoleEntry& pole = state.Pole[approx][k];
            // Only the upper member of a complex pair is written, taken from the stored Pole entry
            // rather than from B0 and C0.
            poles.push_back({static_cast<double>(-pole.Sigma), static_cast<double>(pole.Omega)});
        }
    }
    if (record.HasRealPole) poles.push_back({static_cast<double>(-record.RealPole), 0.0});
    if (record.HasRealPole2) poles.push_back({static_cast<double>(-record.RealPole2), 0.0});
    return poles;
}

// Zero pairs lie on the imaginary axis and are written once as [0, Wz]; Wz = 0 is a double zero at
// the origin, so it is written twice.
nlohmann::json Zeros(const DesignState& state, int approx) {
    nlohmann::json zeros = nlohmann::json::array();
    const ApproxRecord& record = state.Approx[approx];
    for (int k = 1; k <= record.ZeroPairCount; ++k) {
        const long double wz = state.Zero[approx][k].Wz;
        if (wz == 0) {
            zeros.push_back({0.0, 0.0});
            zeros.push_back({0.0, 0.0});
        } else {
            zeros.push_back({0.0, static_cast<double>(wz)});
        }
    }
    if (record.HasRealZero) zeros.push_back({static_cast<double>(record.RealZero), 0.0});
    return zeros;
}

nlohmann::json Response(const DesignState& state, int approx) {
    nlohmann::json r;
    std::vector<double> f, w, db, vv, phase, delay, t, step, impulse;
    // Frequency, time and response arrays share the index j, so all nine arrays have kGridPoints
    // entries in the same order.
    for (int j = 0; j < kGridPoints; ++j) {
        const ResponsePoint& p = state.IdealResponse[approx][j];
        f.push_back(static_cast<double>(state.FreqGrid[j].F));
        w.push_back(static_cast<double>(state.FreqGrid[j].W));
        db.push_back(static_cast<double>(p.GainDb));
        vv.push_back(static_cast<double>(p.GainVv));
        phase.push_back(static_cast<double>(-p.PhaseDeg));  // the stored value is a lag
        delay.push_back(static_cast<double>(p.DelaySec));
        t.push_back(static_cast<double>(state.TimeGrid[j]));
        step.push_back(static_cast<double>(p.Step));
        impulse.push_back(static_cast<double>(p.Impulse));
    }
    // The comma operator runs the assignments left to right, one key per array.
    r["f_hz"] = f, r["w"] = w, r["gain_db"] = db, r["gain_vv"] = vv, r["phase_deg"] = phase;
    r["delay_s"] = delay, r["t_s"] = t, r["step"] = step, r["impulse"] = impulse;
    return r;
}

// The default text of one entry for every kind, as the specification window starts it:
// "lowpass 1, highpass 2, ...".
std::string DefaultsByKind(std::string SpecEntries::*entry, bool bandOnly) {
    // The entry is chosen by a pointer to member, so one function serves F1, F2 and F0. bandOnly
    // skips lowpass and highpass, for F0, which only the band kinds use.
    std::string text;
    for (const FilterKind kind : kSpecifiedKinds) {
        if (bandOnly && !IsBandKind(kind)) continue;
        text += (text.empty() ? "" : ", ") + std::string(KindName(kind)) + " " + DefaultEntries(kind, false).*entry;
    }
    return text;
}

}  // namespace

const char* KindName(FilterKind kind) {
    // UserDefined, and any value outside the enumerators, falls through to "user".
    switch (kind) {
        case FilterKind::Lowpass: return "lowpass";
        case FilterKind::Highpass: return "highpass";
        case FilterKind::Bandpass: return "bandpass";
        case FilterKind::Bandstop: return "bandstop";
        case FilterKind::UserDefined: break;
    }
    return "user";
}

void AddCalcOptions(CLI::App& command, CalcOptions& options) {
    // The help texts for --apb, --asb and --gain quote a default-constructed SpecEntries. The
    // frequency texts quote DefaultEntries of each kind.
    const SpecEntries defaults;
    command.add_option("--kind", options.kind, "lowpass|highpass|bandpass|bandstop (default " + options.kind + ")")
        ->type_name("KIND");
    command.add_option("--apb", options.apb, "passband attenuation, dB (default " + defaults.Apb + ")")
        ->type_name("DB");
    command.add_option("--asb", options.asb, "stopband attenuation, dB (default " + defaults.Asb + ")")
        ->type_name("DB");
    command
        .add_option("--f1", options.f1,
                    "passband edge (lowpass, highpass) or bandwidth (bandpass, bandstop), in --unit (default " +
                        DefaultsByKind(&SpecEntries::F1, false) + ")")
        ->type_name("X");
    command
        .add_option("--f2", options.f2,
                    "stopband edge or bandwidth, in --unit (default " + DefaultsByKind(&SpecEntries::F2, false) + ")")
        ->type_name("X");
    command
        .add_option("--f0", options.f0,
                    "center frequency, in --unit (default " + DefaultsByKind(&SpecEntries::F0, true) + ")")
        ->type_name("X");
    command
        .add_option("--unit", options.unit,
                    "hz|khz|rad/s|krad/s, the unit of --f1, --f2, --f0 (default " + options.unit + ")")
        ->type_name("UNIT");
    command
        .add_option("--force-order", options.forceOrder, "forced filter order (default: the lowest that meets --asb)")
        ->type_name("N");
    auto* gain = command.add_option("--gain", options.gain, "overall gain, V/V (default " + defaults.Gain + ")")
                     ->type_name("VV");
    // CLI11 rejects --gain and --gain-db together, so RunSpecification never sees both.
    command.add_option("--gain-db", options.gainDb, "overall gain, dB (instead of --gain)")
        ->excludes(gain)
        ->type_name("DB");
    command
        .add_option("--range", options.range,
                    "frequency range of the response grid, Hz (default: the range the program sets around the edges)")
        ->type_name("LO,HI");
    command.add_flag("--linear", options.linear, "linear frequency grid (default logarithmic)");
}

void AddCalcCommandOptions(CLI::App& command, CalcOptions& options) {
    AddCalcOptions(command, options);
    command.add_flag("--brief", options.brief, "orders, pole Q, poles and zeros without the response arrays");
}

// The order matters: the kind picks the default entries, in dB gain form when --gain-db is given.
// The unit is then applied to those entries, and only after that do the given options overwrite
// their entries as text.
CalcRun RunSpecification(const CalcOptions& options, const CalcEnvironment& env, DesignState& state) {
    CalcRun run;
    const FilterKind kind = ParseKind(options.kind);
    SpecEntries entries = DefaultEntries(kind, options.gainDb.has_value());
    ApplyUnit(options.unit, state, entries);
    state.FilterKind = kind;
    state.HighestApprox = 4;
    state.DbDisplay = options.gainDb.has_value();
    if (options.apb) entries.Apb = EntryText(*options.apb);
    if (options.asb) entries.Asb = EntryText(*options.asb);
    if (options.f1) entries.F1 = EntryText(*options.f1);
    if (options.f2) entries.F2 = EntryText(*options.f2);
    if (options.f0) entries.F0 = EntryText(*options.f0);
    if (options.gain) entries.Gain = EntryText(*options.gain);
    if (options.gainDb) entries.Gain = EntryText(*options.gainDb);
    if (options.forceOrder) {
        entries.ForceOrder = true;
        entries.ForcedOrder = *options.forceOrder;
    }
    run.outcome = Calculate(state, entries, env);
    const CalcOutcome& outcome = run.outcome;
    // A rejected entry takes precedence over a rejected gain. Either gives status 2 and an error
    // document naming the field. Any other error gives status 1 and its reason text.
    if (const auto& rejected = outcome.rejected ? outcome.rejected : outcome.gainRejected) {
        run.error = {{"error", rejected->message}, {"field", FieldName(rejected->field)}};
        run.status = 2;
    } else if (outcome.error) {
        run.status = 1;
        run.reason = *outcome.error;
    } else if (options.range && state.GainAccepted) {
        // A specified filter's ideal responses come from its approximations alone.
        static const StageTables noStages{};
        // The grid is rebuilt only after a clean calculation with an accepted gain. Otherwise the
        // default grid of Calculate stands.
        ApplyRange(*options.range, options.linear, state, noStages);
    }
    return run;
}

// Every approximation is listed, failed or not. Poles, zeros and Q appear only for usable
// approximations with valid results. The response arrays also need an accepted gain and no brief
// flag.
nlohmann::json CalcDocument(const CalcRun& run, const DesignState& state, bool brief) {
    nlohmann::json doc;
    doc["kind"] = KindName(state.FilterKind);
    doc["warnings"] = run.outcome.warnings;
    nlohmann::json list = nlohmann::json::array();
    for (int approx = 0; approx < kApproxCount; ++approx) {
        const ApproxRecord& record = state.Approx[approx];
        nlohmann::json a;
        a["name"] = kApproxNames[approx];
        a["order"] = record.Order;
        a["order_too_high"] = record.OrderTooHigh != 0;
        a["failed"] = state.ApproxFailed[approx];
        // One stage per pole pair plus one for an odd order: order 5 gives 2 + 1 = 3. An order too
        // high gives 0.
        a["circuit_stages"] = record.OrderTooHigh ? 0 : record.Order / 2 + record.Order % 2;
        if (IsUsable(state, approx) && state.ResultsValid) {
            a["max_pole_q"] = static_cast<double>(record.MaxPoleQ);
            a["gain_const"] = static_cast<double>(record.GainConst);
            a["gain_text"] = record.GainText;
            a["poles"] = Poles(state, approx);
            a["zeros"] = Zeros(state, approx);
            if (state.GainAccepted && !brief) a["response"] = Response(state, approx);
        }
        list.push_back(a);
    }
    doc["approximations"] = list;
    return doc;
}

}  // namespace tavrel::cli

/*
 * Builds a circuit design from a specification, from user-defined stages, or from a saved file,
 * and produces its document and optional output files. RunDesign picks OpenedDesign or
 * CalculatedDesign. CalculatedDesign first obtains the stages; ReadChoices then parses and checks
 * every option against them, touching only the characteristics. After that come circuit selection,
 * recalculation, stage options, compensation, resistor fitting, rounding choices and hand
 * adjustments, in that order. A refused stage or adjustment returns status 2 with an error
 * document, while bad usage throws std::invalid_argument. Response, analysis and simulation go
 * into the document before any file is written.
 */
#include "cli/design_command.h"

#include <cstdio>
#include <ctime>
#include <set>
#include <stdexcept>

#include "analysis/final_response/final_grid.h"
#include "analysis/simulation/simulated_overlay.h"
#include "analysis/spice_netlist.h"
#include "analysis/workflow.h"
#include "circuits/adjustment/adjust_capacitor.h"
#include "circuits/adjustment/adjust_resistor.h"
#include "circuits/calculation/calculation_messages.h"
#include "circuits/calculation/calculation_options.h"
#include "circuits/calculation/compensation_choice.h"
#include "circuits/calculation/recalculate.h"
#include "circuits/calculation/resistor_range.h"
#include "circuits/calculation/stage_gains.h"
#include "circuits/catalog/circuit_definition.h"
#include "circuits/selection/select_circuit.h"
#include "cli/design_document.h"
#include "cli/final_response_document.h"
#include "cli/number_option.h"
#include "cli/saved_design.h"
#include "cli/stage_documents.h"
#include "cli/user_stage_option.h"
#include "core/math_helpers.h"
#include "io/ascii_export.h"
#include "io/design_file/design_commands.h"
#include "io/inventory_file.h"
#include "stages/stage_record.h"
#include "stages/user_filter.h"

namespace tavrel::cli {

namespace {

// One hand adjustment, "S:CN=VALUE" or "S:RN=VALUE".
struct HandValue {
    // One-based stage number, as the options write it.
    int stage = 0;
    // One-based number of the capacitor or resistor within the stage's circuit, checked against
    // the circuit's count.
    int component = 0;
    long double value = 0;
};

// Everything the options ask for, read and checked against the stages before the design is
// touched, so that a mistake anywhere leaves nothing half applied.
struct DesignChoices {
    // Filled before the hand values are read, because HandValueOf indexes it by stage.
    std::vector<const CircuitDefinition*> circuits;  // stage s at s - 1
    // One-based stage numbers. ReadChoices refuses a stage that appears in both sets.
    std::set<int> c2Variable, equal;
    std::vector<long double> gbwHz;  // empty: each circuit's own
    // Unset for "none": no stage is given a compensation.
    std::optional<Compensation> compensation;
    bool standardResistors = false;
    RoundingStrategy strategy = RoundingStrategy::Nearest;
    // Kept in option order and applied in that order after all recalculations.
    std::vector<HandValue> capacitors, resistors;
    std::optional<InventoryBlock> inventory;
    // Unset when --impedance is absent. Set to the default range when it is given without a value.
    std::optional<ResistorRange> resistorRange;
};


// Requires the whole text to be consumed: "12" gives 12, "12k" stops at 2 of 3 characters and
// throws, and empty or out-of-range text makes std::stoi throw, which is turned into the same
// error.
int WholeNumber(const std::string& text, const std::string& what) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size()) throw std::invalid_argument(what + " is not a whole number: \"" + text + "\"");
    return value;
}

// Stage numbers run from 1 to stageCount: with 3 stages, "0" and "4" throw.
int StageNumber(const std::string& text, int stageCount, const std::string& option) {
    const int s = WholeNumber(text, option + " stage");
    if (s < 1 || s > stageCount)
        throw std::invalid_argument(option + ": the filter has stages 1 to " + std::to_string(stageCount) + ", not " +
                                    text);
    return s;
}

// A set, so a repeated stage collapses: "2,2" gives {2}. No option gives an empty set.
std::set<int> StageList(const std::optional<std::string>& text, int stageCount, const std::string& option) {
    std::set<int> stages;
    if (text)
        for (const std::string& item : SplitList(*text)) stages.insert(StageNumber(item, stageCount, option));
    return stages;
}

// Needs exactly one catalog number per stage, in cascade order. Each circuit must be of the same
// stage type as its stage, so a mismatch is caught before anything is selected.
std::vector<const CircuitDefinition*> CircuitList(const std::string& text, const Design& design) {
    const int n = design.State.StageCount;
    const std::vector<std::string> items = SplitList(text);
    if (static_cast<int>(items.size()) != n)
        throw std::invalid_argument("--circuits lists " + std::to_string(items.size()) + " circuits for " +
                                    std::to_string(n) + " stages");
    std::vector<const CircuitDefinition*> circuits;
    for (int s = 1; s <= n; ++s) {
        const std::string& item = items[static_cast<size_t>(s - 1)];
        const CircuitDefinition* circuit = FindCircuit(WholeNumber(item, "--circuits item"));
        if (circuit == nullptr) throw std::invalid_argument("--circuits: no circuit number " + item + " in the catalog");
        const int type = design.Stage(s).StageType;
        if (circuit->stageType != type)
            throw std::invalid_argument("--circuits: circuit " + item + " is a " + StageTypeCode(circuit->stageType) +
                                        " circuit, stage " + std::to_string(s) + " is " + StageTypeCode(type));
        circuits.push_back(circuit);
    }
    return circuits;
}

// "S:CN=VALUE" with the component letter `letter`, the number checked against the stage's circuit.
HandValue HandValueOf(const std::string& text, char letter, const DesignChoices& choices, const std::string& option) {
    // The checks require a colon, an equals sign at least two characters after it, and the
    // expected letter right after the colon. For example "2:R3=4700" gives colon 1 and equals 4,
    // so stage 2, name "R3", component 3, value 4700. "2:R=5" passes here but fails in WholeNumber
    // on the empty number.
    const size_t colon = text.find(':'), equals = text.find('=');
    if (colon == std::string::npos || equals == std::string::npos || equals < colon + 2 ||
        text[colon + 1] != letter)
        throw std::invalid_argument(option + " takes S:" + letter + "N=VALUE, not \"" + text + "\"");
    HandValue hand;
    hand.stage = StageNumber(text.substr(0, colon), static_cast<int>(choices.circuits.size()), option);
    const CircuitDefinition& circuit = *choices.circuits[static_cast<size_t>(hand.stage - 1)];
    const std::string name = text.substr(colon + 1, equals - colon - 1);
    hand.component = WholeNumber(name.substr(1), option + " component");
    // The upper bound comes from the stage's chosen circuit, so the circuits must be known before
    // any hand value is read.
    const int count = letter == 'C' ? circuit.capacitorCount : circuit.resistorCount;
    if (hand.component < 1 || hand.component > count)
        throw std::invalid_argument(option + ": circuit " + std::to_string(circuit.circuitNo) + " of stage " +
                                    std::to_string(hand.stage) + " has no " + name);
    hand.value = PositiveNumber(text.substr(equals + 1), option + " value");
    return hand;
}

std::vector<long double> GbwList(const std::string& text, int stageCount) {
    std::vector<long double> hz;
    for (const std::string& item : SplitList(text)) hz.push_back(PositiveNumber(item, "--gbw"));
    // A single value serves every stage: "1e6" with 3 stages gives three entries. Two values for
    // three stages throw.
    if (hz.size() == 1) hz.assign(static_cast<size_t>(stageCount), hz.front());
    if (static_cast<int>(hz.size()) != stageCount)
        throw std::invalid_argument("--gbw takes one value or one per stage (" + std::to_string(stageCount) + ")");
    return hz;
}

// "LO,HI" in ohm, LO below HI; empty text is the default range.
ResistorRange ResistorRangeOf(const std::string& text) {
    ResistorRange range;
    // An empty text is the default-constructed range used by --impedance given alone.
    if (text.empty()) return range;
    const std::vector<std::string> items = SplitList(text);
    if (items.size() != 2) throw std::invalid_argument("--impedance takes LO,HI, not \"" + text + "\"");
    range.low = PositiveNumber(items[0], "--impedance");
    range.high = PositiveNumber(items[1], "--impedance");
    if (!(range.low < range.high)) throw std::invalid_argument("--impedance: LO must be below HI");
    return range;
}

InventoryBlock InventoryOf(const std::string& file) {
    const auto block = ReadInventoryFile(file);
    if (!block) throw std::runtime_error("--inventory: cannot read " + file);
    return *block;
}

// The characteristics go into the design first: the automatic choice of circuits weighs them.
DesignChoices ReadChoices(const DesignOptions& o, Design& design) {
    const int n = design.State.StageCount;
    DesignChoices c;
    if (o.gbw) c.gbwHz = GbwList(*o.gbw, n);
    // The resistor tolerance picks the standard series: --resistors and --r-tol must agree.
    c.standardResistors = o.resistors != "exact";
    if (o.rTol) {
        const long double tolerance = PositiveNumber(*o.rTol, "--r-tol");
        // With a standard series, --r-tol must equal its percentage: --resistors 5 with --r-tol 5
        // passes, --resistors 1 with --r-tol 2 throws. With "exact", any tolerance is taken.
        if (c.standardResistors && std::stoi(o.resistors) != tolerance)
            throw std::invalid_argument("--resistors " + o.resistors + " and --r-tol " + *o.rTol +
                                        " disagree: the resistor tolerance picks the series");
        design.Characteristics.RTolerance = tolerance;
    } else if (c.standardResistors) {
        design.Characteristics.RTolerance = std::stoi(o.resistors);
    }
    ApplyCharacteristics(o.characteristics, design);
    if (o.circuits == "auto") {
        // Automatic selection runs after ApplyCharacteristics and after the GBW list is read,
        // since both feed it.
        for (const int no : AutoCircuitNumbers(design, c.gbwHz)) c.circuits.push_back(FindCircuit(no));
    } else {
        c.circuits = CircuitList(o.circuits, design);
    }
    c.c2Variable = StageList(o.c2Variable, n, "--c2-variable");
    c.equal = StageList(o.equal, n, "--equal");
    for (const int s : c.c2Variable)
        if (c.equal.count(s))
            throw std::invalid_argument("stage " + std::to_string(s) + " cannot take both --c2-variable and --equal");
    if (o.compensate == "predistort") c.compensation = Compensation::Predistortion;
    if (o.compensate == "active") c.compensation = Compensation::Active;
    c.strategy = o.strategy == 2 ? RoundingStrategy::BestCombination : RoundingStrategy::Nearest;
    // Read after c.circuits is filled, which HandValueOf needs to check component numbers.
    for (const std::string& text : o.adjustC) c.capacitors.push_back(HandValueOf(text, 'C', c, "--adjust-c"));
    for (const std::string& text : o.userR) c.resistors.push_back(HandValueOf(text, 'R', c, "--user-r"));
    if (o.inventory) c.inventory = InventoryOf(*o.inventory);
    if (o.impedance) c.resistorRange = ResistorRangeOf(*o.impedance);
    return c;
}

// Offered options only: a stage listed for an option its circuit does not have is a mistake.
void ApplyStageOptions(const DesignChoices& c, Design& design) {
    // Needs the circuits already selected in the design. The first stage whose circuit lacks the
    // option throws, after earlier stages were already set.
    for (const int s : c.c2Variable) {
        if (!OffersC2Variable(design, s))
            throw std::invalid_argument("--c2-variable: circuit " + std::to_string(design.Circuit(s).CircuitNo) +
                                        " of stage " + std::to_string(s) + " does not offer C2 variable");
        SetC2Variable(design, s, true);
    }
    for (const int s : c.equal) {
        if (!OffersEqualComponents(design, s))
            throw std::invalid_argument("--equal: circuit " + std::to_string(design.Circuit(s).CircuitNo) +
                                        " of stage " + std::to_string(s) + " does not offer C1=C2 : R1=R2");
        SetEqualComponents(design, s, true);
    }
}

// The date line of the ASCII data file.
std::string CurrentDateTimeText() {
    const std::time_t now = std::time(nullptr);
    char text[64];
    // %x and %X are the locale's date and time forms.
    std::strftime(text, sizeof text, "%x %X", std::localtime(&now));
    return text;
}

// A refused hand adjustment: the program's message, with the stage, as the rejection document.
StagesRun Refused(const HandValue& hand, const std::vector<std::string>& messages) {
    StagesRun run;
    run.status = 2;
    std::string text;
    // The messages are joined with single spaces into one error text, with status 2 and the stage
    // number.
    for (const std::string& m : messages) text += (text.empty() ? "" : " ") + m;
    run.doc = {{"error", text}, {"stage", hand.stage}};
    return run;
}

void AddDesignNetlist(const DesignOptions& o, const Design& design, nlohmann::json& doc) {
    std::vector<SpiceStage> stages;
    for (int s = 1; s <= design.State.StageCount; ++s) stages.push_back(SpiceStageOf(design.Circuit(s)));
    const DesignState& state = design.State;
    // FreqLo and FreqHi are held in display units, so rad/s is divided by 2π to give the Hz the
    // netlist sweep takes.
    const long double toHz = state.HzUnits ? 1 : 1 / (2 * kPi);
    SpiceOptions spice;
    spice.startHz = state.FreqLo * toHz;
    spice.endHz = state.FreqHi * toHz;
    // Anything but "ngspice" gives PSpice, and anything but "gbw" the ideal op amp; CLI11 limits
    // both options to these values.
    spice.dialect = o.dialect == "ngspice" ? SpiceDialect::Ngspice : SpiceDialect::PSpice;
    spice.opAmpModel = o.opamp == "gbw" ? SpiceOpAmp::SinglePole : SpiceOpAmp::IdealVcvs;
    WriteNetlist(*o.netlist, stages, spice, doc);
}

// The filter simulated by ngspice over the final response's range, its phase on the branch
// of the GBW curve.
nlohmann::json SimulatedDocument(const Design& design) {
    const SimulationOutcome outcome = SimulateWithNgspice(SimulationRequestOf(design, FinalGrid(FinalAxisOf(design.State))));
    // A failed simulation throws with the simulator's failure text. No partial curve goes into the
    // document.
    if (!outcome.response) throw std::runtime_error(outcome.failure);
    const SimulatedCurve curve = SimulatedCurveOf(design, *outcome.response);
    std::vector<double> db, degrees;
    for (size_t k = 0; k < curve.hz.size(); ++k) {
        db.push_back(static_cast<double>(ToDb(curve.gain[k])));
        // Gain goes to dB and phase from radians to degrees, one point per simulated frequency.
        degrees.push_back(curve.phase[k] * 180 / static_cast<double>(kPi));
    }
    return {{"f_hz", curve.hz}, {"gain_db", db}, {"phase_deg", degrees}};
}

}  // namespace

void AddDesignOptions(CLI::App& command, DesignOptions& o) {
    AddStagesOptions(command, o.calc, o.stages);
    // The options that state a specification; a user-defined filter takes none of them but the
    // grid of its response.
    std::vector<CLI::Option*> specification;
    // Collected right after AddStagesOptions, so the list holds only the specification options,
    // apart from help, --range and --linear, which a user-defined filter also takes.
    for (CLI::Option* option : command.get_options())
        if (option != command.get_help_ptr() && option->get_name() != "--range" && option->get_name() != "--linear")
            specification.push_back(option);
    // Required unless a saved design is opened; checked when the command runs.
    command.get_option("--approx")->required(false);
    command.add_option("--circuits", o.circuits,
                       "one catalog number per stage in cascade order (see catalog), or auto: the circuit of "
                       "smallest gain spread (default auto)")
        ->type_name("auto|N1,N2,...");
    command.add_option("--c2-variable", o.c2Variable, "stages designed with \" C2 variable\"")->type_name("S1,S2,...");
    command.add_option("--equal", o.equal, "stages designed with \" C1=C2 : R1=R2\"")->type_name("S1,S2,...");
    command.add_option("--gbw", o.gbw, "op-amp GBW in Hz, one or one per stage (default: each circuit's MinGBW, "
                                       "at least 1 MHz)")
        ->type_name("HZ|HZ1,HZ2,...");
    command.add_option("--compensate", o.compensate, "every stage that offers it (default none)")
        ->check(CLI::IsMember({"none", "predistort", "active"}))
        ->type_name("none|predistort|active");
    command.add_option("--resistors", o.resistors, "exact values or standard values of the 1, 5 or 10 % series")
        ->check(CLI::IsMember({"exact", "1", "5", "10"}))
        ->type_name("exact|1|5|10");
    command.add_option("--strategy", o.strategy, "standard resistors: 1 each nearest, 2 the best combination")
        ->check(CLI::IsMember({1, 2}))
        ->type_name("1|2");
    command.add_flag("--all-caps-standard", o.allCapsStandard, "every capacitor an E12 value, resistors re-solved");
    command.add_option("--inventory", o.inventory, "inventory file: marks the values in stock")->type_name("FILE");
    command.add_option("--adjust-c", o.adjustC, "set a capacitor by hand, within 12 % (repeatable)")
        ->type_name("S:CN=VALUE");
    command.add_option("--user-r", o.userR, "fix a resistor by hand (repeatable)")->type_name("S:RN=VALUE");
    command.add_option("--r-tol", o.rTol, "resistor tolerance, percent (picks the standard series)")
        ->type_name("PCT");
    CharacteristicsOptions& k = o.characteristics;
    command.add_option("--c-tol", k.cTol, "capacitor tolerance, percent")->type_name("PCT");
    command.add_option("--gbw-tol", k.gbwTol, "op-amp GBW tolerance, percent")->type_name("PCT");
    command.add_option("--r-tc", k.rTc, "resistor temperature coefficient, ppm/deg C")->type_name("PPM");
    command.add_option("--c-tc", k.cTc, "capacitor temperature coefficient, ppm/deg C")->type_name("PPM");
    command.add_option("--gbw-tc", k.gbwTc, "op-amp GBW temperature coefficient, ppm/deg C")->type_name("PPM");
    command.add_option("--temp-range", k.tempRange, "temperature range, deg C")->type_name("DEG");
    command.add_option("--at-hz", k.atHz, "frequency of the spread and temperature details (default: where the "
                                           "passband is lowest)")
        ->type_name("F");
    auto* netlist = command.add_option("--netlist", o.netlist, "write the whole filter's netlist to FILE")
                        ->type_name("FILE");
    command.add_option("--dialect", o.dialect, "pspice|ngspice (default pspice)")
        ->check(CLI::IsMember({"pspice", "ngspice"}))
        ->needs(netlist);
    command.add_option("--opamp", o.opamp, "netlist op amps: ideal or the single pole of each GBW (default ideal)")
        ->check(CLI::IsMember({"ideal", "gbw"}))
        ->needs(netlist);
    command.add_option("--ascii", o.ascii, "write the ASCII data file: specification, transfer functions, poles "
                                           "and zeros, ideal response")
        ->type_name("FILE.dat");
    CLI::Option* user = command.add_option("--user", o.user, "a stage of a user-defined filter instead of a "
                                                             "specification (repeatable, in cascade order)")
                            ->type_name("TYPE:key=value,...");
    // --user excludes each collected specification option, so a user-defined filter can't be mixed
    // with a specification.
    for (CLI::Option* option : specification) user->excludes(option);
    command.add_option("--save", o.save, "write the design file the desktop program opens")->type_name("FILE.tv3");
    command.add_option("--impedance", o.impedance,
                       "fit every stage's resistors into LO,HI ohm by its capacitor choice (alone: 1k,100k)")
        ->expected(0, 1)
        ->type_name("[LO,HI]");
    command.add_flag("--simulate", o.simulate,
                     "simulate the filter with ngspice (single-pole op amps) beside the GBW curve");
    // A saved design is analysed as it stands: it takes none of the options that build a design.
    CLI::Option* open =
        command.add_option("--open", o.open, "a saved design, analysed as it stands")->type_name("FILE.tv3");
    // This loop must stay after every other option is added. It makes --open exclude every option
    // registered so far except the output options, so an option added later would not be excluded.
    for (CLI::Option* option : command.get_options()) {
        const std::string name = option->get_name();
        if (option != open && option != command.get_help_ptr() &&
            !(name == "--save" || name == "--ascii" || name == "--netlist" || name == "--dialect" || name == "--opamp" ||
              name == "--simulate"))
            open->excludes(option);
    }
}

namespace {

// The stages of a specification: the calculation, pairing and cascading.
StagesRun SpecifiedStages(const DesignOptions& o, const CalcEnvironment& env, Design& design) {
    // Checked here because AddDesignOptions makes --approx optional for the benefit of --open.
    if (o.stages.approx.empty()) throw std::invalid_argument("--approx is required");
    return RunStages(o.calc, o.stages, env, design);
}

// The stages of a user-defined filter, entered one by one as the entry window takes them and
// finished with its Next; a stage the entry refuses ends the run with its message.
StagesRun UserDefinedStages(const DesignOptions& o, Design& design) {
    // The steps run in entry order: start, add each stage, finish, then build the grid and move
    // on. A refused stage returns at once, reported as one past the current StageCount.
    StartDesign(design, FilterKind::UserDefined);
    StartUserEntry(design.State, design.Stages, design.UserEntries);
    StagesRun run;
    for (const std::string& text : o.user) {
        const UserStageInput input = UserStageInputOf(text, design.State.HzUnits);
        if (const auto warning = AddUserStage(design.State, design.Stages, design.UserEntries, input)) {
            run.status = 2;
            run.doc = {{"error", *warning}, {"stage", design.State.StageCount + 1}};
            return run;
        }
    }
    FinishUserEntry(design.State, design.Stages);
    // A user-defined filter's ideal responses come from its entered stages, so they are passed
    // here instead of an empty table.
    if (o.calc.range) ApplyRange(*o.calc.range, o.calc.linear, design.State, design.Stages);
    ApproximationNext(design, 0);
    return run;
}

// The name of the design's approximation in the document.
std::string ApproxNameOf(const Design& design) {
    return design.State.FilterKind == FilterKind::UserDefined ? "user" : ApproxOptionName(design.State.ChosenApprox);
}

// The design of a specification or of user-defined stages, its circuits and the calculation
// window's choices.
StagesRun CalculatedDesign(const DesignOptions& o, const CalcEnvironment& env, Design& design) {
    StagesRun run = o.user.empty() ? SpecifiedStages(o, env, design) : UserDefinedStages(o, design);
    if (run.status != 0) return run;
    // Read only after the stages exist, since the checks need the stage count and stage types.
    const DesignChoices c = ReadChoices(o, design);

    const int n = design.State.StageCount;
    for (int s = 1; s <= n; ++s) {
        // The circuit list is zero-based, while stage numbers and GBWSetByUser are one-based.
        SelectCircuit(design, s, c.circuits[static_cast<size_t>(s - 1)]->circuitIndex);
        if (!c.gbwHz.empty()) {
            design.Circuit(s).OpAmpGBW = c.gbwHz[static_cast<size_t>(s - 1)];
            design.Circuits.GBWSetByUser[static_cast<size_t>(s)] = 1;
        }
    }
    RecalculateAll(design, false);
    // Stage options need the selected circuits, so they come after the first recalculation.
    ApplyStageOptions(c, design);
    if (c.compensation) {
        for (int s = 1; s <= n; ++s) ChooseCompensation(design, s, *c.compensation);
        RecalculateAll(design, true);
    }
    // The fit steps the capacitors as the arrow buttons do; the recalculation below brings the
    // standard values back in, as after the buttons.
    if (c.resistorRange) FitResistorRanges(design, *c.resistorRange);
    design.Options.Strategy = c.strategy;
    design.Options.AllCapsStandard = o.allCapsStandard;
    design.Circuits.AllResistorsStandard = c.standardResistors;
    RecalculateAll(design, true);

    std::vector<std::string> warnings;
    for (const HandValue& hand : c.capacitors) {
        const AdjustmentOutcome outcome = AdjustCapacitor(design, hand.stage, hand.component, hand.value);
        // A capacitor adjustment that isn't applied ends the run with status 2. Messages from
        // applied ones are kept as warnings.
        if (!outcome.applied) return Refused(hand, outcome.messages);
        warnings.insert(warnings.end(), outcome.messages.begin(), outcome.messages.end());
    }
    for (const HandValue& hand : c.resistors) {
        // The dialog's entry reads plain numbers; the suffixes were read here already.
        char typed[40];
        // Ten significant digits: 4700 is typed as "4700" and 0.0015 as "0.0015".
        std::snprintf(typed, sizeof typed, "%.10Lg", hand.value);
        const AdjustmentOutcome outcome = AdjustResistor(design, hand.stage, hand.component, typed);
        // A resistor adjustment that isn't applied but gives no message doesn't end the run.
        if (!outcome.applied && !outcome.messages.empty()) return Refused(hand, outcome.messages);
        warnings.insert(warnings.end(), outcome.messages.begin(), outcome.messages.end());
    }
    ReportGains(design);
    ComponentsCalculated(design);

    // These messages are added after the adjustment warnings and end the warning list of the
    // document.
    const std::vector<std::string> leaving = LeavingMessages(design);
    warnings.insert(warnings.end(), leaving.begin(), leaving.end());
    run.doc = DesignDocument(design, ApproxNameOf(design), warnings, c.inventory ? &*c.inventory : nullptr);
    return run;
}

// A saved design, analysed as it stands.
StagesRun OpenedDesign(const std::string& file, Design& design) {
    // Only leaving messages become warnings. No choices are read, since --open excludes the
    // options that build a design.
    OpenSavedDesign(file, design);
    StagesRun run;
    run.doc = DesignDocument(design, ApproxNameOf(design), LeavingMessages(design), nullptr);
    return run;
}

}  // namespace

StagesRun RunDesign(const DesignOptions& o, const CalcEnvironment& env, Design& design) {
    // A status other than 0 means a refused stage or adjustment, and its error document is
    // returned without response or files.
    StagesRun run = o.open ? OpenedDesign(*o.open, design) : CalculatedDesign(o, env, design);
    if (run.status != 0) return run;
    run.doc["response"] = FinalResponseDocument(design);
    AddAnalysis(o.characteristics, design, run.doc);
    // Before any file is written: a simulation that fails leaves nothing behind.
    if (o.simulate) run.doc["response"]["simulated"] = SimulatedDocument(design);
    if (o.netlist) AddDesignNetlist(o, design, run.doc);
    if (o.ascii) {
        AsciiExportOptions ascii;
        ascii.transferFunctions = true;
        ascii.hz = design.State.HzUnits;
        // A failed export throws with its message and reason, after the netlist has already been
        // written if one was asked for.
        if (const auto failure = WriteAsciiExport(*o.ascii, design, ascii, CurrentDateTimeText()))
            throw std::runtime_error(failure->message + ": " + failure->reason);
    }
    if (o.save)
        if (const auto failure = WriteDesign(*o.save, design)) throw std::runtime_error(*failure);
    return run;
}

}  // namespace tavrel::cli

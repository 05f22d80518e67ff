/*
 * Builds the plain-text report of a design as a list of lines and writes it as one file.
 * AsciiExportLines always starts with the given date text and the chosen approximation's title in
 * capitals. It then appends the sections the options ask for, in a fixed order: input parameters,
 * the biquad transfer-function table, the pole and zero list, and the frequency-response table.
 * Each section helper appends to the shared line vector. Where a section honours the Hz option, it
 * divides angular frequencies by 2π.
 */
#include "io/ascii_export.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "core/math_helpers.h"
#include "core/number_format.h"
#include "stages/ideal_response.h"
#include "stages/pairing_text.h"
#include "stages/transfer_function.h"

namespace tavrel {

namespace {

// Converts an int index to the size_t the containers take.
constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Scientific notation with 7 decimals: a blank or a minus sign, the mantissa, "E" and the exponent.
std::string Sci7(long double x) { return Sci(x, 9, 7); }

// Changes only ASCII a–z, so bytes of multi-byte characters pass through unchanged.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Never shortens: a text longer than the width is kept whole and pushes the later columns to the
// right.
std::string PaddedRight(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Lowpass and highpass report edge frequencies; the other kinds report bandwidths and a centre
// frequency. The stopband lines are left out with a forced order, because those values were not
// read from the entries. Two blank lines close the section.
void InputParameters(const DesignState& s, bool hz, std::vector<std::string>& lines) {
    const bool edges = s.FilterKind == FilterKind::Lowpass || s.FilterKind == FilterKind::Highpass;
    lines.push_back("Maximum passband attenuation: " + Fixed(s.Apb, 5, 3) + " dB");
    lines.push_back(edges ? "Passband edge frequency: " + FormatFrequency(s.Wpb, hz)
                          : "Passband bandwidth: " + FormatFrequency(s.Bpb, hz));
    if (!s.ForceOrder) {
        lines.push_back("Minimum stopband attenuation: " + Fixed(s.Asb, 5, 3) + " dB");
        lines.push_back(edges ? "Stopband edge frequency: " + FormatFrequency(s.Wsb, hz)
                              : "Stopband bandwidth: " + FormatFrequency(s.Bsb, hz));
    }
    if (!edges) lines.push_back("Center frequency: " + FormatFrequency(s.W0, hz));
    lines.push_back("");
    lines.push_back("");
}

void TransferFunctions(const Design& design, bool hz, std::vector<std::string>& lines) {
    const int n = design.State.StageCount;
    lines.push_back("BIQUADRATIC TRANSFER FUNCTION(S)");
    lines.push_back("");
    lines.push_back("      T(s) = To * (As^2 + Bs + C)/(Ds^2 + Es + F)");
    lines.push_back("");
    // Each further stage number follows 14 spaces after the previous one, so single-digit numbers
    // step 15 columns, which is the cell width.
    std::string header = "Stage ->    1";
    for (int s = 2; s <= n; ++s) header += std::string(14, ' ') + std::to_string(s);
    lines.push_back(header);
    static constexpr const char* kRows[10] = {"To", "A", "B", "C", "D", "E", "F", "wp", "Qp", "wz"};
    // Only pole and zero frequencies are scaled for Hz; Qp and the coefficients are printed as
    // they are.
    const long double scale = hz ? 1 / (2 * kPi) : 1;
    for (int row = 0; row < 10; ++row) {
        std::string line = PaddedRight(kRows[row], 6);
        for (int s = 1; s <= n; ++s) {
            const StageRecord& stage = design.Stage(s);
            const Biquad biquad = BiquadOf(stage, hz);
            std::string cell;
            if (row == 0) {
                // Row To holds the actual gain of the stage's circuit, not a biquad coefficient.
                cell = Sci7(design.Circuit(s).ActualGain);
            } else if (row <= 6) {
                const Coefficient& c = biquad.abcdef[At(row - 1)];
                // A coefficient marked literal prints as 0 when its value is zero and as 1.0
                // otherwise, instead of in scientific form.
                cell = c.literal ? (c.value == 0 ? " 0" : " 1.0") : Sci7(c.value);
            } else if (row == 7) {
                // First-order stages have no pole frequency or Q, so those cells show dashes; the
                // zero-frequency row is filled only for notch stages.
                cell = IsFirstOrderStage(stage.StageType) ? " ----" : Sci7(stage.Wp * scale);
            } else if (row == 8) {
                cell = IsFirstOrderStage(stage.StageType) ? " ----" : Sci7(stage.Qp);
            } else {
                cell = IsNotchStage(stage.StageType) ? Sci7(stage.Wz * scale) : " ----";
            }
            line += PaddedRight(cell, 15);
        }
        lines.push_back(line);
    }
    lines.push_back("");
}

void PoleZeroData(const Design& design, bool hz, std::vector<std::string>& lines) {
    const StageTables& t = design.Stages;
    const long double scale = hz ? 1 / (2 * kPi) : 1;
    const std::string unit = hz ? " Hz" : " rad/s";
    lines.push_back("POLES:");
    // Entries run from 1 to PoleEntryCount. A pair prints as -σ ± jω followed by its pole
    // frequency and Q; a single pole prints as -σ + jω.
    for (int e = 1; e <= t.PoleEntryCount; ++e) {
        const PairPoleEntry& p = t.PairPoleList[At(e)];
        if (p.IsPair)
            lines.push_back(" PAIR   -" + Sci7(p.Sigma * scale) + "   \xC2\xB1 j   " + Sci7(p.Omega * scale) +
                            (hz ? "   fp: " : "   wp: ") + Sci7(p.Wp * scale) + unit + "   Q: " + Fixed(p.Q, 8, 7));
        else
            lines.push_back(" SNGL   -" + Sci7(p.Sigma * scale) + "   + j   " + Sci7(p.Omega * scale));
    }
    // The zero section, heading included, appears only when there is at least one zero.
    if (t.ZeroEntryCount > 0) {
        lines.push_back("");
        lines.push_back("ZEROS:");
        for (int e = 1; e <= t.ZeroEntryCount; ++e) {
            const PairZeroEntry& z = t.PairZeroList[At(e)];
            lines.push_back(std::string(z.IsPair ? " PAIR" : " SNGL") + (hz ? "   fz: " : "   wz: ") +
                            Sci7(z.Wz * scale));
        }
    }
    lines.push_back("");
}

void FrequencyData(const Design& design, std::vector<std::string>& lines) {
    const DesignState& s = design.State;
    lines.push_back("        FREQUENCY                MAGNITUDE            PHASE        DELAY");
    lines.push_back("    Hz          rad/s         V/V          dB        degrees        sec");
    // Writes one line per grid point with both the Hz and the rad/s columns whatever the Hz option
    // is; the phase column shows the negated phase.
    for (const GridPoint& point : s.FreqGrid) {
        const FrequencyPoint r = IdealFilterResponseAt(s, design.Stages, s.ChosenApprox, point.W);
        lines.push_back(Sci7(point.F) + "   " + Sci7(point.W) + "   " + Sci7(r.gainVv) + "   " + Sci7(r.gainDb) +
                        "   " + Sci7(-r.phaseDeg) + "   " + Sci7(r.delaySec));
    }
}

}  // namespace

// Relies on the order of the Step values: a user-defined design offers the table once its
// approximation is chosen, other kinds only after cascading.
bool OffersTransferFunctions(const DesignState& state) {
    return state.DesignStep >=
           (state.FilterKind == FilterKind::UserDefined ? Step::ApproximationChosen : Step::CascadingDone);
}

std::vector<std::string> AsciiExportLines(const Design& design, const AsciiExportOptions& options,
                                          const std::string& dateTime) {
    // The title names the chosen approximation (the state is large: a copy on the heap).
    const auto chosen = std::make_unique<DesignState>(design.State);
    // Only the copy's ApproxIndex changes, so the design passed in is left untouched.
    chosen->ApproxIndex = design.State.ChosenApprox;
    std::vector<std::string> lines{dateTime, "", Upper(DesignTitle(*chosen)), ""};
    const bool userDefined = design.State.FilterKind == FilterKind::UserDefined;
    // Input parameters are skipped for user-defined designs even when asked for, and the
    // transfer-function table also needs the step OffersTransferFunctions checks.
    if (options.inputParameters && !userDefined) InputParameters(design.State, options.hz, lines);
    if (options.transferFunctions && OffersTransferFunctions(design.State))
        TransferFunctions(design, options.hz, lines);
    if (options.poleZeroData) PoleZeroData(design, options.hz, lines);
    if (options.frequencyData) FrequencyData(design, lines);
    return lines;
}

std::optional<FileWriteError> WriteAsciiExport(const std::filesystem::path& file, const Design& design,
                                               const AsciiExportOptions& options, const std::string& dateTime) {
    // The whole report is built in memory first and handed over in one write; a failure comes back
    // as the returned error.
    return WriteLinesAtomically(file, AsciiExportLines(design, options, dateTime));
}

}  // namespace tavrel

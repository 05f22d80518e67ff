#pragma once
// A whole filter from a specification down to component values, with the circuit of every
// stage named by its catalog number, every op amp of one GBW and one compensation choice for
// every stage that allows it (as the batch tool's design command does).
#include <memory>
#include <string>
#include <vector>

#include "analysis/workflow.h"
#include "circuits/calculation/compensation_choice.h"
#include "circuits/calculation/recalculate.h"
#include "circuits/catalog/circuit_definition.h"
#include "circuits/selection/select_circuit.h"
#include "core/bessel_prototype.h"
#include "core/calculate.h"

namespace tavrel::testing_support {

// The specifications, frequencies in kHz.
struct FilterSpec {
    FilterKind kind;
    int approx;
    const char* order;
    const char* f1;
    const char* f2;
    const char* f0 = "";
    const char* asb = "30";
};
// 1 FLP + 5 SLP; SHP SHP FHP SHP SHP SHP; 5 SBP; 5 SLPN; 5 SHPN; SLPN SN SHPN SLPN SHPN.
inline const FilterSpec kLowpass11{FilterKind::Lowpass, Bessel, "11", "1", "3"};
inline const FilterSpec kHighpass11{FilterKind::Highpass, Bessel, "11", "3", "1"};
inline const FilterSpec kBandpass10{FilterKind::Bandpass, Butterworth, "10", "1", "3", "2"};
inline const FilterSpec kLowpassNotch10{FilterKind::Lowpass, InverseChebyshev, "10", "1", "1.5", "", "40"};
inline const FilterSpec kHighpassNotch10{FilterKind::Highpass, InverseChebyshev, "10", "1.5", "1", "", "40"};
inline const FilterSpec kBandstop10{FilterKind::Bandstop, Butterworth, "10", "1", "0.5", "2"};

inline std::unique_ptr<Design> ListedCircuitsDesign(const FilterSpec& spec, const std::vector<int>& circuits,
                                                    long double gbwHz, Compensation compensation) {
    auto design = std::make_unique<Design>();
    design->State.FilterKind = spec.kind;
    SpecEntries e = DefaultEntries(spec.kind, false);
    e.ForceOrder = true;
    e.ForcedOrder = spec.order;
    e.F1 = spec.f1;
    e.F2 = spec.f2;
    if (*spec.f0) e.F0 = spec.f0;
    e.Asb = spec.asb;
    e.UnitIndex = {1, 1, 1};
    design->State.HzUnits = true;
    Calculate(design->State, e, {std::string(TAVREL_BIN_DIR) + "/" + kBesselTableName});
    SpecificationNext(*design);
    ChooseApproximation(*design, spec.approx);
    ApproximationNext(*design, spec.approx);
    const int n = design->State.StageCount;
    if (n != static_cast<int>(circuits.size())) return nullptr;
    for (int s = 1; s <= n; ++s) {
        const CircuitDefinition* circuit = FindCircuit(circuits[static_cast<size_t>(s - 1)]);
        if (circuit == nullptr || circuit->stageType != design->Stage(s).StageType) return nullptr;
        SelectCircuit(*design, s, circuit->circuitIndex);
        design->Circuit(s).OpAmpGBW = gbwHz;
        design->Circuits.GBWSetByUser[static_cast<size_t>(s)] = 1;
    }
    RecalculateAll(*design, false);
    if (compensation != Compensation::Neither) {
        for (int s = 1; s <= n; ++s)
            if (Allows(*design, s, compensation)) ChooseCompensation(*design, s, compensation);
        RecalculateAll(*design, true);
    }
    return design;
}

}  // namespace tavrel::testing_support

/*
 * Moves a design through the wizard's pages: starting or clearing a design, Next and Back on the
 * first pages, and the bookkeeping after components are calculated or a file is opened or saved.
 * DesignStep records how far the design has got, and the page-step table maps it to reachable
 * pages. Recalculated is set by choosing an approximation and cleared by Back and by saving; it
 * decides whether Next rebuilds pairing and cascade or keeps the later work.
 */
#include "analysis/workflow.h"

#include <algorithm>

#include "circuits/calculation/recalculate.h"
#include "circuits/calculation/stage_gains.h"
#include "circuits/records/circuit_record_init.h"
#include "stages/ideal_response.h"
#include "stages/cascading.h"
#include "stages/pairing.h"
#include "stages/stage_scaling.h"

namespace tavrel {

namespace {

// The step rules of Next in the approximation window, before any stage work.
ApproximationNextPlan PlanApproximationNext(DesignState& state, int checkedApprox) {
    // The checked approximation is stored in every case. Rebuild holds when something was
    // recalculated or the design is not yet past choosing an approximation.
    state.ApproxIndex = static_cast<std::uint8_t>(checkedApprox);
    ApproximationNextPlan plan;
    plan.rebuild = state.Recalculated || state.DesignStep <= Step::ApproximationChosen;
    if (state.FilterKind == FilterKind::UserDefined) {
        plan.show = WizardPage::CircuitSelection;
        // With no pairing or cascading to do, Next goes straight to circuit selection. The step is
        // reset unless the design was already past its specification without a recalculation.
        if (!(state.DesignStep > Step::SpecificationDone && !state.Recalculated)) {
            state.DesignStep = Step::ApproximationChosen;
            plan.enableTransferFunction = true;
        }
        return plan;
    }
    // With manual pairing the pairing page is shown, and the step falls back only on a
    // recalculation.
    if (!state.AutoPairing) {
        plan.show = WizardPage::Pairing;
        if (state.Recalculated) state.DesignStep = Step::ApproximationChosen;
        return plan;
    }
    plan.pairAutomatically = plan.rebuild;
    if (!state.AutoCascading) {
        plan.show = WizardPage::Cascading;
        if (plan.rebuild) state.DesignStep = Step::PairingDone;
        return plan;
    }
    plan.cascadeAutomatically = plan.rebuild;
    plan.show = WizardPage::CircuitSelection;
    // Example: with both automatic, a design at CircuitsSelected with Recalculated false has
    // rebuild false, so nothing is paired or cascaded again and its step is kept.
    if (!(state.DesignStep > Step::ApproximationChosen && !state.Recalculated)) {
        state.DesignStep = Step::CascadingDone;
        plan.enableTransferFunction = true;
    }
    return plan;
}

// The DesignStep at which each page is shown, in page order (Next in the approximation
// window sets 3 for the pairing page, 4 for cascading, 5 for circuit selection; the later
// steps follow the same pattern).
constexpr std::uint8_t kPageSteps[kWizardPageCount] = {Step::NoDesign,         Step::SpecificationDone,
                                                       Step::ApproximationChosen, Step::PairingDone,
                                                       Step::CascadingDone,    Step::CircuitsSelected,
                                                       Step::ComponentsCalculated};

}  // namespace

bool PageReached(const DesignState& state, WizardPage page) {
    return state.DesignStep >= kPageSteps[static_cast<int>(page)];
}

bool PageSkipped(const DesignState& state, WizardPage page) {
    if (state.FilterKind == FilterKind::UserDefined)
        return page == WizardPage::Specification || page == WizardPage::Pairing || page == WizardPage::Cascading;
    return (page == WizardPage::Pairing && state.AutoPairing) || (page == WizardPage::Cascading && state.AutoCascading);
}

std::optional<std::string> DiscardQuestion(const Design& design) {
    const DesignState& state = design.State;
    if (!state.DesignModified || state.DesignStep == Step::NoDesign) return std::nullopt;
    if (!state.DesignFileName.empty()) return std::string("Do you wish to save the changes?");
    return std::string("Do you wish to save this design?");
}

void NewDesign(Design& design) {
    DesignState& state = design.State;
    state.DesignFileName.clear();
    state.DesignStep = Step::NoDesign;
    ClearAllApproximations(state);
    state.ComputationFailed.fill(false);
    state.ResultsValid = false;
    state.GainAccepted = false;
    state.Recalculated = false;
    state.DesignModified = false;
    state.ForceOrder = false;
    state.OverallGain = 1;
    state.StageCount = 0;
    // The cascade criteria survive a new design: they are saved before the stage tables are
    // cleared and put back after.
    const CascadeCriteria criteria = design.Stages.Criteria;
    design.Stages = StageTables{};
    design.Stages.Criteria = criteria;
    ResetCircuitTable(design.Circuits);
}

SpecEntries StartDesign(Design& design, FilterKind kind) {
    NewDesign(design);
    // NewDesign leaves FilterKind alone, so it is set here, after the reset.
    design.State.FilterKind = kind;
    design.State.HighestApprox = kind == FilterKind::UserDefined ? 0 : 4;
    return DefaultEntries(kind, design.State.DbDisplay);
}

void SpecificationNext(Design& design) {
    DesignState& state = design.State;
    PrepareStageGrid(state, design.Stages);
    // Only after a recalculation do the step fall back to the specification and the approximation
    // index return to 0.
    if (state.Recalculated) {
        state.DesignStep = Step::SpecificationDone;
        state.ApproxIndex = 0;
    }
}

void ChooseApproximation(Design& design, int approx) {
    DesignState& state = design.State;
    state.ApproxIndex = static_cast<std::uint8_t>(approx);
    state.ChosenApprox = static_cast<std::uint8_t>(approx);
    state.DesignModified = true;
    // Recalculated makes the following Next rebuild the pairing and the cascade.
    state.Recalculated = true;
    state.DesignStep = Step::ApproximationChosen;
}

// Back clears Recalculated, so a Next with no new choice keeps later work unless the step is still
// at ApproximationChosen or earlier.
void ApproximationBack(Design& design) { design.State.Recalculated = false; }

ApproximationNextPlan ApproximationNext(Design& design, int checkedApprox) {
    DesignState& state = design.State;
    // The plan is made first because it updates the state. Lists are rebuilt before pairing, and
    // cascading precedes scaling.
    const ApproximationNextPlan plan = PlanApproximationNext(state, checkedApprox);
    if (state.FilterKind == FilterKind::UserDefined) return plan;
    if (plan.rebuild) BuildPairingLists(state, design.Stages);
    if (plan.pairAutomatically) PairAutomatically(state, design.Stages);
    if (plan.cascadeAutomatically) {
        CascadeStages(state, design.Stages);
        ScaleCascade(state, design.Stages);
    }
    return plan;
}

void ComponentsCalculated(Design& design) {
    design.State.DesignStep = std::max(design.State.DesignStep, Step::ComponentsCalculated);
}

void DesignOpened(Design& design) {
    DesignState& state = design.State;
    // A design saved past its specification had calculated results with an accepted gain.
    if (state.DesignStep >= Step::SpecificationDone) state.ResultsValid = state.GainAccepted = true;
    // Derived data are rebuilt in order: ranges, then the ideal responses of each usable
    // approximation, then the recalculation and gain report for designs with calculated
    // components.
    if (state.DesignStep < Step::ApproximationChosen) return;
    if (state.FilterKind == FilterKind::UserDefined)
        PrepareUserRanges(state, design.Stages);
    else
        PrepareRanges(state);
    for (int approx = 0; approx < kApproxCount; ++approx)
        if (IsUsable(state, approx)) ComputeIdealResponses(state, design.Stages, approx);
    if (state.DesignStep < Step::ComponentsCalculated) return;
    RecalculateAll(design, true);
    ReportGains(design);
}

void DesignSaved(Design& design) {
    // Saving clears both flags, so the design counts as unchanged until the next edit.
    design.State.Recalculated = false;
    design.State.DesignModified = false;
}

}  // namespace tavrel

#pragma once
#include "circuits/records/design.h"

namespace tavrel {

// The range the resistors of a stage are wanted in; its geometric centre is where they are
// best when they cannot all be inside it.
struct ResistorRange {
    long double low = 1e3L;   // ohm
    long double high = 1e5L;  // ohm
};

// Picks for a stage the E12 place of C1 (and, where the circuit lets C2 vary, of C2) that puts
// every resistor the capacitors scale inside the range, or, where no place does, as near to
// the range's geometric centre as the circuit allows: the place whose resistor farthest from
// the centre (on a logarithmic scale) is nearest to it, the place needing fewest steps among
// equals. The gain pair keeps its values (its ratio sets the gain; " Rx/Ry" steps it).
//
// The choice is made by the arrow buttons' own steps (" C2 only" first, then " All
// Capacitors"), so it is saved with the stage's capacitor setting and " Reset" undoes it; the
// stage's pole frequency, pole Q and gain stay as they were. As after the arrow buttons, the
// caller recalculates (RecalculateAll with restore) to bring standard values back in.
void FitResistorRange(Design& design, int stage, const ResistorRange& range);

// The same for every stage of the design.
void FitResistorRanges(Design& design, const ResistorRange& range);

}  // namespace tavrel

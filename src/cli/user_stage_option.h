#pragma once
#include <string>

#include "stages/user_filter.h"

namespace tavrel::cli {

// One stage of a user-defined filter as `design --user` takes it, "TYPE:key=value,...":
//   flp, fhp            wc (or wc_hz)                 first order, pole at -wc
//   slp, shp, sbp       wp (or wp_hz), qp             second order
//   slpn, shpn, sn      wp (or wp_hz), qp, wz (or wz_hz)
// and on every type `to`, the stage gain To (default 1; for slpn the gain at zero frequency,
// as the entry window takes it). Frequencies are in rad/s, or in Hz with the _hz keys.
// The result is what the entry window holds when "Add" is pressed, its fields in the design's
// display unit (hzUnits). Bad usage (an unknown type or key, a missing or repeated key, a
// frequency that is not positive, a notch type that its wz and wp contradict) throws
// std::invalid_argument; the entry's own checks (Q, the order limit) are left to "Add".
UserStageInput UserStageInputOf(const std::string& text, bool hzUnits);

}  // namespace tavrel::cli

/*
 * Evaluates the designed filter's final gain, phase and delay curves over the grid of its final
 * frequency axis and packs them into a JSON document, one list per computed version. It adds a
 * single-pole op amp section when GbwResponse yields one. Values are converted to dB, degrees and
 * seconds as doubles.
 */
#include "cli/final_response_document.h"

#include <vector>

#include "analysis/final_response/final_grid.h"
#include "analysis/final_response/final_response.h"
#include "analysis/final_response/gbw_response.h"
#include "core/math_helpers.h"

namespace tavrel::cli {

nlohmann::json FinalResponseDocument(const Design& design) {
    const std::vector<GridPoint> grid = FinalGrid(FinalAxisOf(design.State));
    VersionChoice choice;
    // The user-assigned resistor values go into the version choice, so the curves use them where
    // the design has any.
    choice.userValues = AvailabilityOf(design).userResistors;
    const FinalStageFunctions f = FinalStageFunctionsOf(design, AllStages(design), choice);
    FinalResponseTable gain, phase, delay;
    GainCurves(f, grid, gain);
    PhaseCurves(f, grid, phase);
    DelayCurves(f, grid, delay);

    std::vector<double> hz;
    for (const GridPoint& p : grid) hz.push_back(static_cast<double>(static_cast<long double>(p.F)));
    nlohmann::json versions = nlohmann::json::array(), gainDb = nlohmann::json::array(),
                   phaseDeg = nlohmann::json::array(), delayS = nlohmann::json::array();
    for (size_t v = 0; v < kVersionCount; ++v) {
        // Versions not computed are skipped, and "versions" lists them 1-based. With versions 0
        // and 2 computed, it is [1,3], and gain_db[1] belongs to version 3.
        if (!f.computed[v]) continue;
        versions.push_back(v + 1);
        std::vector<double> g, p, t;
        for (size_t k = 0; k < grid.size(); ++k) {
            g.push_back(static_cast<double>(ToDb(gain[k].gain[v])));
            // Stored phase is in radians; multiplying by 180/pi gives degrees.
            p.push_back(static_cast<double>(phase[k].phase[v] * 180 / kPi));
            t.push_back(static_cast<double>(static_cast<long double>(delay[k].delay[v])));
        }
        gainDb.push_back(g);
        phaseDeg.push_back(p);
        delayS.push_back(t);
    }
    nlohmann::json doc = {{"f_hz", hz}, {"versions", versions}, {"gain_db", gainDb}, {"phase_deg", phaseDeg}, {"delay_s", delayS}};
    // The "gbw" key is present only when GbwResponse returns a value. Its delay list is copied
    // without conversion.
    if (const auto gbw = GbwResponse(design, AllStages(design), grid)) {
        std::vector<double> g, p;
        for (size_t k = 0; k < grid.size(); ++k) {
            g.push_back(static_cast<double>(ToDb(gbw->gain[k])));
            p.push_back(gbw->phase[k] * 180 / static_cast<double>(kPi));
        }
        doc["gbw"] = {{"gain_db", g}, {"phase_deg", p}, {"delay_s", gbw->delay}};
    }
    return doc;
}

}  // namespace tavrel::cli

// The ideal response of a user-defined filter: the product of the stages entered, checked
// against the textbook transfer functions evaluated with std::complex, and against the ideal
// response of a specified design whose stages were entered by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <memory>

#include "core/math_helpers.h"
#include "stages/ideal_response.h"
#include "stages/stage_record.h"
#include "stages/user_filter.h"
#include "support/case_name.h"
#include "stage_test_support.h"

namespace tavrel {
namespace {

using C = std::complex<long double>;

std::string Text(long double v) {
    char text[48];
    std::snprintf(text, sizeof text, "%.21Lg", v);
    return text;
}

struct UserDesign {
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    std::unique_ptr<StageTables> stages = std::make_unique<StageTables>();
    UserEntryTable entries{};
    explicit UserDesign(bool hz) {
        state->HzUnits = hz;
        StartUserEntry(*state, *stages, entries);
    }
    void Add(bool second, UserSection section, std::uint8_t mode, std::array<std::string, 5> fields) {
        ASSERT_EQ(AddUserStage(*state, *stages, entries, {second, section, mode, fields}), std::nullopt);
    }
};

// The textbook transfer functions of the entry window at s = jw (w in rad/s).
C Lowpass2(C s, long double q, long double wp, long double to) { return to * wp * wp / (s * s + wp / q * s + wp * wp); }
C Highpass2(C s, long double q, long double wp, long double to) { return to * s * s / (s * s + wp / q * s + wp * wp); }
C Bandpass2(C s, long double q, long double wp, long double to) { return to * (wp / q) * s / (s * s + wp / q * s + wp * wp); }
C Notch(C s, long double q, long double wp, long double wz, long double to) {
    return to * (s * s + wz * wz) / (s * s + wp / q * s + wp * wp);
}

// All eight stage types in one cascade, entered in Hz: the response is their product.
TEST(UserFilterResponse, IsTheProductOfTheEnteredStages) {
    UserDesign d(true);
    const long double f = 2 * kPi;  // rad/s per Hz
    d.Add(false, UserSection::Lowpass, 1, {"300", "", "", "", "2"});
    d.Add(false, UserSection::Highpass, 1, {"20", "", "", "", "1"});
    d.Add(true, UserSection::Lowpass, 0, {"0.9", "1000", "", "", "1.5"});
    d.Add(true, UserSection::Highpass, 0, {"0.7", "50", "", "", "1"});
    d.Add(true, UserSection::Bandpass, 0, {"4", "700", "", "", "-1"});
    d.Add(true, UserSection::Bandstop, 0, {"3", "400", "800", "", "1"});  // lowpass notch, To at DC
    d.Add(true, UserSection::Bandstop, 0, {"2", "900", "600", "", "1"});  // highpass notch
    d.Add(true, UserSection::Bandstop, 1, {"100", "300", "", "400", "1"});  // poles -100 +/- j400, zeros +/- j300
    FinishUserEntry(*d.state, *d.stages);

    auto H = [&](long double w) {
        const C s(0, w);
        const long double q8 = std::sqrt(100.0L * 100 + 400.0L * 400) / 200, wp8 = std::sqrt(100.0L * 100 + 400.0L * 400);
        return 2 * (300 * f) / (s + 300 * f) * (s / (s + 20 * f)) * Lowpass2(s, 0.9L, 1000 * f, 1.5L) *
               Highpass2(s, 0.7L, 50 * f, 1) * Bandpass2(s, 4, 700 * f, -1) *
               Notch(s, 3, 400 * f, 800 * f, 0.25L) * Notch(s, 2, 900 * f, 600 * f, 1) *
               Notch(s, q8, wp8 * f, 300 * f, 1);
    };
    for (long double hz : {3.0L, 45.0L, 333.0L, 650.0L, 1200.0L, 20000.0L}) {
        const long double w = hz * f;
        const FrequencyPoint p = IdealFilterResponseAt(*d.state, *d.stages, 0, w);
        const C h = H(w);
        EXPECT_NEAR(p.gainVv / std::abs(h), 1, 1e-10) << hz << " Hz";
        // The lag is the negative angle of H, up to whole turns.
        const long double turns = (p.phaseRad + std::arg(h)) / (2 * kPi);
        EXPECT_NEAR(turns, std::round(turns), 1e-10) << hz << " Hz";
        const long double dw = w * 1e-6L;
        const long double delay = -(std::arg(H(w + dw) / h) - std::arg(H(w - dw) / h)) / (2 * dw);
        EXPECT_NEAR(p.delaySec / delay, 1, 1e-6) << hz << " Hz";
    }
}

// A specified design's stages, entered as a user-defined filter, give its ideal response up
// to the gain the stage scaling gave them.
struct Specified {
    FilterKind kind;
    int approx;
    int order;
};
void PrintTo(const Specified& c, std::ostream* os) {
    const char* kinds[] = {"Lowpass", "Highpass", "Bandpass", "Bandstop"};
    const char* approxes[] = {"Butterworth", "Chebyshev", "InverseChebyshev", "Elliptic", "Bessel"};
    *os << kinds[static_cast<int>(c.kind)] << approxes[c.approx] << c.order;
}

class UserFilterOfSpecifiedStages : public ::testing::TestWithParam<Specified> {};

TEST_P(UserFilterOfSpecifiedStages, HasTheSpecifiedIdealResponse) {
    const Specified c = GetParam();
    auto specified = std::make_unique<DesignState>(test::ForcedOrderDesign(c.kind, c.order));
    ASSERT_TRUE(IsUsable(*specified, c.approx));
    specified->HzUnits = false;
    PrepareRanges(*specified);
    auto formed = std::make_unique<StageTables>();
    test::FormStages(*specified, *formed, c.approx);

    UserDesign d(false);
    for (int s = 1; s <= specified->StageCount; ++s) {
        const StageRecord& r = formed->Stage[static_cast<size_t>(s)];
        const std::string to = Text(r.To);
        switch (r.StageType) {
            case StageCode::FLP: d.Add(false, UserSection::Lowpass, 1, {Text(r.Wc), "", "", "", to}); break;
            case StageCode::FHP: d.Add(false, UserSection::Highpass, 1, {Text(r.Wc), "", "", "", to}); break;
            case StageCode::SLP: d.Add(true, UserSection::Lowpass, 0, {Text(r.Qp), Text(r.Wp), "", "", to}); break;
            case StageCode::SHP: d.Add(true, UserSection::Highpass, 0, {Text(r.Qp), Text(r.Wp), "", "", to}); break;
            case StageCode::SBP: d.Add(true, UserSection::Bandpass, 0, {Text(r.Qp), Text(r.Wp), "", "", to}); break;
            default: d.Add(true, UserSection::Bandstop, 0, {Text(r.Qp), Text(r.Wp), Text(r.Wz), "", to}); break;
        }
        ASSERT_EQ(d.stages->Stage[static_cast<size_t>(s)].StageType, r.StageType) << "stage " << s;
    }
    FinishUserEntry(*d.state, *d.stages);

    const long double w0 = specified->FreqGrid[0].W;
    const long double scale = IdealFilterResponseAt(*d.state, *d.stages, 0, w0).gainVv /
                              IdealFilterResponseAt(*specified, *formed, c.approx, w0).gainVv;
    for (int j = 0; j < kGridPoints; j += 7) {
        const long double w = specified->FreqGrid[j].W;
        const FrequencyPoint user = IdealFilterResponseAt(*d.state, *d.stages, 0, w);
        const FrequencyPoint spec = IdealFilterResponseAt(*specified, *formed, c.approx, w);
        if (spec.gainVv < 1e-9L) continue;  // at a notch the ratio is of two roundings
        EXPECT_NEAR(user.gainVv / spec.gainVv / scale, 1, 1e-9) << "point " << j;
        const long double turns = (user.phaseRad - spec.phaseRad) / (2 * kPi);
        EXPECT_NEAR(turns, std::round(turns), 1e-9) << "point " << j;
        EXPECT_NEAR(user.delaySec, spec.delaySec, 1e-9 * std::fabs(spec.delaySec) + 1e-15) << "point " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, UserFilterOfSpecifiedStages,
                         ::testing::Values(Specified{FilterKind::Lowpass, Butterworth, 5},
                                           Specified{FilterKind::Highpass, Chebyshev, 4},
                                           Specified{FilterKind::Bandpass, Chebyshev, 6},
                                           Specified{FilterKind::Bandstop, Elliptic, 2},
                                           Specified{FilterKind::Lowpass, Elliptic, 5}),
                         testing_support::PrintedName());

TEST(UserFilterResponse, NextMakesAUserDefinedDesignAtStepTwo) {
    UserDesign d(false);
    d.Add(true, UserSection::Lowpass, 0, {"0.7071", "500", "", "", "2"});
    d.Add(true, UserSection::Bandstop, 0, {"2", "3000", "4000", "", "1.5"});
    FinishUserEntry(*d.state, *d.stages);
    const DesignState& s = *d.state;
    EXPECT_EQ(s.FilterKind, FilterKind::UserDefined);
    EXPECT_EQ(s.DesignStep, Step::SpecificationDone);
    EXPECT_TRUE(s.DesignModified);
    EXPECT_EQ(s.StageCount, 2);
    EXPECT_NEAR(s.ReferenceLevel, 3 / std::sqrt(2.0L), 1e-10);
    EXPECT_NEAR(s.ReferenceLevelDb, 20 * std::log10(3 / std::sqrt(2.0L)), 1e-9);
    // A decade below the lowest stage frequency (rounded down) to a decade above the highest.
    EXPECT_NEAR(s.FreqLo, 50, 1e-9);
    EXPECT_NEAR(s.FreqHi, 40000, 1e-6);
    // The table holds the response on the grid: near DC the gains of the two stages, 2 x 1.5
    // (a lowpass notch is entered by its gain at DC).
    EXPECT_NEAR(s.IdealResponse[0][0].GainVv, 3, 1e-3);
    EXPECT_EQ(s.IdealResponse[0][0].Step, 0);
}

}  // namespace
}  // namespace tavrel

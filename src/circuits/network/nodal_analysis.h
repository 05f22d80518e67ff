#pragma once
#include <complex>
#include <vector>

#include "circuits/catalog/topology.h"
#include "circuits/network/component_values.h"

namespace tavrel {

using Complex = std::complex<long double>;

// An op amp of finite gain: Vout = A(s)·(V+ - V-) with 1/A(s) = 1/dcGain + s/unityGainW, a
// single pole at unityGainW/dcGain. A zero field stands for an infinite value, so the default
// is the ideal op amp (a nullor: no input current, equal input voltages).
// An output resistance, when given, sits between the gain stage and the output pin, as in the
// single-pole model the netlist writes.
struct OpAmpModel {
    long double dcGain = 0;
    long double unityGainW = 0;  // rad/s
    long double outputOhms = 0;
};

// H(s) = V(2)/V(1) of a topology with ideal op amps as two polynomials in s, lowest power first,
// with a common factor left in both. Each capacitor adds at most one power of s.
struct TransferPolynomials {
    std::vector<long double> numerator;
    std::vector<long double> denominator;
};
TransferPolynomials NodalTransfer(const Topology& topology, const ComponentValues& values);

// V(2)/V(1) at one complex frequency, solved directly.
Complex NodalResponse(const Topology& topology, const ComponentValues& values, Complex s,
                      const OpAmpModel& opAmps = {});

// The determinant of the nodal equations at s with the input grounded: its zeros are the
// natural frequencies of the circuit.
Complex NodalDeterminant(const Topology& topology, const ComponentValues& values, Complex s,
                         const OpAmpModel& opAmps = {});

// The nodal equations of a topology as they depend on s: A(s) = a0 + s·a1 and b(s) = b0 + s·b1
// (capacitors and single-pole op amps enter linearly). Set up once, a sweep then only adds and
// solves; double precision is ample for a response curve.
using ComplexD = std::complex<double>;
struct LinearNodalEquations {
    // A resistor or capacitor at the input node: the current it draws is (g + s·c)·(1 - V(other)).
    struct InputBranch {
        double g = 0, c = 0;
        int other = -1;  // the unknown of its other node; -1 for ground
    };
    int size = 0;
    int output = 0;  // the unknown of node 2
    std::vector<ComplexD> a0, a1, b0, b1;
    std::vector<InputBranch> input;
};
LinearNodalEquations LinearNodalEquationsOf(const Topology& topology, const ComponentValues& values,
                                            const OpAmpModel& opAmps = {});

// The circuit at s with an admittance `load` (and its derivative with respect to s) from the
// output to ground, as the next stage of a cascade loads it: V(2)/V(1), the current the input
// draws per volt (the admittance the previous stage sees), and the derivatives of both with
// respect to s (the group delay on the jw axis is -Re(slope/value)). A singular system gives
// zeros.
struct NodalSolution {
    ComplexD value, slope;
    ComplexD inputAdmittance, inputAdmittanceSlope;
};
NodalSolution SolveLinearNodal(const LinearNodalEquations& equations, ComplexD s, ComplexD load = 0,
                               ComplexD loadSlope = 0);

}  // namespace tavrel

#!/usr/bin/python3
"""Writes studio/engine/poly_coefficients.h: the constants of the core's own exp, log, sin and
cos, computed in 200-bit arithmetic (mpmath; the series tails fitted on Chebyshev nodes) and
rounded once to double, as hexadecimal literals so that every compiler reads the same bits.

Run: python3 scripts/poly-coefficients.py
"""
import math
import os

from mpmath import chebyfit, cos, exp, log, mp, mpf, pi, sin, sqrt

mp.prec = 200
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "studio", "engine", "poly_coefficients.h")


def hexf(x):
    return float(x).hex()


def truncated(x, bits):
    """x with its significand cut to `bits` bits: products with a 26-bit half of a split
    number are then exact."""
    m, e = math.frexp(float(x))
    return math.ldexp(math.floor(m * 2**bits) / 2**bits, e)


def split(name, value, bits, doc):
    hi = truncated(value, bits)
    return [f"/// {doc}", f"inline constexpr double {name}Hi = {hi.hex()};",
            f"inline constexpr double {name}Lo = {hexf(value - mpf(hi))};"]


def table(name, values, doc):
    body = ", ".join(hexf(v) for v in values)
    return [f"/// {doc}", f"inline constexpr double {name}[{len(values)}] = {{{body}}};"]


def tail(f, low, high, bound):
    """The fewest Chebyshev-fitted coefficients (lowest power first) that follow f on
    [low, high] within `bound`: nearly the best polynomial of its degree, and shorter than
    the Taylor series for the same accuracy."""
    for n in range(2, 24):
        c, err = chebyfit(f, [low, high], n, error=True)
        if err < bound:
            return list(reversed(c))
    raise ValueError("no fit")


def taylor(step, first, count):
    """`count` terms of a series whose term k + 1 is step(term k, k), in double arithmetic
    with every operation rounded as written."""
    terms, term = [], first
    for k in range(count):
        terms.append(term)
        term = step(term, k)
    return terms


def main():
    ln2, tau = log(2), 2 * pi
    lines = [
        "// The constants of poly_math.h, written by scripts/poly-coefficients.py: each computed in",
        "// 200-bit arithmetic and rounded once to the nearest double. Do not edit by hand.",
        "#pragma once",
        "",
        "namespace plinkwell::poly::coefficients {",
        "",
        # Each tail is multiplied by at least t^2 (r^3, r^4, s^3) before it is added, so the
        # bounds leave it below 2^-57 of the result.
        *table("expTail", tail(lambda t: (exp(t) - 1 - t) / t**2 if t else mpf(1) / 2, -ln2 / 2 - mpf("1e-3"),
                               ln2 / 2 + mpf("1e-3"), mpf(2) ** -57),
               "(e^t - 1 - t)/t^2 on |t| <= ln2/2: e^t = 1 + t + t^2 (c0 + c1 t + ...)."),
        *table("sinTurns", tail(lambda z: (sin(tau * sqrt(z)) - tau * sqrt(z)) / sqrt(z) ** 3 if z else -tau**3 / 6, 0,
                                mpf(1) / 64, mpf(2) ** -50),
               "(sin(2 pi r) - 2 pi r)/r^3 in z = r^2 <= 1/64: sin(2 pi r) = 2 pi r + r^3 (c0 + c1 z + ...)."),
        *table("cosTurns", tail(lambda z: (cos(tau * sqrt(z)) - 1 + tau**2 / 2 * z) / z**2 if z else tau**4 / 24, 0,
                                mpf(1) / 64, mpf(2) ** -48),
               "(cos(2 pi r) - 1 + 2 pi^2 r^2)/r^4 in z = r^2 <= 1/64: cos(2 pi r) = 1 - 2 pi^2 z + z^2 (c0 + ...)."),
        *table("atanhTail", tail(lambda z: (log((1 + sqrt(z)) / (1 - sqrt(z))) - 2 * sqrt(z)) / sqrt(z) ** 3 if z else mpf(2) / 3,
                                 0, ((sqrt(2) - 1) / (sqrt(2) + 1)) ** 2 * mpf("1.0001"), mpf(2) ** -56),
               "(ln((1+s)/(1-s)) - 2s)/s^3 in z = s^2, |s| <= 0.1716: ln((1+s)/(1-s)) = 2s + s^3 (c0 + c1 z + ...)."),
        # The sample loops' own series (signal_math.h): Taylor series summed in double, as
        # the synthesizer has always summed them, so that its samples keep their bits.
        *table("signalExp2", taylor(lambda term, k: term * 0.6931471805599453 / (k + 1), 1.0, 14),
               "2^f on |f| <= 1/2, in powers of f: the 14th term is below 2e-17."),
        *table("signalSinPi", taylor(lambda term, k: -term * 3.141592653589793**2 / ((2 * k + 2) * (2 * k + 3)),
                                     3.141592653589793, 12),
               "sin(pi y)/y in powers of z = y^2 <= 1/4: the next term is below 1e-18."),
        *table("signalAtanh", taylor(lambda term, k: 1.0 / (2 * k + 3), 1.0, 12),
               "atanh(s)/s = 1/1 + s^2/3 + s^4/5 + ... in powers of z = s^2: the twelfth term is below 1e-19 for |s| < 0.172."),
        *split("ln2", ln2, 26, "ln 2 as a 26-bit head and the rest: head times a 26-bit half is exact."),
        *split("ln2Wide", ln2, 32, "ln 2 as a 32-bit head (n times it is exact for |n| < 2^21) and the rest."),
        *split("tau", tau, 26, "2 pi as a 26-bit head and the rest."),
        *split("cosLead", -tau**2 / 2, 26, "-2 pi^2, the r^2 coefficient of cos(2 pi r), as a 26-bit head and the rest."),
        *split("log2e", 1 / ln2, 26, "1/ln 2 as a 26-bit head and the rest."),
        "/// ln 2 and 1/ln 2 rounded, for the small rests of the pairs and the reduction of e^x.",
        f"inline constexpr double ln2 = {hexf(ln2)};",
        f"inline constexpr double log2e = {hexf(1 / ln2)};",
        "",
        "}  // namespace plinkwell::poly::coefficients",
    ]
    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

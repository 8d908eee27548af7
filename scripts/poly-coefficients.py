#!/usr/bin/python3
"""Writes studio/engine/poly_coefficients.h: the constants of the core's own exp, log, sin and
cos, computed in 200-bit arithmetic (mpmath) and rounded once to double, as hexadecimal
literals so that every compiler reads the same bits.

Run: python3 scripts/poly-coefficients.py
"""
import math
import os

from mpmath import factorial, log, mp, mpf, pi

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


def main():
    ln2, tau = log(2), 2 * pi
    lines = [
        "// The constants of poly_math.h, written by scripts/poly-coefficients.py: each computed in",
        "// 200-bit arithmetic and rounded once to the nearest double. Do not edit by hand.",
        "#pragma once",
        "",
        "namespace plinkwell::poly::coefficients {",
        "",
        *table("expTail", [1 / factorial(k) for k in range(2, 15)],
               "1/k!, k = 2..14: e^t = 1 + t + t^2 (c0 + c1 t + ...), |t| <= ln2/2; the next term is below 2^-60."),
        *table("sinTurns", [(-1) ** (k + 1) * tau ** (2 * k + 3) / factorial(2 * k + 3) for k in range(9)],
               "(-1)^(k+1) (2 pi)^(2k+3)/(2k+3)!: sin(2 pi r) = 2 pi r + r^3 (c0 + c1 r^2 + ...), |r| <= 1/8."),
        *table("cosTurns", [(-1) ** (k + 1) * tau ** (2 * k + 2) / factorial(2 * k + 2) for k in range(1, 9)],
               "(-1)^(k+1) (2 pi)^(2k+2)/(2k+2)!, k >= 1: cos(2 pi r) = 1 - 2 pi^2 r^2 + r^4 (c0 + c1 r^2 + ...)."),
        *table("atanhTail", [mpf(2) / (2 * k + 3) for k in range(11)],
               "2/(2k+3): ln((1+s)/(1-s)) = 2s + s^3 (c0 + c1 s^2 + ...), |s| <= 0.1716."),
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

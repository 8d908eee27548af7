// The constants of poly_math.h, written by scripts/poly-coefficients.py: each computed in
// 200-bit arithmetic and rounded once to the nearest double. Do not edit by hand.
#pragma once

namespace plinkwell::poly::coefficients {

/// 1/k!, k = 2..14: e^t = 1 + t + t^2 (c0 + c1 t + ...), |t| <= ln2/2; the next term is below 2^-60.
inline constexpr double expTail[13] = {
    0x1.0000000000000p-1,  0x1.5555555555555p-3,  0x1.5555555555555p-5,  0x1.1111111111111p-7,  0x1.6c16c16c16c17p-10,
    0x1.a01a01a01a01ap-13, 0x1.a01a01a01a01ap-16, 0x1.71de3a556c734p-19, 0x1.27e4fb7789f5cp-22, 0x1.ae64567f544e4p-26,
    0x1.1eed8eff8d898p-29, 0x1.6124613a86d09p-33, 0x1.93974a8c07c9dp-37};
/// (-1)^(k+1) (2 pi)^(2k+3)/(2k+3)!: sin(2 pi r) = 2 pi r + r^3 (c0 + c1 r^2 + ...), |r| <= 1/8.
inline constexpr double sinTurns[9] = {-0x1.4abbce625be53p+5, 0x1.466bc6775aae2p+6,  -0x1.32d2cce62bd86p+6,
                                       0x1.50783487ee782p+5,  -0x1.e3074fde8871fp+3, 0x1.e8f434d018d63p+1,
                                       -0x1.6fadb9f155744p-1, 0x1.aaec32af93359p-4,  -0x1.8a404211f9547p-7};
/// (-1)^(k+1) (2 pi)^(2k+2)/(2k+2)!, k >= 1: cos(2 pi r) = 1 - 2 pi^2 r^2 + r^4 (c0 + c1 r^2 + ...).
inline constexpr double cosTurns[8] = {0x1.03c1f081b5ac4p+6,  -0x1.55d3c7e3cbffap+6, 0x1.e1f506891babbp+5,
                                       -0x1.a6d1f2a204a8cp+4, 0x1.f9d38a3763cc3p+2,  -0x1.b6e24f44b128fp+0,
                                       0x1.20c62c2f2d7f5p-2,  -0x1.2a0c591af8314p-5};
/// 2/(2k+3): ln((1+s)/(1-s)) = 2s + s^3 (c0 + c1 s^2 + ...), |s| <= 0.1716.
inline constexpr double atanhTail[11] = {0x1.5555555555555p-1, 0x1.999999999999ap-2, 0x1.2492492492492p-2,
                                         0x1.c71c71c71c71cp-3, 0x1.745d1745d1746p-3, 0x1.3b13b13b13b14p-3,
                                         0x1.1111111111111p-3, 0x1.e1e1e1e1e1e1ep-4, 0x1.af286bca1af28p-4,
                                         0x1.8618618618618p-4, 0x1.642c8590b2164p-4};
/// ln 2 as a 26-bit head and the rest: head times a 26-bit half is exact.
inline constexpr double ln2Hi = 0x1.62e42f8000000p-1;
inline constexpr double ln2Lo = 0x1.be8e7bcd5e4f2p-27;
/// ln 2 as a 32-bit head (n times it is exact for |n| < 2^21) and the rest.
inline constexpr double ln2WideHi = 0x1.62e42fee00000p-1;
inline constexpr double ln2WideLo = 0x1.a39ef35793c76p-33;
/// 2 pi as a 26-bit head and the rest.
inline constexpr double tauHi = 0x1.921fb50000000p+2;
inline constexpr double tauLo = 0x1.110b4611a6263p-24;
/// -2 pi^2, the r^2 coefficient of cos(2 pi r), as a 26-bit head and the rest.
inline constexpr double cosLeadHi = -0x1.3bd3cd0000000p+4;
inline constexpr double cosLeadLo = 0x1.906e88696d48fp-22;
/// 1/ln 2 as a 26-bit head and the rest.
inline constexpr double log2eHi = 0x1.7154760000000p+0;
inline constexpr double log2eLo = 0x1.4ae0bf85ddf44p-26;
/// ln 2 and 1/ln 2 rounded, for the small rests of the pairs and the reduction of e^x.
inline constexpr double ln2 = 0x1.62e42fefa39efp-1;
inline constexpr double log2e = 0x1.71547652b82fep+0;

}  // namespace plinkwell::poly::coefficients

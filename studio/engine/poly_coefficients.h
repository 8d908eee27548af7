// The constants of poly_math.h, written by scripts/poly-coefficients.py: each computed in
// 200-bit arithmetic and rounded once to the nearest double. Do not edit by hand.
#pragma once

namespace plinkwell::poly::coefficients {

/// (e^t - 1 - t)/t^2 on |t| <= ln2/2: e^t = 1 + t + t^2 (c0 + c1 t + ...).
inline constexpr double expTail[11] = {0x1.0000000000000p-1,  0x1.5555555555557p-3,  0x1.5555555555556p-5,
                                       0x1.111111111007ep-7,  0x1.6c16c16c1629fp-10, 0x1.a01a01ac1adebp-13,
                                       0x1.a01a01a6f59a9p-16, 0x1.71de0190b33a1p-19, 0x1.27e4db08819d2p-22,
                                       0x1.af4f375ba602bp-26, 0x1.1f73c205d8d57p-29};
/// (sin(2 pi r) - 2 pi r)/r^3 in z = r^2 <= 1/64: sin(2 pi r) = 2 pi r + r^3 (c0 + c1 z + ...).
inline constexpr double sinTurns[7] = {-0x1.4abbce625be53p+5, 0x1.466bc6775aae1p+6,  -0x1.32d2cce62b872p+6,
                                       0x1.50783486facaap+5,  -0x1.e3074d2614b2dp+3, 0x1.e8f036bcd3237p+1,
                                       -0x1.6cc577dadd922p-1};
/// (cos(2 pi r) - 1 + 2 pi^2 r^2)/r^4 in z = r^2 <= 1/64: cos(2 pi r) = 1 - 2 pi^2 z + z^2 (c0 + ...).
inline constexpr double cosTurns[6] = {0x1.03c1f081b5ac4p+6,  -0x1.55d3c7e3cbd74p+6, 0x1.e1f50688302c5p+5,
                                       -0x1.a6d1f0ab7905cp+4, 0x1.f9cfc07738157p+2,  -0x1.b38340f56931fp+0};
/// (ln((1+s)/(1-s)) - 2s)/s^3 in z = s^2, |s| <= 0.1716: ln((1+s)/(1-s)) = 2s + s^3 (c0 + c1 z + ...).
inline constexpr double atanhTail[8] = {0x1.5555555555555p-1, 0x1.9999999999a38p-2, 0x1.2492492476c87p-2,
                                        0x1.c71c720160b47p-3, 0x1.745cf901605f7p-3, 0x1.3b1c360763b8ap-3,
                                        0x1.0fbe83c2cbcf3p-3, 0x1.0c04595972ab8p-3};
/// 2^f on |f| <= 1/2, in powers of f: the 14th term is below 2e-17.
inline constexpr double signalExp2[14] = {
    0x1.0000000000000p+0,  0x1.62e42fefa39efp-1,  0x1.ebfbdff82c58ep-3,  0x1.c6b08d704a0bfp-5,  0x1.3b2ab6fba4e77p-7,
    0x1.5d87fe78a6731p-10, 0x1.430912f86c787p-13, 0x1.ffcbfc588b0c6p-17, 0x1.62c0223a5c823p-20, 0x1.b5253d395e7c3p-24,
    0x1.e4cf5158b8ec8p-28, 0x1.e8cac7351bb23p-32, 0x1.c3bd650fc2984p-36, 0x1.816193166d0f7p-40};
/// sin(pi y)/y in powers of z = y^2 <= 1/4: the next term is below 1e-18.
inline constexpr double signalSinPi[12] = {0x1.921fb54442d18p+1,   -0x1.4abbce625be52p+2,  0x1.466bc6775aae1p+1,
                                           -0x1.32d2cce62bd85p-1,  0x1.50783487ee781p-4,   -0x1.e3074fde8871ep-8,
                                           0x1.e8f434d018d61p-12,  -0x1.6fadb9f155742p-16, 0x1.aaec32af93357p-21,
                                           -0x1.8a404211f9545p-26, 0x1.2877020d52ceep-31,  -0x1.7215f879e1ac6p-37};
/// atanh(s)/s = 1/1 + s^2/3 + s^4/5 + ... in powers of z = s^2: the twelfth term is below 1e-19 for |s| < 0.172.
inline constexpr double signalAtanh[12] = {0x1.0000000000000p+0, 0x1.5555555555555p-2, 0x1.999999999999ap-3,
                                           0x1.2492492492492p-3, 0x1.c71c71c71c71cp-4, 0x1.745d1745d1746p-4,
                                           0x1.3b13b13b13b14p-4, 0x1.1111111111111p-4, 0x1.e1e1e1e1e1e1ep-5,
                                           0x1.af286bca1af28p-5, 0x1.8618618618618p-5, 0x1.642c8590b2164p-5};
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

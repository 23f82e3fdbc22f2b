#!/usr/bin/env python3
# Reference chi-square percent points for the tests of chsppf, computed
# independently of the library with the Python standard library alone.
#
# For even nu, with a = nu/2, the distribution function of chi-square(nu) at
# 2x is the upper tail of a Poisson(x) variable at a:
#     P(chi2_nu <= 2x) = 1 - exp(-x) * sum_{k=0}^{a-1} x^k / k!
# a finite sum, evaluated here in 80-digit decimal arithmetic, and the
# percent point is found by 300 bisection steps on x.
from decimal import Decimal as D, getcontext

getcontext().prec = 80


def cdf(a, x):
    t = D(1)
    s = D(1)
    for k in range(1, a):
        t = t * x / k
        s += t
    return 1 - (-x).exp() * s


def ppf(p, nu):
    a = nu // 2
    p = D(p)
    lo, hi = D(0), D(nu)
    while cdf(a, hi) < p:
        hi *= 2
    for _ in range(300):
        mid = (lo + hi) / 2
        if cdf(a, mid) < p:
            lo = mid
        else:
            hi = mid
    return lo + hi  # twice the midpoint: back to the chi-square scale


if __name__ == "__main__":
    for nu, p in [(280, "0.05"), (280, "0.5"), (280, "0.95"), (280, "0.99"),
                  (300, "0.05"), (300, "0.5"), (300, "0.95"), (300, "0.99"),
                  (400, "0.05"), (400, "0.5"), (400, "0.95"), (400, "0.99"),
                  (1000, "0.95"), (10000, "0.95")]:
        print(nu, p, format(ppf(p, nu), ".15f"))

#pragma once
// "Rounded" values: the exact value rounded to the nearest whole number,
// halves to the even neighbour. Callers pass twice the exact value, so that
// the arithmetic stays in whole numbers.
inline int round_half_even_of_twice(int twice) {
    if (twice % 2 == 0) return twice / 2;
    int below = (twice - 1) / 2;
    return below % 2 == 0 ? below : below + 1;
}

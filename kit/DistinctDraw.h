#pragma once
// The partial shuffle activities pick their round content with: k different
// values of 0..n-1 from the 48-bit generator. Each draw takes the entry at a
// random index of the shrinking list and fills the hole with its last entry.
#include <vector>

// Seeds the 48-bit generator from the clock, in whole seconds.
void reseedFromClock();

// k different values of 0..n-1 in the order drawn (k is clamped to 0..n);
// callers add 1 where they want ids.
std::vector<int> distinctDraw(int n, int k);

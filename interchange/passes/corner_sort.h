#pragma once
// Items of a mesh (edges, triangles) sorted by the corner they start from: counted into a run
// per corner, then each run of more than one sorted on its own. Linear in the items and the
// corners but for the runs, which on a surface hold a few items each.
#include <algorithm>
#include <cstdint>
#include <vector>

// Where each corner's run ends once items are counted in: `ends[v]` the end of the run of v,
// `ends[v - 1]` (or 0) its beginning. Made from the count of items of each corner, in
// `ends[v + 1]`, summed in place: then `ends[v]` is where the run of v begins, and each item
// counted in at `ends[low]++` leaves it where the run ends.
inline void SumRunStarts(std::vector<std::uint32_t>& ends) {
  for (std::size_t v = 1; v < ends.size(); ++v) ends[v] += ends[v - 1];
}

// Sorts one run by `less`: a short one by moving each item back to its place, which keeps the
// order of items `less` takes for equal.
template <class Iterator, class Less>
void SortRun(Iterator begin, Iterator end, Less less) {
  if (end - begin > 8) {
    std::sort(begin, end, less);
    return;
  }
  for (auto i = begin; i != end; ++i)
    for (auto j = i; j != begin && less(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
}

// Sorts each run of `items` (`ends` as above, one past the last corner) by `less`.
template <class Item, class Less>
void SortRuns(std::vector<Item>& items, const std::vector<std::uint32_t>& ends, Less less) {
  for (std::size_t v = 0; v + 1 < ends.size(); ++v)
    SortRun(items.begin() + (v == 0 ? 0 : ends[v - 1]), items.begin() + ends[v], less);
}

// Sorts `items` by `less`, whose first key is the corner `low` gives. Items equal under both
// may end in any order. A few items among many corners (a mesh made small, on the corners of the
// large one) are sorted as they are: a count for every corner would cost more than they do.
template <class Item, class Low, class Less>
void SortByLowCorner(std::vector<Item>& items, Low low, Less less) {
  unsigned most = 0;
  for (const Item& item : items) most = std::max(most, low(item));
  if (4 * items.size() < most) {
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
      return low(a) != low(b) ? low(a) < low(b) : less(a, b);
    });
    return;
  }
  std::vector<std::uint32_t> ends(std::size_t{most} + 2, 0);
  for (const Item& item : items) ++ends[low(item) + 1];
  SumRunStarts(ends);
  std::vector<Item> sorted(items.size());
  for (const Item& item : items) sorted[ends[low(item)]++] = item;
  SortRuns(sorted, ends, less);
  items.swap(sorted);
}

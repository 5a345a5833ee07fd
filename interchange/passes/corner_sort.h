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

// Sorts each run of `items` (`ends` as above, one past the last corner) by `less`.
template <class Item, class Less>
void SortRuns(std::vector<Item>& items, const std::vector<std::uint32_t>& ends, Less less) {
  for (std::size_t v = 0; v + 1 < ends.size(); ++v) {
    const auto begin = items.begin() + (v == 0 ? 0 : ends[v - 1]), end = items.begin() + ends[v];
    if (end - begin > 8) {
      std::sort(begin, end, less);
      continue;
    }
    for (auto i = begin; i != end; ++i)  // a short run: each item moved back to its place
      for (auto j = i; j != begin && less(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
  }
}

// Sorts `items` by `less`, whose first key is the corner `low` gives.
template <class Item, class Low, class Less>
void SortByLowCorner(std::vector<Item>& items, Low low, Less less) {
  unsigned most = 0;
  for (const Item& item : items) most = std::max(most, low(item));
  std::vector<std::uint32_t> ends(std::size_t{most} + 2, 0);
  for (const Item& item : items) ++ends[low(item) + 1];
  SumRunStarts(ends);
  std::vector<Item> sorted(items.size());
  for (const Item& item : items) sorted[ends[low(item)]++] = item;
  SortRuns(sorted, ends, less);
  items.swap(sorted);
}

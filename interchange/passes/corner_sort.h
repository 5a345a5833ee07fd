#pragma once
// Items of a mesh (edges, triangles) sorted by the corner they start from: counted into a run
// per corner, then each run of more than one sorted on its own. Linear in the items and the
// corners but for the runs, which on a surface hold a few items each.
#include <algorithm>
#include <cstdint>
#include <vector>

// Sorts `items` by `less`, whose first key is the corner `low` gives. `sorted` is the room the
// items are counted into, kept by a caller that sorts again; it is left holding the old items.
template <class Item, class Low, class Less>
void SortByLowCorner(std::vector<Item>& items, Low low, Less less, std::vector<Item>& sorted) {
  unsigned most = 0;
  for (const Item& item : items) most = std::max(most, low(item));
  std::vector<std::uint32_t> start(std::size_t{most} + 2, 0);
  for (const Item& item : items) ++start[low(item) + 1];
  for (std::size_t v = 1; v < start.size(); ++v) start[v] += start[v - 1];
  sorted.resize(items.size());
  // Each run's next free place, kept in the run starts shifted by one: after the items are
  // counted in, start[v] is where the run of v ends and start[v - 1] where it begins.
  for (const Item& item : items) sorted[start[low(item)]++] = item;
  for (std::size_t v = 0; v + 1 < start.size(); ++v) {
    const auto begin = sorted.begin() + (v == 0 ? 0 : start[v - 1]), end = sorted.begin() + start[v];
    if (end - begin > 8) {
      std::sort(begin, end, less);
      continue;
    }
    for (auto i = begin; i != end; ++i)  // a short run: each item moved back to its place
      for (auto j = i; j != begin && less(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
  }
  items.swap(sorted);
}

template <class Item, class Low, class Less>
void SortByLowCorner(std::vector<Item>& items, Low low, Less less) {
  std::vector<Item> sorted;
  SortByLowCorner(items, low, less, sorted);
}

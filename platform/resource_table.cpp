/*
 * Splits resource text into rows of cells and reads whole numbers from cells, without translating
 * anything.
 */
#include "platform/resource.h"

#include <charconv>

std::vector<ResourceRow> ParseTable(std::string_view text) {
  std::vector<ResourceRow> rows;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line counts even without a newline after it.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    ResourceRow row;
    // Empty cells are kept: "a", tab, tab, "b" gives three cells, and a trailing tab adds an empty
    // last one.
    for (;;) {
      std::size_t tab = line.find('\t');
      row.emplace_back(line.substr(0, tab));
      if (tab == std::string_view::npos) break;
      line.remove_prefix(tab + 1);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::optional<int> CellNumber(std::string_view cell) {
  int value = 0;
  const char* end = cell.data() + cell.size();
  const auto [ptr, ec] = std::from_chars(cell.data(), end, value);
  // Rejects an empty cell, "+5", "12x" with its leftover letter, and numbers beyond the range of
  // int.
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

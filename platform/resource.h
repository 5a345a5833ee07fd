#pragma once
// Resources are tables of text: tab-separated cells, one row a line. Lines that are empty or
// start with "#" are not rows. The last cell of a row is kept exactly, trailing blanks too.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using ResourceRow = std::vector<std::string>;

std::vector<ResourceRow> ParseTable(std::string_view text);

// The whole number a cell holds: decimal digits after an optional minus sign, and nothing
// else; nothing for any other text. Every reader of a table's numbers takes them through here.
std::optional<int> CellNumber(std::string_view cell);

// ParseTable, then every cell in the interface's language: the one place where the texts of
// the menus, dialog templates and palette are translated.
std::vector<ResourceRow> ReadTable(std::string_view text);

// The text of a built-in resource, by its path under resources/ ("menus/AMenu.tsv").
std::optional<std::string> LoadResource(std::string_view path);

// LoadResource, then ReadTable; an empty table when the resource is missing.
std::vector<ResourceRow> LoadTable(std::string_view path);

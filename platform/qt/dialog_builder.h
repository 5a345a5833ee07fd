#pragma once
// Modal dialogs built at run time from dialog templates, with transfer buffers.
//
// Template table (resources/dialogs/<Name>.tsv), one row a line, tab-separated:
//   dialog  -   x y w h flags caption
//   <kind>  id  x y w h flags text      kind: button edit label group frame vline hline icon
// Positions and sizes are in dialog units; flags are "-" or comma-separated tokens:
// font=system, font=<family>:<points>, center (dialog); digits, readonly (edit);
// align=center, align=right (label, group); sunken (label, icon); icon=<name> (icon).
#include <QDialog>
#include <memory>
#include <span>
#include <string_view>

#include "platform/services.h"

// The dialog of the named template, its fields showing their entries; nullptr if the
// template is missing or has no dialog row. Button 1 copies the fields back and ends the
// dialog with 1; button 2, Escape and the close box end it with 2, copying nothing.
std::unique_ptr<QDialog> BuildDialog(std::string_view templateName,
                                     std::span<const TransferField> fields, QWidget* parent);
// The same from the text of a template.
std::unique_ptr<QDialog> BuildDialogFromText(std::string_view name, std::string_view templateText,
                                             std::span<const TransferField> fields,
                                             QWidget* parent);

// Runs a built dialog modally and frees it: 1 for button 1, otherwise 2 (also when there
// is no dialog).
int RunBuiltDialog(std::unique_ptr<QDialog> dialog);

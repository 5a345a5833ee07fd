#pragma once
// The command table: resources/commands.tsv binds each command number, by the command's
// name, to its handler of MainWindow.
#include <string_view>

class MainWindow;

using CommandHandler = void (MainWindow::*)();

// The handler of a command name ("cmOpen"), or nullptr.
CommandHandler HandlerByName(std::string_view name);
// The handler bound to a command number by the table, or nullptr.
CommandHandler FindCommandHandler(int number);
